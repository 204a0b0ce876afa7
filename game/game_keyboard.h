#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace game {

// Keyboard play on the board: the arrow keys move a visible cell cursor, Space or Return
// taps the cell under it by pressing and releasing the pointer there, so a key tap meets
// every test a click meets (touch lock, the board at rest, a UI element over the cell).
// Moving the mouse hides the cursor; the next arrow shows it again where it was.
class BoardKeyboard : public ember::Component {
  EMBER_COMPONENT(BoardKeyboard)
 public:
  bool visible = false;
  int cellX = 4, cellY = 3;

  void Update() override;
  void OnGUI() override;
  // Whether the board takes the keys now: a game in play with no dialog open.
  static bool BoardHasTheKeys();
  // The screen point (origin bottom left) of a cell's front face centre.
  static bool CellScreenPoint(int x, int y, glm::vec2& out);

 private:
  int tapFrame_ = 0;  // 1: the press is posted, the release comes next frame
  glm::vec2 tapPoint_{0.0f};
  glm::vec3 lastMouse_{-1.0f};
};

}  // namespace game

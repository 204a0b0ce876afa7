#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/platform/screen.h"

// How the board and the displays around it share the window: the area the camera is
// asked to show, and the layout of the playing canvas (the HUD) around the board.
namespace game::game_view {

// The points that must be on screen: the corners of the board's front faces, the floor
// line under it and the fire-power pips standing on the floor in front of it.
const std::array<glm::vec3, 10>& BoardKeyPoints();

// The HUD's unit: screen pixels per reference pixel (800 x 480, turned for portrait).
float HudUnit(int width, int height);

// Where the displays go: in columns beside the board (wide windows) or in bands above
// and below it (tall and squarish windows), whichever leaves the board larger.
struct BoardPlan {
  bool sides = true;
  float pixelsPerUnit = 0.0f;  // on the board's plane (z = 0)
  glm::vec3 areaA{0.0f}, areaB{0.0f};
};
BoardPlan PlanBoard(int width, int height, float cameraZ);

// The screen rectangle (pixels, origin bottom left) that the key points take up through
// the main camera.
ember::Rect ProjectedBoardRect();

// Lays out the playing canvas for the current screen, camera and texts.
void LayoutHud();

}  // namespace game::game_view

namespace game {

// Keeps the HUD laid out: whenever the window, the camera, the board, the language or a
// display's text changes, after the camera fit of the frame.
class GameFit : public ember::Component {
  EMBER_COMPONENT(GameFit)
 public:
  void LateUpdate() override;

 private:
  std::string key_;
  std::string nextKey_;  // built every frame into kept memory
};

}  // namespace game

#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ember {
class Node;
}

namespace common {

class MyCanvas;

// Keyboard navigation of every menu and dialog. The canvas in front (the highest sorting
// order among the menu canvases taking input) owns the keys: the arrows move a visible
// focus over its pad map (or, for a canvas built without rows, over its buttons as they
// stand on screen), and Return presses the focused button through the button's own click
// handler, so every result is the one a click gives. Escape stays the canvases' back key.
// The first arrow only shows the focus, which then stays shown from menu to menu; moving
// the mouse hides it.
class KeyNavigator : public ember::Component {
  EMBER_COMPONENT(KeyNavigator)
 public:
  using Grid = std::vector<std::vector<ember::Node*>>;  // [x][y]

  // While this answers true the keys belong to someone else (the board in play). It is
  // configuration, kept across static resets.
  static void SetYieldWhile(std::function<bool()> predicate);

  void Update() override;
  void OnGUI() override;

  MyCanvas* Target() const { return target_.Get(); }
  ember::Node* Focused() const { return focusShown_ ? focus_.Get() : nullptr; }
  // The canvas's buttons as a grid: its pad map, else its buttons by screen rows.
  static Grid ButtonGrid(MyCanvas& canvas);
  // The menu canvas that takes the keys now, if any: the one in front, once it takes input.
  static MyCanvas* FrontCanvas();

 private:
  void Move(const Grid& grid, int dx, int dy);
  ember::Handle<MyCanvas> target_;
  ember::Handle<ember::Node> focus_;
  int x_ = 0, y_ = 0;
  bool focusShown_ = false;
  glm::vec3 lastMouse_{-1.0f};
};

}  // namespace common

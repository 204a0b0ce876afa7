#pragma once

#include <glm/glm.hpp>

#include "engine/core/node.h"
#include "engine/core/object.h"

namespace ember {

// The state of one pointer (the mouse is -1, a touch its finger id) as the event
// system sees it; handed to every pointer handler.
struct PointerEventData {
  int pointerId = -1;
  glm::vec2 position{0.0f};  // screen points, origin bottom left
  glm::vec2 delta{0.0f};     // since the last frame
  glm::vec2 pressPosition{0.0f};
  glm::vec2 scrollDelta{0.0f};
  Handle<Node> pointerEnter;     // top-most raycast target under the pointer
  Handle<Node> pointerPress;     // node whose handler took the press
  Handle<Node> rawPointerPress;  // raycast hit of the press
  Handle<Node> pointerDrag;      // node whose handler takes the drag
  Handle<Node> pointerCurrentRaycast;
  bool eligibleForClick = false;
  bool dragging = false;
  bool pressed = false;
  int clickCount = 0;
  bool used = false;
  void Use() { used = true; }
};

}  // namespace ember

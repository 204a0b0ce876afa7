#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/pointer_event_data.h"

namespace ember {

class Graphic;
class Scene;

struct RaycastResult {
  Graphic* graphic = nullptr;
  Node* node = nullptr;
  int sortingOrder = 0;  // of the root canvas
  int depth = 0;         // draw order within all canvases; higher is on top
};

// Pointer input for the UI: every frame (before Update) each pointer (mouse -1,
// touches by finger id) is raycast against the raycast-target graphics of the active
// canvases, top-most first, and enter/exit, down/up, click (press and release on the
// same element) and drag events go to the handlers found from the hit upwards.
// Graphics under a CanvasGroup that does not block raycasts are passed through; a
// non-interactable selectable still takes (and swallows) the pointer.
class EventSystem {
 public:
  static inline bool enabled = true;
  // Screen points a press must move before it becomes a drag.
  static inline float pixelDragThreshold = 10.0f;

  // True when the pointer is over a raycast target this frame. -1 = the mouse,
  // otherwise a touch's finger id (false once no such touch is down).
  static bool IsPointerOverGameObject(int pointerId = -1);
  // Every hit at a screen point, top-most first.
  static void RaycastAll(const glm::vec2& screenPoint, std::vector<RaycastResult>& out);
  // The top-most hit's node, or none.
  static Node* RaycastTop(const glm::vec2& screenPoint);

  // The selected element (set by a press on a selectable, cleared by a press elsewhere).
  static Node* currentSelectedGameObject();
  static void SetSelectedGameObject(Node* node);
  // The state of a pointer seen this frame; none when unknown.
  static const PointerEventData* GetPointer(int pointerId);

  // One frame of pointer processing (the UI module's ProcessEvents).
  static void Process(Scene& scene);
  static void Reset();
};

}  // namespace ember

#pragma once

#include <vector>

#include "engine/core/frame_tools.h"
#include "engine/render/draw_list.h"

namespace ember {

class Canvas;
class Node;
class Graphic;
class Scene;

// One graphic met by the canvas walk, with what its ancestors make of it.
struct GraphicVisit {
  Graphic* graphic = nullptr;
  float alpha = 1.0f;          // canvas groups multiplied down
  bool blocksRaycasts = true;  // and-ed down the canvas groups
  bool clip = false;           // a RectMask2D above clips it to clipRect (screen)
  glm::vec4 clipRect{0.0f};
  int depth = 0;         // drawing order over all canvases
  int sortingOrder = 0;  // of its root canvas
};

// The per-frame UI pass: place root canvases on the screen, run layout groups, keep
// local positions in step with anchors, then draw every active graphic of every
// canvas in sort order into a DrawList. The UI module calls Update and Draw from its
// RenderUI hook; tests and tools may call them directly.
class UiSystem {
 public:
  // Canvases, layout groups and rect positions for the current screen. Idempotent: the
  // event system runs it before raycasting too.
  static void Update(Scene& scene);
  // Appends the canvases' geometry to out (other 2D producers may have drawn into it;
  // the renderer clears it after drawing).
  static void Draw(Scene& scene, DrawList& out);
  // Update, colour fades, and Draw into DrawLists::ui (RenderUI).
  static void RenderFrame(Scene& scene);
  // Root canvases, active and enabled, in drawing order.
  static void SortedCanvases(Scene& scene, std::vector<Canvas*>& out);
  // Graphics of a canvas in drawing order (what the event system raycasts).
  static void GraphicsInOrder(Canvas* canvas, std::vector<Graphic*>& out);
  // Every active, enabled graphic of the active canvases in drawing order.
  static void ForEachGraphic(Scene& scene, FunctionRef<void(const GraphicVisit&)> fn);
  // The clip rectangle (screen) from RectMask2D ancestors; false when unclipped.
  static bool ClipRectOf(const Node* node, glm::vec4& clip);
  static void Reset();
};

}  // namespace ember

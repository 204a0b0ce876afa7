#pragma once

#include <vector>

#include "engine/render/draw_list.h"

namespace ember {

class Canvas;
class Node;
class Graphic;
class Scene;

// The per-frame UI pass: place root canvases on the screen, run layout groups, keep
// local positions in step with anchors, then draw every active graphic of every
// canvas in sort order into a DrawList. The UI module calls Update and Draw from its
// RenderUI hook; tests and tools may call them directly.
class UiSystem {
 public:
  // Canvases, layout groups and rect positions for the current screen.
  static void Update(Scene& scene);
  // Clears out and fills it with the canvases' geometry.
  static void Draw(Scene& scene, DrawList& out);
  // Update and Draw into DrawLists::ui (RenderUI).
  static void RenderFrame(Scene& scene);
  // Root canvases, active and enabled, in drawing order.
  static void SortedCanvases(Scene& scene, std::vector<Canvas*>& out);
  // Graphics of a canvas in drawing order (what the event system raycasts).
  static void GraphicsInOrder(Canvas* canvas, std::vector<Graphic*>& out);
  // The clip rectangle (screen) from RectMask2D ancestors; false when unclipped.
  static bool ClipRectOf(const Node* node, glm::vec4& clip);
  static void Reset();
};

}  // namespace ember

#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"

namespace ember {

// The root of a UI tree drawn over the screen (screen-space overlay). A root canvas
// covers the whole screen: its node is placed at the screen centre with the scale
// factor as its scale, and its rect is the screen size divided by that factor, so its
// children are laid out in reference pixels. Canvases draw in ascending sortingOrder
// (ties in scene order). A canvas below another canvas draws in place with its parent.
//
// Scaling: with a reference resolution (here or on a CanvasScaler beside it) the scale
// factor is the logarithmic mix of width and height ratios by `match` (0 = width,
// 1 = height); without one it is scaleFactor.
class Canvas : public Component {
  EMBER_COMPONENT(Canvas)
 public:
  Canvas();
  ~Canvas() override;
  // Every canvas alive, in no order (the UI pass finds the root canvases from it
  // instead of walking the whole scene each frame).
  static const std::vector<Canvas*>& All();
  int sortingOrder = 0;
  float scaleFactor = 1.0f;
  // Reference resolution; (0, 0) = constant pixel size.
  glm::vec2 referenceResolution{0.0f, 0.0f};
  float match = 0.0f;
  // Texts are rasterised at this many screen pixels per canvas unit (set by the pass).
  float ScaleFactor() const;
  bool isRootCanvas() const;
  // The root canvas above (or at) node; none outside any canvas.
  static Canvas* RootCanvasOf(const Node* node);

  void Awake() override;
  // Places the node and sizes its rect for the current screen (the UI pass calls it
  // every frame; code may call it after changing the fields).
  void UpdateScreenRect();
};

}  // namespace ember

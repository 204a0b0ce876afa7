#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace ember {

// Scales the canvas on its node with the screen: beside a Canvas it overrides the
// canvas's own scale fields.
class CanvasScaler : public Component {
  EMBER_COMPONENT(CanvasScaler)
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1.0f;  // ConstantPixelSize
  glm::vec2 referenceResolution{800.0f, 600.0f};
  float matchWidthOrHeight = 0.0f;  // 0 = width, 1 = height

  // The factor for a screen of this size.
  float ComputeScaleFactor(float screenWidth, float screenHeight) const;
  // The same rule, shared with Canvas's own fields.
  static float ScaleWithScreen(const glm::vec2& reference, float match, float screenWidth,
                               float screenHeight);
};

}  // namespace ember

#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

using namespace ember;

float CanvasScaler::ScaleWithScreen(const glm::vec2& reference, float match, float w, float h) {
  if (reference.x <= 0.0f || reference.y <= 0.0f || w <= 0.0f || h <= 0.0f) return 1.0f;
  // Mixing the ratios in log space keeps a 50% match symmetric for wide and tall screens.
  const float logW = std::log2(w / reference.x);
  const float logH = std::log2(h / reference.y);
  const float m = std::clamp(match, 0.0f, 1.0f);
  return std::exp2(logW + (logH - logW) * m);
}

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  return ScaleWithScreen(referenceResolution, matchWidthOrHeight, w, h);
}

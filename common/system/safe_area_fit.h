#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/platform/screen.h"

namespace common {

// Keeps a UI panel inside the screen's safe area, its bottom raised by a banner height.
// Fits once when created and then removes itself, unless EnableOrientationChange keeps
// it fitting on rotation.
class SafeAreaFit : public ember::Component {
  EMBER_COMPONENT(SafeAreaFit)
 public:
  // Used when the screen reports no safe area of its own (empty = none).
  ember::Rect SafeArea;
  bool EnableOrientationChange = false;

  void Fit(float bannerHeight);

  void Awake() override;
  void Update() override;

  bool adjusted = true;

 private:
  ember::ScreenOrientation orientation_ = ember::ScreenOrientation::Unknown;
  ember::Rect screenSafeArea_;
  float bannerHeight_ = 0.0f;
  glm::ivec2 screenSize_{0, 0};
};

}  // namespace common

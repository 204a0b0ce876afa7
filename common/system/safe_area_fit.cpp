#include "common/system/safe_area_fit.h"

#include "common/routine/my_sys.h"
#include "engine/core/scene.h"

using namespace ember;

namespace common {

namespace {

bool SameRect(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

void SafeAreaFit::Awake() {
  Fit(0.0f);
  if (!EnableOrientationChange) Destroy(this);  // the panel keeps this fit
}

void SafeAreaFit::Fit(float bannerHeight) {
  float sw = static_cast<float>(Screen::width);
  float sh = static_cast<float>(Screen::height);
  Rect screen = Screen::safeArea();
  Rect area{0.0f, 0.0f, sw, sh};
  if (screen.width != sw || screen.height != sh)
    area = screen;
  else if (SafeArea.width != 0.0f || SafeArea.height != 0.0f)
    area = SafeArea;
  RectData& r = node()->rect;
  r.isRect = true;
  r.anchorMin = {area.x / sw, (area.y + bannerHeight) / sh};
  r.anchorMax = {(area.x + area.width) / sw, (area.y + area.height) / sh};
  orientation_ = MySys::GetOrientation();
  screenSafeArea_ = screen;
  bannerHeight_ = bannerHeight;
  screenSize_ = {Screen::width, Screen::height};
  adjusted = false;
}

void SafeAreaFit::Update() {
  // A window turns by changing its shape, and any new size moves the safe area: both
  // refit (the banner height is kept).
  if (MySys::GetOrientation() != orientation_)
    Fit(0.0f);
  else if (glm::ivec2(Screen::width, Screen::height) != screenSize_)
    Fit(bannerHeight_);
  if (!adjusted && !SameRect(Screen::safeArea(), screenSafeArea_)) {
    // Some devices report their safe area a little late: one correction per fit.
    Fit(bannerHeight_);
    adjusted = true;
  }
}

}  // namespace common

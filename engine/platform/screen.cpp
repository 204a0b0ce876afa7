/*
 * Sets the shared screen size with its matching orientation and restores the defaults.
 */
#include "engine/platform/screen.h"

namespace ember {

void Screen::SetSize(int w, int h) {
  // At least 1, so dividing by a side stays defined.
  width = w > 0 ? w : 1;
  height = h > 0 ? h : 1;
  // A square counts as landscape.
  orientation = width >= height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void Screen::Reset() {
  SetSize(1280, 720);
  dpi = 96.0f;
  fullScreen = false;
  autorotateToPortrait = autorotateToPortraitUpsideDown = true;
  autorotateToLandscapeLeft = autorotateToLandscapeRight = true;
  sleepTimeout = -2;
}

}  // namespace ember

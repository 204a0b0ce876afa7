/*
 * Advances the shared frame clocks by one frame and restores their defaults.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace ember {

void Time::Advance(float frameSeconds) {
  // With the defaults, a 0.5 s frame gives dt 1/3, while realtimeSinceStartup still gains 0.5.
  float dt = std::clamp(frameSeconds, 0.0f, maximumDeltaTime);
  if (timeScale < 0.0f) timeScale = 0.0f;
  unscaledDeltaTime = dt;
  deltaTime = dt * timeScale;
  time += deltaTime;
  unscaledTime += dt;
  realtimeSinceStartup += frameSeconds;
  ++frameCount;
}

void Time::Reset() {
  deltaTime = 0.0f;
  unscaledDeltaTime = 0.0f;
  timeScale = 1.0f;
  fixedDeltaTime = 1.0f / 60.0f;
  maximumDeltaTime = 1.0f / 3.0f;
  time = 0.0;
  unscaledTime = 0.0;
  realtimeSinceStartup = 0.0;
  frameCount = 0;
}

}  // namespace ember

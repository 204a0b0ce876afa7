#pragma once

#include <algorithm>
#include <glm/glm.hpp>

#include "common/system/smoothing.h"

namespace common {

// How a sign's interpolation eases from start to target.
enum class SMOOTH_MODE { LERP = 0, SMOOTH_STEP = 1, SMOOTH_STEP_REVERSE = 2 };

// Eased progress of counter over term. The reversed form keeps the historic
// term − counter ÷ term progress (no caller uses it).
inline float SmoothProgress(SMOOTH_MODE mode, float counter, float term) {
  switch (mode) {
    case SMOOTH_MODE::LERP:
      return std::clamp(counter / term, 0.0f, 1.0f);
    case SMOOTH_MODE::SMOOTH_STEP_REVERSE:
      return SmoothStep(term - counter / term);
    case SMOOTH_MODE::SMOOTH_STEP:
    default:
      return SmoothStep(counter / term);
  }
}

// One running interpolation of a sign (move, zoom, rotation or colour): each component
// numerically from fr to to over term seconds. Angles are not wrapped.
template <typename T>
struct SignTween {
  bool IsRun = false;
  float count = 0.0f;
  float term = 0.0f;
  T fr{};
  T to{};
  SMOOTH_MODE mode = SMOOTH_MODE::SMOOTH_STEP;

  void Start(const T& from, const T& target, float trm, SMOOTH_MODE m) {
    fr = from;
    to = target;
    term = trm;
    mode = m;
    count = 0.0f;
    IsRun = true;
  }
  void Stop() { IsRun = false; }

  // Advances by dt and returns the value; at the end the value is exactly the target.
  T Step(float dt) {
    count += dt;
    if (count >= term) {
      IsRun = false;
      return to;
    }
    float s = SmoothProgress(mode, count, term);
    return mode == SMOOTH_MODE::LERP ? fr + (to - fr) * s : to * s + fr * (1.0f - s);
  }
};

}  // namespace common

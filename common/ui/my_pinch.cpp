/*
 * Records the finger distance when the second touch begins, then multiplies the scale held at that
 * moment by current distance over recorded distance, so a new pinch continues from where the last
 * one ended.
 */
#include "common/ui/my_pinch.h"

#include <algorithm>

#include "engine/input/input.h"

using namespace ember;

namespace common {

void MyPinch::Set(float scl) {
  scale = defaultScale = scl;
  IsPinch = false;
}

void MyPinch::Start() {
  scale = defaultScale = 1.0f;
}

void MyPinch::Update() {
  if (Input::touchCount() < 2) {
    IsPinch = false;
    return;
  }
  IsPinch = true;
  const Touch& a = Input::GetTouch(0);
  const Touch& b = Input::GetTouch(1);
  if (b.phase == TouchPhase::Began) {
    defaultScale = scale;
    backDist = glm::distance(a.position, b.position);
  } else if (a.phase == TouchPhase::Moved && b.phase == TouchPhase::Moved && backDist > 0.0f) {
    newDist = glm::distance(a.position, b.position);
    // With defaultScale 1, backDist 100 and newDist 150, scale becomes 1.5.
    scale = std::clamp(newDist * defaultScale / backDist, minValue, maxValue);
  }
}

}  // namespace common

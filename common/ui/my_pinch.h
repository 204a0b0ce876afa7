#pragma once

#include "engine/core/component.h"

namespace common {

// Turns a two-finger pinch into a scale factor clamped to [minValue, maxValue].
class MyPinch : public ember::Component {
  EMBER_COMPONENT(MyPinch)
 public:
  float minValue = 1.0f;
  float maxValue = 2.0f;
  float scale = 1.0f;
  bool IsPinch = false;
  float defaultScale = 1.0f;
  float backDist = 0.0f;
  float newDist = 0.0f;

  void Set(float scl);

  void Start() override;
  void Update() override;
};

}  // namespace common

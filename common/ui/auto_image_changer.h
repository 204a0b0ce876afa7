#pragma once

#include "engine/core/component.h"

namespace common {

// Cross-fades its children (each with a canvas group) one after the other inside a
// button: each shows for ChangeTerm seconds, fading over FadeTerm at both ends.
class AutoImageChanger : public ember::Component {
  EMBER_COMPONENT(AutoImageChanger)
 public:
  float ChangeTerm = 2.0f;
  float FadeTerm = 0.5f;

  int Current() const { return current; }
  void Awake() override;
  void Update() override;

 private:
  void SetAlpha(int index, float a);
  int current = 0;
  float clock = 0.0f;
};

}  // namespace common

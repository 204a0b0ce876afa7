#pragma once

#include "engine/core/component.h"

namespace common {

// Dims a button's pictures and texts (and their shadows, outlines and gradients) to half
// alpha while it is not interactable.
class ButtonFade : public ember::Component {
  EMBER_COMPONENT(ButtonFade)
 public:
  void Awake() override;
  void Update() override;
  void Apply(bool interactable);

 private:
  bool shown = false;
  bool lastInteractable = true;
};

}  // namespace common

#pragma once

#include <string>

#include "engine/core/component.h"

namespace common {

// Reports the click of the UI button beside it to its menu canvas (OnCLick), with the
// canvas's own checks: the full-screen "ScreenCancel" of a dialog, a screen's buttons.
class MyCanvasButton : public ember::Component {
  EMBER_COMPONENT(MyCanvasButton)
 public:
  std::string message;  // "" = the node's name

  void Awake() override;
};

}  // namespace common

#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/event_interfaces.h"

namespace common {

// Sends its message to the menu canvas at once when pressed, again after repeatStart
// seconds held, then every repeatSpeed seconds until released (game time).
class RepeatButton : public ember::Component,
                     public ember::IPointerDownHandler,
                     public ember::IPointerUpHandler {
  EMBER_COMPONENT(RepeatButton)
 public:
  float repeatStart = 1.0f;
  float repeatSpeed = 0.3f;
  std::string message;  // "" = the node's name

  void StartPush();
  void StopPush();
  bool IsPushed() const { return pushed; }

  void OnPointerDown(ember::PointerEventData&) override { StartPush(); }
  void OnPointerUp(ember::PointerEventData&) override { StopPush(); }
  void OnEnable() override { Disarm(); }
  void OnDisable() override { Disarm(); }
  void Update() override;

 private:
  void Disarm();
  void Send();
  bool pushed = false;
  bool sentFirst = false;
  bool repeating = false;
  float holdTime = 0.0f;
  float repeatClock = 0.0f;
};

}  // namespace common

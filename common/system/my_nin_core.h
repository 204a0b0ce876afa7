#pragma once

#include <string>

#include "engine/core/component.h"

namespace common {

// The console's controller, sensor and vibration services: inert on the desktop.
class MyNinCore : public ember::Component {
  EMBER_COMPONENT(MyNinCore)

 public:
  void ShowControllerSupport(bool /*flgMan*/, int /*minPlayer*/) {}
  void ReadySixAxisSensor(int /*pNum*/, bool /*flg*/, bool /*flgFrc*/ = false) {}
  void ReadySixAxisSensorDual(int /*pNum*/, bool /*flg*/, bool /*flgFrc*/ = false) {}
  void ChangeVibration(bool /*Enabled*/, int /*vibNum*/) {}
  void VibrationPlay(int /*pNum*/, int /*dNum*/, int /*num*/) {}
  void SetVibrationFile(int /*fNum*/, const std::string& /*fileName*/) {}
  int GetEnabledPads(bool /*flgHnd*/) { return 0; }
};

}  // namespace common

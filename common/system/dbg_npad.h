#pragma once

#include <string>

#include "common/ui/click_receiver.h"
#include "engine/core/component.h"

namespace common {

// The console's debug pad panel: "Toggle" shows or hides the child "Panel", and while it
// shows, the child "Text" receives the console layer's debug output.
class DbgNPad : public ember::Component, public ClickReceiver {
  EMBER_COMPONENT(DbgNPad)

 public:
  bool Visible = false;
  void OnCLick(const std::string& mes) override;
};

}  // namespace common

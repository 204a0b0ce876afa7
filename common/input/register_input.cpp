#include "common/input/my_touch.h"
#include "engine/app/app.h"
#include "engine/core/component_registry.h"
#include "engine/core/statics.h"

namespace common {

void RegisterCommonInput(ember::App&) {
  RegisterMyTouch();
  // Lowest of all: every reader sees this frame's pick.
  ember::ComponentRegistry::SetExecutionOrder(MyTouch::kTypeName, -1000);
  ember::Statics::Register("MyTouch", [] { MyTouch::ResetStatics(); });
}

}  // namespace common

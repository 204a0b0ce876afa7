#include "engine/app/app.h"

namespace common {

void RegisterCommonSystem(ember::App&) {}

}  // namespace common

#include "engine/app/app.h"

namespace common {

void RegisterCommonInput(ember::App&) {}

}  // namespace common

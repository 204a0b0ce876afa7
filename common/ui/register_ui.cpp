#include "engine/app/app.h"

namespace common {

void RegisterCommonUi(ember::App&) {}

}  // namespace common

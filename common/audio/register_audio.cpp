#include "engine/app/app.h"

namespace common {

void RegisterCommonAudio(ember::App&) {}

}  // namespace common

/*
 * Provides a registration function with an empty body, which registers nothing.
 */
#include "engine/app/app.h"

namespace common {

void RegisterCommonRoutine(ember::App&) {}

}  // namespace common

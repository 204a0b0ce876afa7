/*
 * Passes the common UI registration on; the app argument is unused.
 */
#include "engine/app/app.h"

namespace common {

void RegisterPresentationUi();

void RegisterCommonUi(ember::App&) { RegisterPresentationUi(); }

}  // namespace common

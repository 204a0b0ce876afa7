#include "engine/app/app.h"

namespace ember {

void RegisterUiModule(App&) {}

}  // namespace ember

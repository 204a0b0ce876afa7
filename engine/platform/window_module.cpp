#include "engine/app/app.h"

namespace ember {

void RegisterWindowModule(App&) {}

}  // namespace ember

#include "engine/app/app.h"

namespace ember {

void RegisterPhysicsModule(App&) {}

}  // namespace ember

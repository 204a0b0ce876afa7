#include "engine/app/app.h"

namespace ember {

// Core has no component types of its own yet; the hook keeps registration uniform.
void RegisterCoreComponents(App&) {}

}  // namespace ember

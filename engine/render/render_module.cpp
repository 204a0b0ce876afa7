#include "engine/app/app.h"

namespace ember {

void RegisterRenderModule(App&) {}

}  // namespace ember

#include "engine/app/app.h"

namespace ember {

void RegisterAudioModule(App&) {}

}  // namespace ember

#include "game/game_module.h"

#include "engine/app/app.h"

namespace game {

void RegisterGameModule(ember::App&) {}

}  // namespace game

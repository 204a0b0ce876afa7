#include "game/game_module.h"

#include "engine/app/app.h"
#include "game/game_audio_tables.h"

namespace game {

void RegisterGameModule(ember::App&) {
  // The sound services read the game's tables when they start.
  InstallAudioTables();
}

}  // namespace game

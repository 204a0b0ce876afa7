#include "game/game_module.h"

#include "engine/app/app.h"
#include "engine/core/statics.h"
#include "game/game.h"
#include "game/game_audio_tables.h"
#include "game/stage_constructer.h"

namespace game {

void RegisterGameModule(ember::App&) {
  // The sound services read the game's tables when they start.
  InstallAudioTables();
  RegisterStageConstructer();
  ember::Statics::Register("Game", [] { Game::ResetStatics(); });
  ember::Statics::Register("StageConstructer", [] { StageConstructer::ResetStatics(); });
}

}  // namespace game

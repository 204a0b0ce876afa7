// Starting a game, new or resumed.
#include "common/audio/music.h"
#include "common/audio/sound.h"
#include "engine/core/debug.h"
#include "engine/platform/prefs.h"
#include "game/game.h"
#include "game/game_audio_tables.h"
#include "game/game_platform.h"
#include "game/game_records.h"
#include "game/game_view.h"

using namespace ember;

namespace game {

void Game::ToGameStart(int stg, bool IsSuspend) {
  SetScene(PLAY);
  combo = 0;
  if (IsSuspend) stg = SuspendedStageNumber();
  if (stg < 1 || stg > MAX_STAGE) {
    Debug::LogError("Game: no stage {}; starting stage 1", stg);
    stg = 1;
  }
  nowStage = stg;
  ScoreDisp(-score);
  EscapeDisp(-escaper);
  game_view::ShowExtremeUnknown();
  // Power 0 first: setting the power in force does nothing, and the gauge must appear.
  firePower = 0;
  if (IsSuspend) {
    // Raised from 0, so the restore never counts as clearing the stage.
    ScoreDisp(Prefs::GetInt(records::SUSPENDED_SCORE));
    EscapeDisp(Prefs::GetInt(records::SUSPENDED_ESCAPER));
    SetFirePower(SuspendedFirePower());
  } else {
    SetFirePower(DEFAULT_FIRE_POWER);
  }
  StageConstructer::SetChip(TYPE_SOIL, "PreFab/Soil/Soil_0" + std::to_string(nowStage),
                            blockName[TYPE_SOIL]);
  StageConstructer::SetChip(TYPE_WALL, "PreFab/Wall/Wall_0" + std::to_string(nowStage),
                            blockName[TYPE_WALL]);
  StageInit(IsSuspend ? MAP_TYPE_SUSPEND : MAP_TYPE_RANDOM);
  game_view::ShowPlayingScreen();
  flagAlreadyCheckMatch = false;
  game_view::ConsoleClear();
  common::Music::Stop();
  game_view::FindPlayButtons();
  game_view::FadeOutPlayButtons();
  game_view::ShowGameStartSign();
  game_view::FadeInFromWhite(1.0f);
  // A suspended game can be resumed once.
  Suspend_Remove();
  common::Sound::Play(SE::GAME_START);
  common::Music::SetPitch(BGM::BGM, 1.0f);
  common::Music::Play(BGM::BGM);
  game_platform::RemoveBanner();
  if (IsFirstPlay()) {
    game_view::PushButton(helpButton);
    ToHelp();
    StoreAlreadyPlay();
  }
}

}  // namespace game

// Entering the title, starting a game and ending it, as far as the board, its music,
// signs and displays go.
#include "common/audio/music.h"
#include "common/audio/sound.h"
#include "engine/core/time.h"
#include "engine/platform/prefs.h"
#include "game/game.h"
#include "game/game_audio_tables.h"
#include "game/game_records.h"
#include "game/game_trace.h"
#include "game/game_view.h"

using namespace ember;

namespace game {

void Game::ToTitle() {
  SetScene(TITLE);
  nowSuspended = HasSuspendedGame();
  Time::timeScale = 1.0f;
  // A live demonstration board behind the title; it is never tapped.
  StageInit(MAP_TYPE_TITLE);
  game_view::ShowTitleScreen();
  game_view::HideDecorations();
  common::Music::Stop();
  game_view::ShowTitleLogo();
  game_view::FadeInFromWhite(3.0f);
}

void Game::ToGameStart(int stg, bool IsSuspend) {
  SetScene(PLAY);
  combo = 0;
  if (IsSuspend) stg = SuspendedStageNumber();
  nowStage = stg;
  ScoreDisp(-score);
  EscapeDisp(-escaper);
  game_view::ShowExtremeUnknown();
  // Power 0 first: setting the power in force does nothing, and the gauge must appear.
  firePower = 0;
  if (IsSuspend) {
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
  game_view::FadeOutPlayButtons();
  game_view::ShowGameStartSign();
  game_view::FadeInFromWhite(1.0f);
  // A suspended game can be resumed once.
  Suspend_Remove();
  common::Sound::Play(SE::GAME_START);
  common::Music::SetPitch(BGM::BGM, 1.0f);
  common::Music::Play(BGM::BGM);
}

void Game::ToGameOver() {
  if (scene == GAMEOVER) return;
  SetScene(GAMEOVER);
  Time::timeScale = 1.0f;
  common::Music::Stop(BGM::BGM);
  game_view::FadeOutPlayButtons();
  GameTrace::GameOver();
}

}  // namespace game

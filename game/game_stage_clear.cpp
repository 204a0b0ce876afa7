// Clearing a stage and the unlock of the next one.
#include "common/audio/music.h"
#include "common/audio/sound.h"
#include "common/system/localize.h"
#include "game/game.h"
#include "game/game_audio_tables.h"
#include "game/game_platform.h"
#include "game/game_trace.h"
#include "game/game_view.h"

using namespace ember;

namespace game {

void Game::StageClear() {
  if (nowStage >= 1 && nowStage <= MAX_STAGE)
    game_platform::ReportAchievement(ACHIEVEMENT_STAGECLEAR[nowStage - 1], 100.0f);
  common::Music::Stop();
  common::Music::Play(BGM::STAGE_CLEAR);
  game_view::OpenStageClearDialog(nowStage);
  GameTrace::StageClear(nowStage, score);
}

void Game::StageClearAnswered() {
  // The last stage unlocks nothing; a stage cleared before has unlocked its follower.
  if (clearedStage < nowStage && nowStage < MAX_STAGE) {
    common::Sound::Play(SE::UNLOCK);
    game_view::OpenDialog(menuUnlock, "Unlock", common::Localize::GetText("Unlock"), "MyDialog",
                          {"@Forward"});
  }
  StoreClearedStage();
  common::Music::Play(BGM::BGM);
  touchLock = TOUCH_LOCK_TIME;
}

}  // namespace game

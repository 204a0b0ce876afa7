// The title screen: entering it, its stage panels and its menu.
#include "common/audio/music.h"
#include "common/audio/sound.h"
#include "common/system/localize.h"
#include "engine/core/time.h"
#include "game/game.h"
#include "game/game_platform.h"
#include "game/game_view.h"

using namespace ember;

namespace game {

bool Game::IsStageOpen(int n) {
  return n >= 1 && n <= MAX_STAGE && clearedStage + 1 >= n;
}

void Game::ToTitle() {
  SetScene(TITLE);
  nowSuspended = HasSuspendedGame();
  Time::timeScale = 1.0f;
  // A live demonstration board behind the title; it is never tapped.
  StageInit(MAP_TYPE_TITLE);
  game_view::ShowTitleScreen();
  game_view::HideDecorations();
  common::Music::Stop();
  game_platform::DestroyScreenShot();
  game_view::ShowTitleResume(nowSuspended);
  for (int n = 1; n <= MAX_STAGE; ++n)
    game_view::FillStagePanel(n, IsStageOpen(n), highScore[n], rescueNumber[n]);
  game_view::ShowTitleLogo();
  if (clearedStage >= MAX_STAGE) game_view::ShowCompleteSign();
  game_view::FadeInFromWhite(3.0f);
  game_platform::SetDefaultTweet(common::Localize::GetText("AppTitle"));
  game_platform::CountDownReview();
  game_platform::ShowBanner();
}

void Game::Update_Title() {
  int idx = -1;
  std::string result = game_view::CanvasMenuUpdate(TitleCanvas, idx);
  if (result == "Suspend") {
    ToGameStart(-1, true);
    common::Sound::Play(common::Sound::SE::DECIDE);
  } else if (result == "Stage") {
    // A locked panel's button takes no press; a stray index is no stage.
    if (!IsStageOpen(idx)) return;
    common::Sound::Play(common::Sound::SE::DECIDE);
    if (nowSuspended) {
      nowStage = idx;
      game_view::OpenDialog(menuConfirmSuspendClear, "ConfirmSuspendClear",
                            common::Localize::GetText("ConfirmSuspendRemove"), "MyDialog",
                            {"OK", "CANCEL"});
    } else {
      ToGameStart(idx, false);
    }
  } else if (result == "QuitUR_ON") {
    ToSystemMenu();
  }
}

}  // namespace game

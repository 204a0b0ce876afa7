// The pause menu and the game speed.
#include <algorithm>

#include "common/audio/sound.h"
#include "common/routine/my_object.h"
#include "common/system/localize.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/game.h"
#include "game/game_audio_tables.h"
#include "game/game_platform.h"
#include "game/game_view.h"

using namespace ember;
using common::Sound;

namespace game {

// The index is clamped, so a gameSpeed outside the table still gives a valid scale: with three
// entries, 5 reads entry 2 and -1 reads entry 0. The table needs at least one entry.
float Game::SpeedScale() {
  return gameSpeedTable[std::clamp(gameSpeed, 0, static_cast<int>(gameSpeedTable.size()) - 1)];
}

void Game::ToPause() {
  SetScene(PAUSE);
  Game* g = Instance();
  // Without an instance only the canvas and the speed label are skipped; the scene still changes.
  if (g) {
    game_view::CanvasFadeIn(g->PauseCanvas);
    textPauseSpeed = common::MyObject::GetChildFromAll(g->PauseCanvas.Get(), "Text_Speed");
  }
  game_view::ShowPauseSign();
  Sound::Play(SE::PAUSE);
  game_platform::ShowBanner();
}

void Game::Update_Pause() {
  game_view::ShowPauseSpeed(gameSpeed);
  std::string result = game_view::CanvasMenuUpdate(PauseCanvas, menuButton);
  if (result == "Back" || result == "Cancel") {
    Sound::Play(Sound::SE::CANCEL);
    game_view::DisableCenterSign();
    touchLock = TOUCH_LOCK_TIME;
    // Back in PLAY, the board could take input again, so the touch lock is set just before.
    SetScene(PLAY);
    game_platform::RemoveBanner();
    game_view::CanvasFadeOut(PauseCanvas);
    game_view::ReleaseButton(menuButton);
  } else if (result == "Speed") {
    // Steps through the table and wraps: with three entries, 2 is followed by 0. The new scale is
    // applied and stored at once, without waiting for the menu to close.
    gameSpeed = (gameSpeed + 1) % static_cast<int>(gameSpeedTable.size());
    Sound::Play(Sound::SE::DECIDE);
    Time::timeScale = SpeedScale();
    StoreGameSpeed();
  } else if (result == "GiveUp") {
    // Only opens the question; the scene stays PAUSE, and Update_GUI acts on the answer under this
    // key.
    game_view::OpenDialog(menuConfirmGiveup, "ConfirmGiveup",
                          common::Localize::GetText("ConfirmGiveup"), "MyDialog",
                          {"{Yes", "{No(120)|"});
    Sound::Play(Sound::SE::DECIDE);
  } else if (result == "Suspend") {
    game_view::OpenDialog(menuConfirmSuspend, "ConfirmSuspend",
                          common::Localize::GetText("ConfirmSuspend"), "MyDialog",
                          {"{Yes", "{No(120)|"});
    Sound::Play(Sound::SE::DECIDE);
  }
}

}  // namespace game

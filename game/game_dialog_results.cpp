// The answers of the game's dialogs, read once a frame while one is open.
#include "common/audio/sound.h"
#include "common/system/localize.h"
#include "engine/core/time.h"
#include "game/game.h"
#include "game/game_platform.h"
#include "game/game_view.h"

using namespace ember;
using common::Sound;

namespace game {

// Picks one branch by the open dialog's key, so an answer is read only by the code that belongs to
// that dialog. Button_00 is the first button of the list given to OpenDialog, Button_01 the
// second.
void Game::Update_GUI() {
  if (!game_view::IsDialogOpen()) return;
  // A copy: answering may open the next dialog under another key.
  const std::string key = game_view::DialogKey();
  if (key == "StageClear") {
    if (!game_view::DialogResult().empty()) StageClearAnswered();
  } else if (key == "Unlock") {
    game_view::DialogResult();
    // Set again on each pass while this dialog is open, so the lock counts from the last such
    // pass.
    touchLock = TOUCH_LOCK_TIME;
  } else if (key == "ConfirmSuspendClear") {
    std::string r = game_view::DialogResult();
    if (r == "Button_00") {
      Sound::Play(Sound::SE::DECIDE);
      // The suspended game goes first; the false then makes ToGameStart begin the same stage with
      // a cleared score and the default fire power.
      Suspend_Remove();
      ToGameStart(nowStage, false);
    } else if (r == "Button_01") {
      Sound::Play(Sound::SE::CANCEL);
    }
  } else if (key == "ConfirmGiveup") {
    std::string r = game_view::DialogResult();
    if (r == "Button_00") {
      Sound::Play(Sound::SE::DECIDE);
      game_view::DialogDestroy();
      ToTitle();
    } else if (r == "Button_01") {
      Sound::Play(Sound::SE::CANCEL);
    }
  } else if (key == "ConfirmSuspend") {
    std::string r = game_view::DialogResult();
    if (r == "Button_00") {
      Sound::Play(Sound::SE::DECIDE);
      // Saved before ToTitle, while the game to be stored is still the current one.
      Suspend_Save();
      ToTitle();
      game_view::DialogDestroy();
    } else if (r == "Button_01") {
      Sound::Play(Sound::SE::CANCEL);
    }
  } else if (key == "Help") {
    if (!game_view::DialogResult().empty()) {
      Sound::Play(Sound::SE::CANCEL);
      SetScene(PLAY);
      game_view::ReleaseButton(helpButton);
      // ToHelp put the time scale at 1.0 without touching gameSpeed, so the player's speed can be
      // worked out again here.
      Time::timeScale = SpeedScale();
    }
  } else if (key == "SystemMenu") {
    std::string r = game_view::DialogResult("QuitUR");
    if (r == "Button_00") {
      ToQuit();
    } else if (r == "Button_01") {
      Sound::Play(Sound::SE::DECIDE);
      // The new dialog's answer is not read in this pass, since key still holds SystemMenu; the
      // ResetRecord branch takes it from the next call on.
      game_view::OpenDialog(menuResetRecord, "ResetRecord",
                            common::Localize::GetText("ResetRecord"), "MyDialog",
                            {"{Yes", "{No(120)|"});
    } else if (r == "Button_02" || r == "ScreenCancel" || r == "Cancel") {
      Sound::Play(Sound::SE::CANCEL);
    }
  } else if (key == "ResetRecord") {
    std::string r = game_view::DialogResult();
    if (r == "Button_00") {
      // Reset_Save clears the store but not the values already in memory, such as highScore and
      // clearedStage, so quitting has to follow.
      Reset_Save();
      ToQuit();
    } else if (r == "Button_01") {
      Sound::Play(Sound::SE::CANCEL);
    }
  } else if (key == "Review") {
    game_platform::ReviewDialogUpdate();
  } else if (key == "BrindleMenu") {
    game_platform::BrindleMenuUpdate();
  }
}

}  // namespace game

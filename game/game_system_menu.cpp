// The system menu (quit or reset the records), reached from every scene, and quitting.
#include "common/audio/sound.h"
#include "common/system/localize.h"
#include "game/game.h"
#include "game/game_audio_tables.h"
#include "game/game_platform.h"
#include "game/game_view.h"

using namespace ember;

namespace game {

void Game::ToSystemMenu() {
  common::Sound::Play(SE::PAUSE);
  game_view::OpenDialog(menuSystemMenu, "SystemMenu", common::Localize::GetText("QuitMenu"),
                        "MyDialog", {"@Yes", "@Reset", "@No(120)|", "Yes_", "Reset_", "No_"});
}

void Game::ToQuit() {
  SetScene(QUIT);
  game_view::FadeOutToBlack(1.0f);
  game_platform::HideBanner();
}

void Game::ToLanguageChange() {
  // The language follows the device; there is nothing to change here.
}

}  // namespace game

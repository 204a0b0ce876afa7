// The help, opened from the playing screen's help button and at the very first game.
#include "common/audio/sound.h"
#include "common/system/localize.h"
#include "engine/core/time.h"
#include "game/game.h"
#include "game/game_audio_tables.h"
#include "game/game_view.h"

using namespace ember;

namespace game {

void Game::ToHelp() {
  SetScene(HELP);
  // The world runs at 1.0 while the help is read; closing it restores the speed.
  Time::timeScale = 1.0f;
  common::Sound::Play(SE::PAUSE);
  game_view::OpenDialog(menuHelp, "Help", "", "MyHelp" + common::Localize::footer, {});
}

void Game::ToHelp(bool) {
  ToHelp();
}

}  // namespace game

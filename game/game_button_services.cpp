/*
 * Passes the shared buttons' actions on to Game's static members; a touch lock can be lengthened
 * here, never shortened.
 */
#include "game/game_button_services.h"

#include <algorithm>

#include "game/game.h"

namespace game {

void GameButtonServices::ToHelp() {
  Game::ToHelp(false);
}

void GameButtonServices::ToLanguageChange() {
  Game::ToLanguageChange();
}

void GameButtonServices::SetTouchLock(float seconds) {
  Game::touchLock = std::max(Game::touchLock, seconds);
}

}  // namespace game

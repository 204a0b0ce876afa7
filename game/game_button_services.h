#pragma once

#include "common/ui/my_button_services.h"

namespace game {

// The button actions that belong to the game: the help button opens the game's help,
// the language button does nothing (the language follows the device), and a closing
// dialog locks the board's taps.
class GameButtonServices : public common::MyButtonServices {
 public:
  void ToHelp() override;
  void ToLanguageChange() override;
  void SetTouchLock(float seconds) override;
};

}  // namespace game

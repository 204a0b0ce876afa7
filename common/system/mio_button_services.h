#pragma once

#include "common/ui/my_button_services.h"

namespace common {

// The menu buttons' platform actions, carried out by MIO: sharing, the review page, the
// maker's pages and menu, notifications. The game derives from it for its own actions
// (help, the language screen, the touch lock).
class MioButtonServices : public MyButtonServices {
 public:
  void GameCatalog() override;
  void TakeScreenShotWithShare() override;
  void TakeScreenShot() override;
  bool EndOfTakeScreenShot() override;
  void ShareImage() override;
  void ShareText() override;
  void Review() override;
  void ToBrindleMenu(bool withHelp) override;
  bool NotificationsOn() override;
  void SetNotifications(bool on) override;
};

}  // namespace common

#include "common/system/mio_button_services.h"

#include "common/system/mio.h"
#include "common/system/my_notify.h"

namespace common {

void MioButtonServices::GameCatalog() { MIO::GameCatalog(); }

void MioButtonServices::TakeScreenShotWithShare() {
  MIO::TakeScreenShotWithShare(MIO::GetDefaultTweet(), MIO::GetShortUrl());
}

void MioButtonServices::TakeScreenShot() { MIO::TakeScreenShot(); }
bool MioButtonServices::EndOfTakeScreenShot() { return MIO::EndOfTakeScreenShot(); }
void MioButtonServices::ShareImage() { MIO::ShareImage(MIO::GetDefaultTweet(), MIO::GetShortUrl()); }
void MioButtonServices::ShareText() { MIO::Share(MIO::GetDefaultTweet(), MIO::GetShortUrl()); }
void MioButtonServices::Review() { MIO::Review(); }
void MioButtonServices::ToBrindleMenu(bool withHelp) { MIO::ToBrindleMenu(withHelp); }
bool MioButtonServices::NotificationsOn() { return MyNotify::notify; }

void MioButtonServices::SetNotifications(bool on) {
  MyNotify::notify = on;
  if (on)
    MyNotify::SetEnabled();
  else
    MyNotify::SetDisabled();
}

}  // namespace common

#pragma once

#include <memory>

namespace common {

// The actions of menu buttons that belong to the game or to the platform (help, the
// language screen, sharing, the review page, the maker's pages, notifications) and the
// touch lock a closing dialog sets. One installable interface, so common/ never names
// the game. The default does nothing visible and logs one line per call.
class MyButtonServices {
 public:
  virtual ~MyButtonServices() = default;
  virtual void ToHelp();                   // HELP
  virtual void ToLanguageChange();         // LANGUAGE
  virtual void GameCatalog();              // MY_ADBANNER
  virtual void TakeScreenShotWithShare();  // SHARE
  virtual void TakeScreenShot();           // SHARE_UNDER: start the capture
  virtual bool EndOfTakeScreenShot();      // SHARE_UNDER: the capture is done
  virtual void ShareImage();               // SHARE_UNDER, after the capture
  virtual void ShareText();                // SHARE_TEXT
  virtual void Review();                   // REVIEW
  virtual void ToBrindleMenu(bool withHelp);  // BRINDLE, BRINDLE_HELP
  virtual bool NotificationsOn();
  virtual void SetNotifications(bool on);
  // A dialog-mode canvas that starts to fade out blocks board taps for seconds.
  virtual void SetTouchLock(float seconds);

  // Configuration rather than state: survives the Statics resets. None restores the default.
  static void Install(std::unique_ptr<MyButtonServices> s);
  static MyButtonServices& Get();
};

}  // namespace common

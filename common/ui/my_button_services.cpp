/*
 * Holds the single MyButtonServices object that callers reach through Get, and the default bodies
 * of its methods. Install takes ownership of an object and Get returns it from then on; while none
 * is held, Get returns a static fallback with the default bodies. A new Install destroys the
 * object held before, so a reference obtained from Get must not be kept across it.
 */
#include "common/ui/my_button_services.h"

#include "engine/core/debug.h"

using ember::Debug;

namespace common {

namespace {
// The pointer is a function-local static, built on first use, so Install also works when it is
// called while other globals are still being constructed.
std::unique_ptr<MyButtonServices>& Installed() {
  static std::unique_ptr<MyButtonServices> s;
  return s;
}
void NotAvailable(const char* what) { Debug::Log("MyButtonServices: {} not available", what); }
}  // namespace

void MyButtonServices::ToHelp() { NotAvailable("ToHelp"); }
void MyButtonServices::ToLanguageChange() { NotAvailable("ToLanguageChange"); }
void MyButtonServices::GameCatalog() { NotAvailable("GameCatalog"); }
void MyButtonServices::TakeScreenShotWithShare() { NotAvailable("TakeScreenShotWithShare"); }
void MyButtonServices::TakeScreenShot() { NotAvailable("TakeScreenShot"); }
bool MyButtonServices::EndOfTakeScreenShot() {
  NotAvailable("EndOfTakeScreenShot");
  // True means finished, so a caller that polls for the end of the capture does not wait forever
  // on the default.
  return true;
}
void MyButtonServices::ShareImage() { NotAvailable("ShareImage"); }
void MyButtonServices::ShareText() { NotAvailable("ShareText"); }
void MyButtonServices::Review() { NotAvailable("Review"); }
void MyButtonServices::ToBrindleMenu(bool) { NotAvailable("ToBrindleMenu"); }
bool MyButtonServices::NotificationsOn() { return false; }  // asked every frame: no log
void MyButtonServices::SetNotifications(bool) { NotAvailable("SetNotifications"); }
void MyButtonServices::SetTouchLock(float) { NotAvailable("SetTouchLock"); }

void MyButtonServices::Install(std::unique_ptr<MyButtonServices> s) { Installed() = std::move(s); }

MyButtonServices& MyButtonServices::Get() {
  static MyButtonServices fallback;
  auto& s = Installed();
  return s ? *s : fallback;
}

}  // namespace common

#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/platform/screen.h"

namespace common {

// Device orientation and settings-store helpers for booleans and date-times.
// None of the setters flush the store; callers decide when to Save.
class MySys {
 public:
  // Date-times are kept to the second, in UTC.
  using DateTime = std::chrono::sys_seconds;

  // The device orientation reduced to the screen's shape: on a screen narrower than
  // tall, PortraitUpsideDown when the device reports it, else Portrait; otherwise
  // LandscapeRight when reported, else LandscapeLeft.
  static ember::ScreenOrientation GetOrientation();

  static void Prefs_SetBool(const std::string& nam, bool val);
  // True when the stored integer is not 0; def when the key is absent.
  static bool Prefs_GetBool(const std::string& nam, bool def);

  // Stored as text in the one format FormatTime writes, "YYYY-MM-DD HH:MM:SS" (UTC).
  static void Prefs_SetTime(const std::string& nam, DateTime val);
  // The stored date-time (the text of def when absent); def when the text does not parse.
  static DateTime Prefs_GetTime(const std::string& nam, DateTime def);

  static std::string FormatTime(DateTime time);
  // Parses exactly the FormatTime format, checking the calendar (no 31 April).
  static std::optional<DateTime> ParseTime(const std::string& text);
};

}  // namespace common

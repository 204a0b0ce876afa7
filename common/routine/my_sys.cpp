/*
 * Reduces the screen orientation to the screen's shape and keeps booleans and date-times in Prefs.
 * A boolean is stored as the integer 1 or 0. A date-time is written by FormatTime and read back by
 * ParseTime, so a change to the text format has to be made in both.
 */
#include "common/routine/my_sys.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/platform/prefs.h"

using namespace ember;
using namespace std::chrono;

namespace common {

ScreenOrientation MySys::GetOrientation() {
  // The shape outranks the reported orientation: LandscapeRight on a 1080 x 1920 screen gives
  // Portrait. A square screen counts as landscape.
  if (Screen::width < Screen::height)
    return Screen::orientation == ScreenOrientation::PortraitUpsideDown
               ? ScreenOrientation::PortraitUpsideDown
               : ScreenOrientation::Portrait;
  return Screen::orientation == ScreenOrientation::LandscapeRight
             ? ScreenOrientation::LandscapeRight
             : ScreenOrientation::LandscapeLeft;
}

void MySys::Prefs_SetBool(const std::string& nam, bool val) {
  Prefs::SetInt(nam, val ? 1 : 0);
}

bool MySys::Prefs_GetBool(const std::string& nam, bool def) {
  return Prefs::GetInt(nam, def ? 1 : 0) != 0;
}

void MySys::Prefs_SetTime(const std::string& nam, DateTime val) {
  Prefs::SetString(nam, FormatTime(val));
}

MySys::DateTime MySys::Prefs_GetTime(const std::string& nam, DateTime def) {
  return ParseTime(Prefs::GetString(nam, FormatTime(def))).value_or(def);
}

std::string MySys::FormatTime(DateTime time) {
  // floor goes to the earlier midnight even before 1970, so time - day stays within 0..86399
  // seconds; one second before 1970 reads 1969-12-31 23:59:59.
  const sys_days day = floor<days>(time);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> clock{time - day};
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                     clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

std::optional<MySys::DateTime> MySys::ParseTime(const std::string& text) {
  // "YYYY-MM-DD HH:MM:SS": digits everywhere but the four separators.
  static constexpr char SHAPE[] = "dddd-dd-dd dd:dd:dd";
  // sizeof counts the terminating zero, so the required length is 20 - 1 = 19.
  if (text.size() != sizeof(SHAPE) - 1) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i) {
    bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if (SHAPE[i] == 'd' ? !digit : text[i] != SHAPE[i]) return std::nullopt;
  }
  // Needs no digit test of its own, since the loop above has already checked these positions.
  auto number = [&](size_t at, size_t count) {
    int v = 0;
    for (size_t i = at; i < at + count; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  const year_month_day ymd{year{number(0, 4)}, month{static_cast<unsigned>(number(5, 2))},
                           day{static_cast<unsigned>(number(8, 2))}};
  const int h = number(11, 2), m = number(14, 2), s = number(17, 2);
  // ok() knows the leap years: 2023-02-29 is refused, 2024-02-29 passes. A seconds value of 60 is
  // refused too.
  if (!ymd.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
  return sys_days{ymd} + hours{h} + minutes{m} + seconds{s};
}

}  // namespace common

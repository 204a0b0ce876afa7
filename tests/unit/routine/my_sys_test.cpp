// Orientation from the screen's shape; booleans and date-times in the settings store.
#include "common/routine/my_sys.h"

#include <gtest/gtest.h>

#include "engine/platform/prefs.h"
#include "tests/support/test_app.h"

namespace common {
namespace {

using ember::ScreenOrientation;
using namespace std::chrono;

TEST(MySys, GetOrientationFollowsTheScreenShape) {
  ember::test::TestApp app;
  struct Case {
    int w, h;
    ScreenOrientation device, expected;
  } cases[] = {
      {480, 800, ScreenOrientation::Portrait, ScreenOrientation::Portrait},
      {480, 800, ScreenOrientation::PortraitUpsideDown, ScreenOrientation::PortraitUpsideDown},
      {480, 800, ScreenOrientation::LandscapeRight, ScreenOrientation::Portrait},
      {800, 480, ScreenOrientation::LandscapeRight, ScreenOrientation::LandscapeRight},
      {800, 480, ScreenOrientation::Portrait, ScreenOrientation::LandscapeLeft},
      {600, 600, ScreenOrientation::Unknown, ScreenOrientation::LandscapeLeft},
  };
  for (const auto& c : cases) {
    ember::Screen::SetSize(c.w, c.h);
    // The reported orientation is set apart from the size, so a case can pair a device reading
    // with a screen shape that contradicts it. The shape wins: 480x800 with LandscapeRight gives
    // Portrait, and 800x480 with Portrait gives LandscapeLeft. A square screen counts as
    // landscape.
    ember::Screen::orientation = c.device;
    EXPECT_EQ(MySys::GetOrientation(), c.expected) << c.w << "x" << c.h;
  }
}

TEST(MySys, BoolsAreStoredAsOneAndZero) {
  ember::test::TestApp app;
  MySys::Prefs_SetBool("MuteSound", true);
  MySys::Prefs_SetBool("MuteMusic", false);
  // The default of -1 is neither stored value, so a key that was never written cannot pass for a
  // stored false.
  EXPECT_EQ(ember::Prefs::GetInt("MuteSound", -1), 1);
  EXPECT_EQ(ember::Prefs::GetInt("MuteMusic", -1), 0);
  EXPECT_TRUE(MySys::Prefs_GetBool("MuteSound", false));
  EXPECT_FALSE(MySys::Prefs_GetBool("MuteMusic", true));
  EXPECT_TRUE(MySys::Prefs_GetBool("Absent", true));
  EXPECT_FALSE(MySys::Prefs_GetBool("Absent", false));
  ember::Prefs::SetInt("Odd", 2);
  // A number SetBool does not write still reads as true; the default is false here, so it cannot
  // be the source of the result.
  EXPECT_TRUE(MySys::Prefs_GetBool("Odd", false));
}

TEST(MySys, TimesRoundTripThroughTheStore) {
  ember::test::TestApp app;
  const MySys::DateTime t = sys_days{2026y / December / 22} + 19h + 49min + 21s;
  EXPECT_EQ(MySys::FormatTime(t), "2026-12-22 19:49:21");
  MySys::Prefs_SetTime("LastPlay", t);
  EXPECT_EQ(ember::Prefs::GetString("LastPlay"), "2026-12-22 19:49:21");
  const MySys::DateTime def = sys_days{2000y / January / 1};
  EXPECT_EQ(MySys::Prefs_GetTime("LastPlay", def), t);
  EXPECT_EQ(MySys::Prefs_GetTime("Absent", def), def);
  // Text that cannot be parsed falls back to the caller's default, just as an absent key does.
  ember::Prefs::SetString("Broken", "yesterday");
  EXPECT_EQ(MySys::Prefs_GetTime("Broken", def), def);
}

TEST(MySys, ParseTimeAcceptsOnlyTheStoredFormat) {
  struct Case {
    const char* text;
    bool parses;
  } cases[] = {
      {"2026-12-22 19:49:21", true},  {"2024-02-29 00:00:00", true},
      {"1970-01-01 00:00:00", true},  {"2023-02-29 00:00:00", false},  // not a leap year
      {"2026-04-31 12:00:00", false}, {"2026-12-22 24:00:00", false},
      {"2026-12-22 19:60:00", false}, {"2026-13-01 00:00:00", false},
      {"2026-12-22T19:49:21", false}, {"2026-12-22 19:49:21Z", false},
      {"2026-1-22 19:49:21", false},  {"", false},
  };
  for (const auto& c : cases) {
    auto t = MySys::ParseTime(c.text);
    EXPECT_EQ(t.has_value(), c.parses) << c.text;
    if (t) {
      // Formatting the result again shows that the parse landed on the same moment, not merely
      // that it succeeded.
      EXPECT_EQ(MySys::FormatTime(*t), c.text);
    }
  }
  // Before 1970 works the same.
  const MySys::DateTime old = sys_days{1969y / July / 20} + 20h + 17min;
  // This moment lies 164 days and 3:43 hours before the epoch, so its count is negative. Splitting
  // it into date and clock time has to round down to the earlier midnight; rounding towards zero
  // would give 21 July.
  EXPECT_EQ(MySys::ParseTime(MySys::FormatTime(old)), old);
}

}  // namespace
}  // namespace common

// The game as a desktop program: its window's icon and title.
#include <gtest/gtest.h>

#include "common/system/localize.h"
#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "engine/platform/window.h"
#include "tests/support/test_app.h"

using namespace ember;

namespace {

TEST(Desktop, TheWindowHasTheIconAndTheTitleInTheLanguage) {
  test::TestApp::Config cfg;
  cfg.scene = "Main";
  test::TestApp app(cfg);
  Application::SetSystemLanguageOverride(SystemLanguage::Japanese);
  app.Step(6);
  EXPECT_EQ(Window::IconSize(), 64);
  EXPECT_EQ(Window::Title(), "エンバーフォール");

  // A change of language renames the window at once.
  const std::pair<const char*, const char*> titles[] = {
      {"Korean", "엠버폴"}, {"Chinese_TW", "餘燼墜落"}, {"English", "Emberfall"}};
  for (const auto& [setting, title] : titles) {
    Prefs::SetString("Language", setting);
    common::Localize::LoadLanguageFile(true);
    EXPECT_EQ(Window::Title(), title) << setting;
  }
}

}  // namespace

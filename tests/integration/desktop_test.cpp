// The game as a desktop program: its window's icon and title, F12 screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>

#include "common/system/localize.h"
#include "engine/core/scene.h"
#include "game/game_desktop.h"
#include "engine/platform/prefs.h"
#include "engine/platform/window.h"
#include "tests/support/test_app.h"

using namespace ember;

namespace {

TEST(Desktop, TheWindowHasTheIconAndTheTitleInTheLanguage) {
  test::TestApp::Config cfg;
  cfg.scene = "Main";
  test::TestApp app(cfg);
  app.Step(6);
  EXPECT_EQ(Window::IconSize(), 64);
  EXPECT_EQ(Window::Title(), common::Localize::GetText("AppTitle"));

  // A change of language renames the window at once.
  const std::pair<const char*, const char*> titles[] = {{"Japanese", "エンバーフォール"},
                                                        {"Korean", "엠버폴"},
                                                        {"Chinese_TW", "餘燼墜落"},
                                                        {"English", "Emberfall"}};
  for (const auto& [setting, title] : titles) {
    Prefs::SetString("Language", setting);
    common::Localize::LoadLanguageFile(true);
    EXPECT_EQ(Window::Title(), title) << setting;
  }
}

}  // namespace

namespace {

class PicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"HOME", "XDG_CONFIG_HOME"}) {
      const char* old = std::getenv(v);
      saved_.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
    }
    home_ = test::MakeTempDir("emberfall-pictures");
    setenv("HOME", home_.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
  }
  void TearDown() override {
    for (auto& [k, v] : saved_) {
      if (v) setenv(k.c_str(), v->c_str(), 1);
      else unsetenv(k.c_str());
    }
    std::filesystem::remove_all(home_);
  }
  void UserDirs(const std::string& line) {
    std::filesystem::create_directories(home_ + "/.config");
    std::ofstream(home_ + "/.config/user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n" << line << "\n";
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
  std::string home_;
};

TEST_F(PicturesTest, ThePicturesFolderComesFromUserDirsWhenItIsSafe) {
  namespace fs = std::filesystem;
  const std::string data = home_ + "/data";
  fs::create_directories(home_ + "/Bilder");
  fs::create_directories(home_ + "/abs");
  struct Case {
    std::string line;
    bool withPictures;
    std::string expected;
  };
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"", true, home_ + "/Bilder"},
      {"XDG_PICTURES_DIR=\"" + home_ + "/abs\"", true, home_ + "/abs"},
      {"XDG_PICTURES_DIR=\"Bilder\"", true, home_ + "/Pictures"},        // relative: not allowed
      {"XDG_PICTURES_DIR=\"$HOME\"", true, home_ + "/Pictures"},         // switched off
      {"XDG_PICTURES_DIR=\"$OTHER/x\"", true, home_ + "/Pictures"},      // no other variables
      {"XDG_PICTURES_DIR=$HOME/Bilder", true, home_ + "/Pictures"},      // unquoted
      {"XDG_PICTURES_DIR=\"$HOME/missing\"", true, home_ + "/Pictures"}, // not there
      {"XDG_PICTURES_DIR=\"$HOME/missing\"", false, data},
      {"", false, data},
  };
  for (const auto& c : cases) {
    UserDirs(c.line);
    if (c.withPictures) fs::create_directories(home_ + "/Pictures");
    else fs::remove_all(home_ + "/Pictures");
    EXPECT_EQ(game::desktop::PicturesFolder(data), c.expected) << c.line;
  }
}

TEST_F(PicturesTest, F12SavesAScreenshotThereWithAToast) {
  namespace fs = std::filesystem;
  fs::create_directories(home_ + "/Bilder");
  UserDirs("XDG_PICTURES_DIR=\"$HOME/Bilder\"");
  // A name already taken is never written over.
  const std::time_t now = std::time(nullptr);
  const std::string first = game::desktop::NewScreenshotPath(home_ + "/Bilder", now);
  std::ofstream(first) << "taken";
  EXPECT_NE(game::desktop::NewScreenshotPath(home_ + "/Bilder", now), first);

  test::TestApp::Config cfg;
  cfg.scene = "Main";
  test::TestApp app(cfg);
  app.Step(10);
  app.Key("F12");
  app.Step(2);
  auto* key = Find("Game")->GetComponent<game::desktop::ScreenshotKey>();
  ASSERT_NE(key, nullptr);
  ASSERT_FALSE(key->lastSaved.empty());
  EXPECT_EQ(fs::path(key->lastSaved).parent_path(), fs::path(home_ + "/Bilder"));
  EXPECT_GT(fs::file_size(key->lastSaved), 0u);
  EXPECT_NE(Find("Toast"), nullptr) << "a toast tells of the picture";
  std::ifstream in(first);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "taken");
}

}  // namespace

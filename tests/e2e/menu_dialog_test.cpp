// The system menu in a real window (run under Xvfb by make test): the back key through the
// input path opens it over a game, a click on its "No" button closes it again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/common_module.h"
#include "common/system/mui.h"
#include "engine/app/app.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"
#include "engine/render/texture2d.h"
#include "game/game.h"
#include "game/game_module.h"
#include "tests/support/test_app.h"

using namespace ember;

namespace {

TEST(MenuDialogWindow, EscapeOpensTheSystemMenuAndNoClosesIt) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "no display (make test runs these under xvfb-run)";
  std::string dir = test::MakeTempDir("emberfall-e2e-menu");
  const char* keep = std::getenv("EMBERFALL_E2E_KEEP");  // a folder to keep the picture in
  std::string shot = (keep ? std::string(keep) : dir) + "/system_menu.png";
  {
    std::ofstream(dir + "/play.txt")
        << "wait-rest\nkey Escape\nwait-frames 45\nscreenshot " << shot
        << "\nclick Dialog_SystemMenu/Panel/PanelLine_00/Button_02\nwait-frames 45\n";
    std::ofstream(dir + "/prefs.json") << R"({"AlreadyPlay": 1})";
  }
  AppOptions o = test::GameWindowOptions(dir, 800, 480);
  o.extra["stage"] = "1";
  o.extra["script"] = dir + "/play.txt";
  bool opened = false, closedAfter = false;
  {
    App app(o);
    common::RegisterCommonModule(app);
    game::RegisterGameModule(app);
    app.Start();
    for (int i = 0; i < 3000 && !Application::QuitRequested(); ++i) {
      app.Frame();
      const bool open = Scene::Current()->Find("Dialog_SystemMenu") != nullptr;
      if (open) opened = true;
      if (opened && !open) {
        closedAfter = true;
        break;
      }
    }
    EXPECT_TRUE(opened) << "Escape opened the system menu";
    EXPECT_TRUE(closedAfter) << "its No button closed it";
    EXPECT_FALSE(common::MUI::IsDialog);
    EXPECT_EQ(game::Game::scene, game::Game::PLAY);
  }
  Texture2D image;
  ASSERT_TRUE(image.LoadImageFile(shot));
  EXPECT_EQ(image.width(), 800);
  EXPECT_EQ(image.height(), 480);
  // The panel stands in the middle, over a dimmed board.
  glm::vec4 centre = image.GetPixel(400, 240), corner = image.GetPixel(5, 475);
  EXPECT_GT(glm::length(glm::vec3(centre) - glm::vec3(corner)), 0.05f);
  std::filesystem::remove_all(dir);
}

}  // namespace

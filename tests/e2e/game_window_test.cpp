// A game played in a real window (run under Xvfb by make test): a stage starts, a tap
// on the board goes through the pointer path, the board burns, refills and is judged again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/common_module.h"
#include "engine/app/app.h"
#include "engine/platform/application.h"
#include "engine/render/texture2d.h"
#include "game/game.h"
#include "game/game_module.h"
#include "tests/support/test_app.h"

using namespace ember;

namespace {

TEST(GameWindow, AStageIsPlayedWithThePointer) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "no display (make test runs these under xvfb-run)";
  std::string dir = test::MakeTempDir("emberfall-e2e-game");
  std::string shot = dir + "/board.png", trace = dir + "/trace.jsonl";
  {
    // With seed 1 the first board has soil in its bottom-right cell, far from every survivor.
    std::ofstream(dir + "/play.txt") << "wait-rest\nscreenshot " << shot
                                     << "\ntap-cell 9 0\nwait-rest\n";
    // Not a first run: the help would open over the board.
    std::ofstream(dir + "/prefs.json") << R"({"AlreadyPlay": 1})";
  }
  AppOptions o = test::GameWindowOptions(dir, 960, 540);
  o.extra["stage"] = "1";
  o.extra["script"] = dir + "/play.txt";
  o.extra["trace"] = trace;
  {
    App app(o);
    common::RegisterCommonModule(app);
    game::RegisterGameModule(app);
    app.Start();
    for (int i = 0; i < 1200 && !Application::QuitRequested() && test::CountLines(trace, "\"tap\"") == 0;
         ++i)
      app.Frame();
    for (int i = 0; i < 5000 && test::CountLines(trace, "evaluation") < 2; ++i) app.Frame();
    EXPECT_EQ(game::Game::scene, game::Game::PLAY);
  }
  EXPECT_EQ(test::CountLines(trace, "\"tap\""), 1) << "the scripted tap reached the board";
  EXPECT_GE(test::CountLines(trace, "evaluation"), 2) << "the board was judged again after the fire";
  Texture2D image;
  ASSERT_TRUE(image.LoadImageFile(shot));
  EXPECT_EQ(image.width(), 960);
  EXPECT_EQ(image.height(), 540);
  // The board stands in the middle of the window: its centre is not the background.
  glm::vec4 centre = image.GetPixel(480, 300), corner = image.GetPixel(5, 535);
  EXPECT_GT(glm::length(glm::vec3(centre) - glm::vec3(corner)), 0.05f);
  std::filesystem::remove_all(dir);
}

}  // namespace

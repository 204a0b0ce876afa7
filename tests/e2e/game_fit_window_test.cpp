// The game in a real window resized through many shapes (run under Xvfb by make test):
// on each finished frame the corner cells show blocks, the pips are in view, and the
// background reaches every edge.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/common_module.h"
#include "engine/app/app.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/texture2d.h"
#include "game/game.h"
#include "game/game_module.h"
#include "tests/support/test_app.h"

using namespace ember;

namespace {

// The mean colour of a (2r+1)-pixel square of the frame.
glm::vec3 Patch(const Texture2D& frame, glm::vec2 at, int r = 3) {
  glm::vec3 sum(0.0f);
  int n = 0;
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x) {
      int px = static_cast<int>(at.x) + x, py = static_cast<int>(at.y) + y;
      if (px < 0 || py < 0 || px >= frame.width() || py >= frame.height()) continue;
      sum += glm::vec3(frame.GetPixel(px, py));
      ++n;
    }
  return n ? sum / static_cast<float>(n) : sum;
}

TEST(GameFitWindow, EveryShapeShowsTheWholeBoardAfterResizing) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "no display (make test runs these under xvfb-run)";
  std::string dir = test::MakeTempDir("emberfall-e2e-fit");
  // Not a first run: the help would open over the board.
  std::ofstream(dir + "/prefs.json") << R"({"AlreadyPlay": 1})";
  AppOptions o = test::GameWindowOptions(dir, 800, 480);
  o.extra["stage"] = "1";
  {
    App app(o);
    common::RegisterCommonModule(app);
    game::RegisterGameModule(app);
    app.Start();
    ASSERT_TRUE(Window::IsOpen());
    // The opening fade from white lasts a second of game time.
    for (int i = 0; i < 400 && (game::Game::scene != game::Game::PLAY || Time::time < 2.5f); ++i)
      app.Frame();
    const glm::ivec2 sizes[] = {{800, 480},  {1280, 720}, {2560, 1080}, {1080, 1920},
                                {700, 1000}, {600, 1400}, {1800, 600},  {800, 480}};
    for (glm::ivec2 size : sizes) {
      SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
      SDL_SetWindowSize(Window::Handle(), size.x, size.y);
      for (int i = 0; i < 200 && (Screen::width != size.x || Screen::height != size.y); ++i)
        app.Frame();
      ASSERT_EQ(Screen::width, size.x);
      ASSERT_EQ(Screen::height, size.y);
      for (int i = 0; i < 8; ++i) app.Frame();
      Texture2D frame(size.x, size.y);
      frame.ReadPixels(0, 0, size.x, size.y);
      Camera* cam = Camera::main();
      ASSERT_TRUE(cam);
      // The blocks are lit pictures; behind them the night background is dark.
      for (glm::ivec2 cell : {glm::ivec2(0, 0), glm::ivec2(9, 0), glm::ivec2(0, 7), glm::ivec2(9, 7)}) {
        glm::vec3 p = cam->WorldToScreenPoint({cell.x - 4.5f, cell.y + 0.5f, -0.5f});
        ASSERT_TRUE(p.x > 0 && p.y > 0 && p.x < size.x && p.y < size.y)
            << "cell (" << cell.x << ", " << cell.y << ")";
        glm::vec3 c = Patch(frame, p);
        EXPECT_GT(std::max({c.r, c.g, c.b}), 0.3f)
            << "cell (" << cell.x << ", " << cell.y << ") at (" << p.x << ", " << p.y << ") shows "
            << c.r << " " << c.g << " " << c.b;
      }
      for (Node* pip : Scene::Current()->FindGameObjectsWithTag(game::Game::TAG_GAUGE)) {
        glm::vec3 p = cam->WorldToScreenPoint(pip->position());
        EXPECT_TRUE(p.x > 0 && p.y > 0 && p.x < size.x && p.y < size.y) << "a pip";
      }
      // No bar of the camera's clear colour at any edge: the background covers the frame.
      const glm::vec3 clear(0.08f, 0.06f, 0.10f);
      for (glm::vec2 edge : {glm::vec2(2, size.y / 2), glm::vec2(size.x - 3, size.y / 2),
                             glm::vec2(size.x / 2, 2), glm::vec2(size.x / 2, size.y - 3)}) {
        glm::vec3 c(frame.GetPixel(static_cast<int>(edge.x), static_cast<int>(edge.y)));
        EXPECT_GT(glm::length(c - clear), 0.01f) << "the clear colour at (" << edge.x << ", "
                                                 << edge.y << ")";
      }
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

// The game's real window (run under Xvfb by make test): what it shows and how it
// answers the window system.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "tests/unit/render/render_app.h"
#include "tests/support/source_paths.h"

using namespace ember;
using test::DrawingApp;

namespace {

// Runs the engine in an on-screen SDL window and checks it both ways: pixels read back from a
// screenshot or the frame, and window events that must change the Application or Screen state. The
// fixture skips a test when neither DISPLAY nor WAYLAND_DISPLAY is set. Events go onto SDL's
// queue, so the tests step a frame before they look at the result.
class RenderWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      GTEST_SKIP() << "no display (make test runs these under xvfb-run)";
  }
  // Frames until pred holds; the window system answers asynchronously.
  static bool FramesUntil(DrawingApp& app, const std::function<bool()>& pred, int maxFrames = 300) {
    // The condition is tested before each step, so one that already holds costs no frame; the call
    // after the loop lets the last frame count too.
    for (int i = 0; i < maxFrames && !pred(); ++i) app.Step(1);
    return pred();
  }
};

TEST_F(RenderWindow, DemoScreenshotHasTheWindowSizeTheCubeAndTheClearColour) {
  std::string dir = test::MakeTempDir("emberfall-e2e");
  std::string file = dir + "/demo.png";
  AppOptions o;
  o.headless = false;
  o.scene = "Demo";
  o.width = 800;
  o.height = 600;
  o.frames = 4;
  o.screenshot = file;
  o.assetsDir = std::string(EMBERFALL_SOURCE_DIR) + "/assets";
  o.dataDir = dir;
  App app(o);
  app.Start();
  ASSERT_TRUE(Window::IsOpen());
  ASSERT_FALSE(Window::IsOffscreen());
  ASSERT_TRUE(Graphics::IsDrawing()) << "GL 3.3 core context in the window";
  EXPECT_EQ(app.Run(), 0);
  Texture2D shot;
  ASSERT_TRUE(shot.LoadImageFile(file));
  EXPECT_EQ(shot.width(), Screen::width);
  EXPECT_EQ(shot.height(), Screen::height);
  EXPECT_EQ(shot.width(), 800);
  EXPECT_EQ(shot.height(), 600);
  // Projecting the marker through the camera finds its pixel without fixing a position for this
  // window size.
  glm::vec3 s = Camera::main()->WorldToScreenPoint(app.scene().Find("Marker")->position());
  EXPECT_TRUE(
      test::Near(shot.GetPixel32(int(s.x), int(s.y)), test::ToColor32({0.9f, 0.1f, 0.1f, 1.0f})));
  // Rows count from the bottom, so with 600 rows y = 598 is the second from the top, in the left
  // corner.
  EXPECT_TRUE(test::Near(shot.GetPixel32(1, shot.height() - 2),
                         test::ToColor32({0.10f, 0.12f, 0.20f, 1.0f})));
  // With an error code the removal reports failure instead of throwing, so a leftover folder
  // cannot fail the test.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST_F(RenderWindow, ClosingTheWindowQuits) {
  DrawingApp app(true, "Demo");
  ASSERT_TRUE(Window::IsOpen());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  app.Step(1);
  EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(RenderWindow, ResizingTheWindowResizesTheScreenAndTheFrame) {
  DrawingApp app(true, "Demo", 640, 360);
  ASSERT_TRUE(Window::IsOpen());
  SDL_SetWindowSize(Window::Handle(), 500, 400);
  EXPECT_TRUE(FramesUntil(app, [] { return Screen::width == 500 && Screen::height == 400; }));
  Texture2D frame(1, 1);
  // Row 399 lies beyond the initial height of 360, so this pixel belongs to the frame only after
  // it has grown.
  frame.ReadPixels(499, 399, 1, 1);
  EXPECT_TRUE(test::Near(frame.GetPixel32(0, 0), test::ToColor32({0.10f, 0.12f, 0.20f, 1.0f})) ||
              frame.GetPixel32(0, 0).r < 8)
      << "the top-right pixel of the new size is drawn (clear colour, or the fade)";
}

TEST_F(RenderWindow, F11TogglesFullScreen) {
  DrawingApp app(true, "Demo", 640, 360);
  ASSERT_TRUE(Window::IsOpen());
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&key);
  app.Step(1);
  EXPECT_TRUE(Screen::fullScreen);
  // SDL copies a pushed event, so the same struct can be queued again and edited later.
  SDL_PushEvent(&key);
  app.Step(1);
  EXPECT_FALSE(Screen::fullScreen);
  // Alt+Enter does the same.
  key.key.keysym.sym = SDLK_RETURN;
  key.key.keysym.mod = KMOD_LALT;
  SDL_PushEvent(&key);
  app.Step(1);
  EXPECT_TRUE(Screen::fullScreen);
}

}  // namespace

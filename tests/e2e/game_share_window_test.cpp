// Sharing a result in a real window (run under Xvfb by make test): the game ends, the
// result screen's "Share" puts the text and the link on the clipboard, the watermarked
// screenshot is in the data folder, and the picture flies in on the result screen.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>

#include "common/common_module.h"
#include "common/system/localize.h"
#include "common/system/mio.h"
#include "common/ui/my_button.h"
#include "common/ui/my_canvas.h"
#include "engine/app/app.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/render/texture2d.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/game.h"
#include "game/game_module.h"
#include "tests/support/test_app.h"
#include "tests/support/source_paths.h"

using namespace ember;

namespace {

TEST(GameShareWindow, GameOverShareCopiesTheTextAndKeepsAWatermarkedPicture) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "no display (make test runs these under xvfb-run)";
  const std::string dir = test::MakeTempDir("emberfall-e2e-share");
  std::ofstream(dir + "/prefs.json") << R"({"AlreadyPlay": 1})";  // no help at the start
  AppOptions o;
  o.headless = false;
  o.width = 960;
  o.height = 540;
  o.dataDir = dir;
  o.assetsDir = std::string(EMBERFALL_SOURCE_DIR) + "/assets";
  o.extra["stage"] = "1";
  o.language = "English";
  {
    App app(o);
    common::RegisterCommonModule(app);
    game::RegisterGameModule(app);
    app.Start();
    // A window runs on real time: a wait is bounded by frames and, should the display
    // be slow, by a minute of wall time.
    auto until = [&](const std::function<bool()>& done, int frames) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
      for (int i = 0; i < frames && !done() && std::chrono::steady_clock::now() < deadline; ++i)
        app.Frame();
      return done();
    };
    constexpr int kFrames = 60000;
    ASSERT_TRUE(until([] { return game::Game::scene == game::Game::PLAY; }, kFrames));
    SDL_SetClipboardText("");
    game::Game::ToGameOver();
    // The end of the game takes the screenshot at the end of the next frame; that frame
    // stays readable until the one after, so this is what the capture saw.
    ASSERT_TRUE(common::MIO::waterMark);
    const Texture2D& wm = *common::MIO::waterMark;
    Texture2D under(wm.width(), wm.height());
    ASSERT_FALSE(common::MIO::EndOfTakeScreenShot());
    app.Frame();
    ASSERT_TRUE(common::MIO::EndOfTakeScreenShot());
    under.ReadPixels(0, 0, wm.width(), wm.height());

    // The result screen opens and the screenshot flies in.
    Node* canvas = game::Game::Instance()->ResultCanvas.Get();
    ASSERT_TRUE(canvas);
    auto* menu = canvas->GetComponent<common::MyCanvas>();
    ASSERT_TRUE(menu);
    const bool shown = until([&] { return menu->mode == common::MyCanvas::MODE::INPUT; }, kFrames);
    ASSERT_TRUE(shown) << "scene " << game::Game::scene << " mode " << int(menu->mode)
                       << " frames " << app.FramesRun() << " quit " << Application::QuitRequested();
    ASSERT_TRUE(until([] { return Find("DispCapture") != nullptr; }, kFrames));
    app.Frame();
    Node* picture = Find("DispCapture");
    ASSERT_TRUE(picture);
    const glm::vec3 start = picture->localPosition();
    // It flies to the middle of the screen within its second.
    until([&] { return glm::length(glm::vec2(picture->localPosition())) < 1.0f; }, kFrames);
    const glm::vec3 end = picture->localPosition();
    EXPECT_GT(glm::length(end - start), 50.0f) << "the picture moved in";
    EXPECT_NEAR(end.x, 0.0f, 2.0f);  // arrived at the middle of the screen
    EXPECT_NEAR(end.y, 0.0f, 2.0f);
    EXPECT_NEAR(RectTransform(picture).sizeDelta().y, 0.25f * Screen::height, 1.0f);

    // "Share" on the result screen.
    Node* share = canvas->FindDescendant("Share");
    ASSERT_TRUE(share);
    auto* shareMenuButton = share->GetComponent<common::MyButton>();
    ASSERT_TRUE(shareMenuButton);
    ASSERT_TRUE(until([&] { return shareMenuButton->mode == common::MyButton::MODE::INPUT; },
                      kFrames)) << int(shareMenuButton->mode);
    Button* shareButton = share->GetComponent<Button>();
    ASSERT_TRUE(shareButton);
    shareButton->Press();
    for (int i = 0; i < 3; ++i) app.Frame();

    char* clip = SDL_GetClipboardText();
    const std::string text = clip ? clip : "";
    SDL_free(clip);
    EXPECT_EQ(text.rfind(common::Localize::GetText("AppTitle") + "\n", 0), 0u) << text;
    EXPECT_NE(text.find(common::MIO::GetShortUrl()), std::string::npos) << text;
    EXPECT_NE(text.find("points on stage 1"), std::string::npos) << text;

    // The picture in the data folder is the game's last frame with the watermark mixed
    // evenly into its lower-left corner.
    Texture2D png;
    ASSERT_TRUE(png.LoadImageFile(dir + "/screenshot.png"));
    EXPECT_EQ(png.width(), 960);
    EXPECT_EQ(png.height(), 540);
    int mixed = 0, total = 0;
    for (int y = 0; y < wm.height(); y += 3)
      for (int x = 0; x < wm.width(); x += 3) {
        const Color32 f = under.GetPixel32(x, y), m = wm.GetPixel32(x, y), p = png.GetPixel32(x, y);
        bool ok = true;
        for (int k = 0; k < 3; ++k) ok = ok && std::abs(int(p[k]) - (f[k] + m[k] + 1) / 2) <= 3;
        mixed += ok;
        ++total;
      }
    EXPECT_GT(mixed, total * 9 / 10) << mixed << " of " << total;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

// The UiDemo layout in a real window: the screenshot shows each language's glyphs and
// the button's pressed colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/app.h"
#include "engine/core/node_template.h"
#include "engine/input/input.h"
#include "engine/render/texture2d.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/test_app.h"
#include "tests/support/source_paths.h"

namespace ember::test {
namespace {

// Each test gets its own windowed App and temporary data folder. root_ is a plain pointer that the
// fixture never frees, so it must not be used once app_ is reset.
class UiDemoWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and the test body is not run, but TearDown still is, with app_
    // null.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      GTEST_SKIP() << "no display (make test runs these under xvfb-run)";
    dataDir_ = MakeTempDir("emberfall-ui-e2e");
    AppOptions options;
    options.headless = false;
    options.scene = "";
    options.width = 1280;
    options.height = 720;
    options.dataDir = dataDir_;
    options.assetsDir = std::string(EMBERFALL_SOURCE_DIR) + "/assets";
    app_ = std::make_unique<App>(options);
    app_->Start();
    root_ = Instantiate("Menu/UiDemo");
    ASSERT_NE(root_, nullptr);
    for (int i = 0; i < 3; ++i) app_->Frame();
  }
  void TearDown() override {
    // The App goes before the folder it was given for its data. The error code keeps a failed
    // removal from throwing.
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  // The finished frame, or none when it could not be saved.
  std::shared_ptr<Texture2D> Shot(const std::string& name) {
    const std::string file = dataDir_ + "/" + name + ".png";
    // Null covers both a failed save and a file that does not load, so callers assert the result
    // before reading pixels.
    if (!app_->SaveScreenshot(file)) return nullptr;
    auto tex = std::make_shared<Texture2D>();
    return tex->LoadImageFile(file) ? tex : nullptr;
  }

  Rect RectOf(const std::string& path) { return RectTransform(root_->FindChild(path)).WorldRect(); }

  // Bright pixels (glyphs are white on the dark background) inside a screen rect.
  static int BrightPixels(const Texture2D& shot, const Rect& r) {
    int n = 0;
    // Bounds truncate to whole pixels and the far edges are left out: {620, 420, 60, 60} covers x
    // 620 to 679 and y 420 to 479.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
        const Color32 c = shot.GetPixel32(x, y);
        // The mean is an integer division, so the channels must sum to at least 483: a sum of 482
        // gives 160 and does not count.
        n += (c.r + c.g + c.b) / 3 > 160 ? 1 : 0;
      }
    return n;
  }

  std::unique_ptr<App> app_;
  Node* root_ = nullptr;
  std::string dataDir_;
};

TEST_F(UiDemoWindowTest, EachLanguageShowsGlyphsAndTheButtonChangesColourWhilePressed) {
  auto shot = Shot("idle");
  ASSERT_TRUE(shot) << "the window could not save its frame";
  // Layout rects serve below as pixel positions in the shot, so its size must match the window's.
  ASSERT_EQ(shot->width(), 1280);
  ASSERT_EQ(shot->height(), 720);
  for (const char* text :
       {"Texts/TextEnglish", "Texts/TextJapanese", "Texts/TextChinese", "Texts/TextKorean"})
    EXPECT_GT(BrightPixels(*shot, RectOf(text)), 40) << text;
  // The background between the texts and the widgets stays dark.
  EXPECT_LT(BrightPixels(*shot, {620, 420, 60, 60}), 5);

  const Rect button = RectOf("Button");
  const glm::vec2 sample(button.x + 12, button.center().y);  // clear of the caption
  const Color32 normal = shot->GetPixel32(static_cast<int>(sample.x), static_cast<int>(sample.y));
  EXPECT_GT(normal.b, normal.r + 60) << "blue when idle";

  // The press lands on the centre while the colour is read near the left edge. MouseUp is posted
  // only after the shot, so the button is still held in it.
  Input::Post({InputEvent::Type::MouseDown, button.center(), 0, KeyCode::None, 0.0f});
  app_->Frame();
  app_->Frame();
  auto pressed = Shot("pressed");
  ASSERT_TRUE(pressed);
  const Color32 down = pressed->GetPixel32(static_cast<int>(sample.x), static_cast<int>(sample.y));
  EXPECT_GT(down.r, down.b + 60) << "red while pressed";

  Input::Post({InputEvent::Type::MouseUp, button.center(), 0, KeyCode::None, 0.0f});
  app_->Frame();
  app_->Frame();
  auto released = Shot("released");
  ASSERT_TRUE(released);
  const Color32 up = released->GetPixel32(static_cast<int>(sample.x), static_cast<int>(sample.y));
  EXPECT_GT(up.b, up.r + 60) << "blue again after the release";
}

}  // namespace
}  // namespace ember::test

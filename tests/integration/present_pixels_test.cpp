// What the player sees of a sign and of the screen fade, read back from real frames
// drawn off screen.
#include <gtest/gtest.h>

#include "common/system/mui.h"
#include "common/system/signboard.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "tests/unit/render/render_app.h"

namespace common {
namespace {

using namespace ember;

TEST(PresentPixelsTest, SignShowsOverTheSceneAndTheFadeCoversEverything) {
  test::DrawingApp app(false, "Demo", 640, 360);
  app.SkipFade();
  Scene& scene = app.app().scene();
  scene.CreateNode("CanvasGUI")->AddComponent<Canvas>();
  Node* n = scene.CreateNode("Sign");
  n->SetActive(false);
  RectTransform(n).MakeRect();
  n->AddComponent<RawImage>();
  auto* sign = n->AddComponent<Signboard>();
  n->SetActive(true);
  Resources::Add<Texture2D>("Texture/Signboard/Test/Red",
                            std::make_shared<Texture2D>(64, 32, Color32{230, 20, 20, 255}));
  sign->SetTexture("Test/Red");
  sign->Init(glm::vec3(0.25f, 0.75f, 0.0f));
  sign->SetScaleFitX(0.2f);
  sign->AddFadeIn(0.0f, 0.0f);
  app.Step(3);
  EXPECT_TRUE(test::Near(test::DrawingApp::Pixel(160, 270), {230, 20, 20, 255}))
      << "the sign at the upper left quarter point";
  EXPECT_FALSE(test::Near(test::DrawingApp::Pixel(480, 90), {230, 20, 20, 255}));

  MUI::LoadOverlayResources();
  ASSERT_NE(MUI::fadeTexture, nullptr) << "Texture/Fade/Fade";
  MUI::FadeOut(0.0f, {0, 0, 0, 1});
  scene.CreateNode("System")->AddComponent<MUI>();  // its GUI pass draws the fade
  app.Step(2);
  EXPECT_TRUE(test::Near(test::DrawingApp::Pixel(160, 270), {0, 0, 0, 255}));
  EXPECT_TRUE(test::Near(test::DrawingApp::Pixel(480, 90), {0, 0, 0, 255}));
}

}  // namespace
}  // namespace common

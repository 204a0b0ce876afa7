// What the player sees of a sign and of the screen fade, read back from real frames
// drawn off screen.
#include <gtest/gtest.h>

#include "common/system/mui.h"
#include "common/system/signboard.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "tests/unit/render/render_app.h"

namespace common {
namespace {

using namespace ember;

// The GUI canvas and a bare sign on it (the engine-only app has no templates of ours).
Signboard* MakeSign(Scene& scene) {
  scene.CreateNode("CanvasGUI")->AddComponent<Canvas>();
  Node* n = scene.CreateNode("Sign");
  n->SetActive(false);
  RectTransform(n).MakeRect();
  n->AddComponent<RawImage>();
  auto* sign = n->AddComponent<Signboard>();
  n->SetActive(true);
  return sign;
}

TEST(PresentPixelsTest, SignShowsOverTheSceneAndTheFadeCoversEverything) {
  test::DrawingApp app(false, "Demo", 640, 360);
  app.SkipFade();
  Scene& scene = app.app().scene();
  Signboard* sign = MakeSign(scene);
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

TEST(PresentPixelsTest, BalloonTailTapersFromTheBalloonToItsTarget) {
  test::DrawingApp app(false, "", 640, 360);
  Scene& scene = app.app().scene();
  Node* camNode = scene.CreateNode("Main Camera");
  camNode->SetPosition({0, 3.5f, -10});
  auto* cam = camNode->AddComponent<Camera>();
  cam->isMain = true;
  cam->orthographic = true;
  MUI::planeMode = MUI::XY;
  Node* target = scene.CreateNode("Target");
  target->SetPosition({-4, 0.5f, 0});
  Signboard* sign = MakeSign(scene);
  Resources::Add<Texture2D>("Texture/Signboard/Balloon/Help",
                            std::make_shared<Texture2D>(64, 16, Color32{230, 20, 20, 255}));
  MUI::BalloonSetup(sign, "Help", target, 0.0f);
  app.Step(60);
  // The tail runs from (0, 6) under the balloon to the target at (-4, 0.5); a
  // world unit is 36 px on this 640 x 360 screen, the screen centre at (0, 3.5).
  auto screen = [](float x, float y) { return glm::ivec2(320 + x * 36, 180 + (y - 3.5f) * 36); };
  glm::ivec2 mid = screen(-2.0f, 3.25f);
  EXPECT_TRUE(test::Near(test::DrawingApp::Pixel(mid.x, mid.y), {255, 255, 255, 255}))
      << "white half way along";
  glm::ivec2 beside = screen(0.0f, 3.25f);
  EXPECT_FALSE(test::Near(test::DrawingApp::Pixel(beside.x, beside.y), {255, 255, 255, 255}));
  glm::ivec2 top = screen(0.0f, 6.5f);
  EXPECT_TRUE(test::Near(test::DrawingApp::Pixel(top.x, top.y), {230, 20, 20, 255}))
      << "the balloon in the upper quarter";
}

}  // namespace
}  // namespace common

// The GL renderer drawing off screen: what reaches the pixels.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/component.h"
#include "engine/platform/screen.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "tests/unit/render/render_app.h"

using namespace ember;
using test::DrawingApp;
using test::Near;

namespace {

#define REQUIRE_GL()                                                      \
  if (!Graphics::IsDrawing()) GTEST_SKIP() << "no off-screen GL context here"

const Color32 kDemoClear = test::ToColor32({0.10f, 0.12f, 0.20f, 1.0f});
const Color32 kMarker = test::ToColor32({0.9f, 0.1f, 0.1f, 1.0f});

TEST(GlOffscreen, DemoShowsTheMarkerCubeOverTheClearColour) {
  DrawingApp app(false, "Demo");
  REQUIRE_GL();
  app.SkipFade();
  app.Step(3);
  glm::ivec2 marker = app.ScreenPointOf("Marker");
  EXPECT_TRUE(Near(DrawingApp::Pixel(marker.x, marker.y), kMarker));
  EXPECT_TRUE(Near(DrawingApp::Pixel(2, Screen::height - 3), kDemoClear));
  // The lit floor is neither background nor black.
  glm::ivec2 floor = app.ScreenPointOf("Floor");
  Color32 f = DrawingApp::Pixel(floor.x, floor.y - 20);
  EXPECT_FALSE(Near(f, kDemoClear, 10));
  EXPECT_GT(int(f.r) + f.g + f.b, 100);
}

TEST(GlOffscreen, DemoFadeDarkensToBlackAndBack) {
  DrawingApp app(false, "Demo");
  REQUIRE_GL();
  auto corner = [] { return DrawingApp::Pixel(2, Screen::height - 3); };
  app.Step(60);  // 1/60 s frames: 1 s, before the fade starts at 2 s
  EXPECT_TRUE(Near(corner(), kDemoClear));
  app.Step(90);  // 2.5 s: half way to black
  EXPECT_TRUE(Near(corner(), Color32(kDemoClear.r / 2, kDemoClear.g / 2, kDemoClear.b / 2, 255), 3));
  app.Step(30);  // 3 s: black over everything
  Color32 black = corner();
  EXPECT_LT(int(black.r) + black.g + black.b, 4);
  app.Step(60);  // 4 s: back again
  EXPECT_TRUE(Near(corner(), kDemoClear));
}

TEST(GlOffscreen, MaterialChangesShowOnlyOnTheirRenderer) {
  DrawingApp app(false, "Demo");
  REQUIRE_GL();
  app.SkipFade();
  auto* marker = app.app().scene().Find("Marker")->GetComponent<MeshRenderer>();
  marker->material()->color = {0, 0, 1, 1};
  app.Step(1);
  glm::ivec2 p = app.ScreenPointOf("Marker");
  EXPECT_TRUE(Near(DrawingApp::Pixel(p.x, p.y), Color32(0, 0, 255, 255)));
  marker->SetEnabled(false);
  app.Step(1);
  EXPECT_FALSE(Near(DrawingApp::Pixel(p.x, p.y), Color32(0, 0, 255, 255), 40));
}

// Fills the UI list as the UI module does: one red square, half of it clipped away.
class UiQuad : public Component {
  EMBER_COMPONENT(UiQuad)
 public:
  void LateUpdate() override {
    DrawLists::ui.SetClip(true, {100, 100, 50, 100});
    DrawLists::ui.AddRect(nullptr, {100, 100, 100, 100}, {0, 0, 1, 1}, {1, 0, 0, 1});
    DrawLists::ui.SetClip(false);
  }
};

TEST(GlOffscreen, UiListsDrawOverTheSceneAndRespectClipping) {
  DrawingApp app(false, "Demo");
  REQUIRE_GL();
  app.SkipFade();
  app.app().scene().CreateNode("UI")->AddComponent<UiQuad>();
  app.Step(2);
  EXPECT_TRUE(Near(DrawingApp::Pixel(120, 150), Color32(255, 0, 0, 255)));
  EXPECT_FALSE(Near(DrawingApp::Pixel(180, 150), Color32(255, 0, 0, 255), 60));
  EXPECT_TRUE(DrawLists::ui.commands.empty());
}

TEST(GlOffscreen, AdditiveParticlesBrightenWhatIsBehindThem) {
  DrawingApp app(false, "");
  REQUIRE_GL();
  Node* camNode = app.app().scene().CreateNode("Cam");
  camNode->SetPosition({0, 0, -5});
  auto* cam = camNode->AddComponent<Camera>();
  cam->clearColor = {0.2f, 0.2f, 0.2f, 1};
  auto* ps = app.app().scene().CreateNode("Fx")->AddComponent<ParticleSystem>();
  ps->Stop();
  ps->shape = ParticleShape::Point;
  ps->startSpeed = {0, 0};
  ps->startSize = {2, 2};
  ps->startLifetime = {10, 10};
  ps->additive = true;
  ps->startColor = {0.25f, 0, 0, 1};
  ps->Emit(2);
  app.Step(1);
  Color32 c = DrawingApp::Pixel(Screen::width / 2, Screen::height / 2);
  EXPECT_NEAR(c.r, 51 + 2 * 64, 4);
  EXPECT_NEAR(c.g, 51, 3);
}

TEST(GlOffscreen, ReadBackAndScreenshotFollowTheScreenSize) {
  DrawingApp app(false, "Demo", 320, 200);
  REQUIRE_GL();
  app.SkipFade();
  app.Step(1);
  Screen::SetSize(400, 240);
  app.Step(1);
  std::string file = app.dataDir() + "/shot.png";
  ASSERT_TRUE(app.app().SaveScreenshot(file));
  Texture2D shot;
  ASSERT_TRUE(shot.LoadImageFile(file));
  EXPECT_EQ(shot.width(), 400);
  EXPECT_EQ(shot.height(), 240);
  EXPECT_TRUE(Near(shot.GetPixel32(1, 238), kDemoClear));
  glm::ivec2 m = app.ScreenPointOf("Marker");
  EXPECT_TRUE(Near(shot.GetPixel32(m.x, m.y), kMarker));
  // Outside the frame reads black rather than failing.
  Texture2D edge(4, 1);
  edge.ReadPixels(398, 0, 4, 1);
  EXPECT_EQ(edge.GetPixel32(3, 0), Color32(0, 0, 0, 255));
}

TEST(GlOffscreen, HeadlessScreenshotIsAScreenSizedBlackFrame) {
  test::TestApp app(test::EngineOnly(200, 100));
  app.Step(1);
  std::string file = app.dataDir() + "/black.png";
  ASSERT_TRUE(app.app().SaveScreenshot(file));
  Texture2D shot;
  ASSERT_TRUE(shot.LoadImageFile(file));
  EXPECT_EQ(shot.width(), 200);
  EXPECT_EQ(shot.height(), 100);
  EXPECT_EQ(shot.GetPixel32(50, 50), Color32(0, 0, 0, 255));
}

}  // namespace

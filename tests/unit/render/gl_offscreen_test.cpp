// The GL renderer drawing off screen: what reaches the pixels.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/component.h"
#include "engine/platform/screen.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/gui.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture2d.h"
#include "tests/unit/render/render_app.h"

using namespace ember;
using test::DrawingApp;
using test::Near;

namespace {

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, which has
// to be the test body. It goes after the app is built, since only then is it known whether a
// renderer is drawing.
#define REQUIRE_GL() \
  if (!Graphics::IsDrawing()) GTEST_SKIP() << "no off-screen GL context here"

const Color32 kDemoClear = test::ToColor32({0.10f, 0.12f, 0.20f, 1.0f});
const Color32 kMarker = test::ToColor32({0.9f, 0.1f, 0.1f, 1.0f});

TEST(GlOffscreen, DemoShowsTheMarkerCubeOverTheClearColour) {
  DrawingApp app(false, "Demo");
  REQUIRE_GL();
  // Jumps past the demo's fade, whose overlay would darken the colours compared below.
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

// Opaque cubes are drawn without their far faces; a mirrored one (negative scale) turns
// its winding round and must still show its near face, not its inside or nothing.
TEST(GlOffscreen, CubesShowTheirNearFaceAtAnyScaleSign) {
  DrawingApp app(false, "Demo");
  REQUIRE_GL();
  app.SkipFade();
  Node* marker = app.app().scene().Find("Marker");
  // Lit, so the near face (towards the light) and the far one differ in brightness.
  marker->GetComponent<MeshRenderer>()->material()->shader = ShaderKind::Lit;
  app.Step(1);
  const glm::ivec2 p = app.ScreenPointOf("Marker");
  const Color32 nearFace = DrawingApp::Pixel(p.x, p.y);
  const glm::vec3 scale = marker->localScale();
  for (glm::vec3 sign :
       {glm::vec3(-1, 1, 1), glm::vec3(1, -1, 1), glm::vec3(1, 1, -1), glm::vec3(-1, -1, -1)}) {
    SCOPED_TRACE(fmt::format("scale sign {} {} {}", sign.x, sign.y, sign.z));
    marker->SetLocalScale(scale * sign);
    app.Step(1);
    EXPECT_TRUE(Near(DrawingApp::Pixel(p.x, p.y), nearFace));
  }
}

// At rest the opaque pass is drawn once and copied after. Every kind of change must show
// on the very next frame, and what is drawn over the copy is still hidden behind its
// meshes (the depth they left).
TEST(GlOffscreen, KeptOpaquePassShowsEveryChangeOnTheNextFrame) {
  DrawingApp app(false, "Demo");
  REQUIRE_GL();
  app.SkipFade();
  app.Step(40);  // the pass is kept after the first half second, once it stays the same
  if (Graphics::OpaqueCacheHits() == 0) GTEST_SKIP() << "this GL draws every frame whole";
  Scene& scene = app.app().scene();
  Node* markerNode = scene.Find("Marker");
  Material* marker = markerNode->GetComponent<MeshRenderer>()->material();
  const glm::ivec2 p = app.ScreenPointOf("Marker");
  const glm::vec3 home = markerNode->position();
  auto picture = std::make_shared<Texture2D>(4, 4, Color32(0, 255, 0, 255));

  // A half-clear blue pane just behind the marker: hidden by the cube while it stands there.
  auto glass = std::make_shared<Material>(ShaderKind::Transparent);
  glass->color = {0, 0, 1, 0.5f};
  auto pane = [&](float dz) {
    Node* n = scene.CreateNode("Pane");
    n->SetPosition(home + glm::vec3(0, 0, dz));
    auto* r = n->AddComponent<MeshRenderer>();
    r->mesh = MeshKind::Quad;
    r->SetSharedMaterial(glass);
  };
  pane(1.0f);
  struct Change {
    const char* what;
    std::function<void()> apply;
    Color32 expected;
  };
  const Change changes[] = {
      {"tint",
       [&] {
         marker->color = {0, 0, 1, 1};
       },
       Color32(0, 0, 255, 255)},
      {"new texture",
       [&] {
         marker->color = {1, 1, 1, 1};
         marker->mainTexture = picture;
       },
       Color32(0, 255, 0, 255)},
      {"texture's pixels",
       [&] {
         picture->SetPixels32(std::vector<Color32>(16, Color32(255, 255, 0, 255)));
         picture->Apply();
       },
       Color32(255, 255, 0, 255)},
      {"back where it was after moving away",
       [&] {
         markerNode->SetPosition(home + glm::vec3(50, 0, 0));
         app.Step(1);
         EXPECT_FALSE(Near(DrawingApp::Pixel(p.x, p.y), Color32(255, 255, 0, 255), 60));
         markerNode->SetPosition(home);
       },
       Color32(255, 255, 0, 255)},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    app.Step(1);
    EXPECT_TRUE(Near(DrawingApp::Pixel(p.x, p.y), c.expected));
    const long hits = Graphics::OpaqueCacheHits();
    app.Step(3);  // kept again, and still right
    EXPECT_GT(Graphics::OpaqueCacheHits(), hits);
    EXPECT_TRUE(Near(DrawingApp::Pixel(p.x, p.y), c.expected));
  }
  // One in front of the cube is drawn over the copy: yellow and blue half and half.
  pane(-1.0f);
  app.Step(3);
  EXPECT_TRUE(Near(DrawingApp::Pixel(p.x, p.y), Color32(128, 128, 128, 255), 8));
}

// A red square the test moves about, drawn by the GUI pass.
class MovingQuad : public Component {
  EMBER_COMPONENT(MovingQuad)
 public:
  void OnGUI() override {
    DrawLists::gui.AddRect(picture, {x, 280, 40, 40}, {0, 0, 1, 1}, {1, 1, 1, 1});
  }
  float x = -100;
  std::shared_ptr<Texture2D> picture = std::make_shared<Texture2D>(2, 2, Color32(255, 0, 0, 255));
};

// At rest only what changed is drawn again: what moves away leaves no trace, what moves
// in shows, and a frame where nothing changed stays as it was.
TEST(GlOffscreen, FramesAtRestDrawOnlyWhatChangedAndLeaveNoTrace) {
  DrawingApp app(false, "Demo");
  REQUIRE_GL();
  app.SkipFade();
  // Without the demo's fire and tail, whose boxes would be drawn again anyway.
  for (const char* busy : {"Fire", "Tail"}) app.app().scene().Find(busy)->SetActive(false);
  auto* quad = app.app().scene().CreateNode("UI")->AddComponent<MovingQuad>();
  app.Step(40);
  const long partial = Graphics::PartialFrames();
  if (partial == 0) GTEST_SKIP() << "this GL draws every frame whole";
  const Color32 red(255, 0, 0, 255);
  const Color32 atA = DrawingApp::Pixel(60, 300), atB = DrawingApp::Pixel(220, 300);
  ASSERT_FALSE(Near(atA, red, 60));
  ASSERT_FALSE(Near(atB, red, 60));
  struct Step {
    float x;
    Color32 a, b;
  };
  for (const Step& step : {Step{40, red, atB}, Step{200, atA, red}, Step{-100, atA, atB}}) {
    SCOPED_TRACE(fmt::format("square at x {}", step.x));
    quad->x = step.x;
    app.Step(1);
    EXPECT_TRUE(Near(DrawingApp::Pixel(60, 300), step.a));
    EXPECT_TRUE(Near(DrawingApp::Pixel(220, 300), step.b));
    app.Step(3);  // unchanged since
    EXPECT_TRUE(Near(DrawingApp::Pixel(60, 300), step.a));
    EXPECT_TRUE(Near(DrawingApp::Pixel(220, 300), step.b));
  }
  // Where it stands, its picture changes in place (a text written again): the same
  // quad, a new version of the same texture.
  quad->x = 40;
  app.Step(3);
  quad->picture->SetPixels32(std::vector<Color32>(4, Color32(0, 255, 0, 255)));
  quad->picture->Apply();
  app.Step(1);
  EXPECT_TRUE(Near(DrawingApp::Pixel(60, 300), Color32(0, 255, 0, 255)));
  // The same for what is drawn over the kept pass: a half-clear pane in front of the
  // marker, then gone aside.
  const glm::ivec2 p = app.ScreenPointOf("Marker");
  const Color32 marker = DrawingApp::Pixel(p.x, p.y);
  auto glass = std::make_shared<Material>(ShaderKind::Transparent);
  glass->color = {0, 0, 1, 0.5f};
  Node* pane = app.app().scene().CreateNode("Pane");
  pane->SetPosition(app.app().scene().Find("Marker")->position() + glm::vec3(0, 0, -1));
  auto* r = pane->AddComponent<MeshRenderer>();
  r->mesh = MeshKind::Quad;
  r->SetSharedMaterial(glass);
  app.Step(3);
  EXPECT_FALSE(Near(DrawingApp::Pixel(p.x, p.y), marker, 40));
  pane->SetPosition(pane->position() + glm::vec3(50, 0, 0));
  app.Step(1);
  EXPECT_TRUE(Near(DrawingApp::Pixel(p.x, p.y), marker));
  EXPECT_GT(Graphics::PartialFrames(), partial);
}

// A clamped picture whose sides are powers of two is stored a texel longer (see
// GlRenderer::Bind): inside its edges it must sample as the same picture stored as it is
// (repeated, which is never lengthened), in the 2D pass and on a mesh.
TEST(GlOffscreen, PicturesWithPowerOfTwoSidesSampleAsStoredUnchanged) {
  DrawingApp app(false, "Demo");
  REQUIRE_GL();
  app.SkipFade();
  auto redBlue = std::make_shared<Texture2D>(2, 1);
  redBlue->SetPixels32({Color32(255, 0, 0, 255), Color32(0, 0, 255, 255)});
  redBlue->Apply();
  auto* quad = app.app().scene().CreateNode("UI")->AddComponent<MovingQuad>();
  quad->picture = redBlue;
  quad->x = 40;
  auto* marker = app.app().scene().Find("Marker")->GetComponent<MeshRenderer>()->material();
  marker->color = {1, 1, 1, 1};
  marker->mainTexture = redBlue;
  const glm::ivec2 p = app.ScreenPointOf("Marker");
  auto sample = [&](WrapMode wrap) {
    redBlue->wrapMode = wrap;
    app.Step(2);
    std::vector<Color32> at;
    for (int x : {50, 55, 60, 65, 69}) at.push_back(DrawingApp::Pixel(x, 300));  // inside
    for (int dx : {-6, 0, 6}) at.push_back(DrawingApp::Pixel(p.x + dx, p.y));
    return at;
  };
  // Within half a texel of an edge a repeated picture blends in the other side: left out.
  const std::vector<Color32> stored = sample(WrapMode::Repeat), longer = sample(WrapMode::Clamp);
  EXPECT_TRUE(Near(stored[0], Color32(255, 0, 0, 255), 10));  // the quad is there
  for (size_t i = 0; i < stored.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Near(longer[i], stored[i], 3));
  }
  // At the edges the clamped one shows its own edge texels, as clamping does.
  EXPECT_TRUE(Near(DrawingApp::Pixel(40, 300), Color32(255, 0, 0, 255), 6));
  EXPECT_TRUE(Near(DrawingApp::Pixel(79, 300), Color32(0, 0, 255, 255), 6));
}

// A quad over the screen (a fade at its darkest) and a small square drawn after it.
class Cover : public Component {
  EMBER_COMPONENT(Cover)
 public:
  void OnGUI() override {
    if (!on) return;
    DrawLists::gui.AddRect(picture, {-1, -1, Screen::width + 2.0f - shortBy, Screen::height + 2.0f},
                           {0, 0, 1, 1}, colour);
    DrawLists::gui.AddRect(nullptr, {10, 10, 20, 20}, {0, 0, 1, 1}, {1, 0, 0, 1});
  }
  bool on = false;
  float shortBy = 0;
  std::shared_ptr<Texture2D> picture;
  glm::vec4 colour{0, 1, 0, 1};
};

// Under an opaque quad over the whole screen nothing needs drawing but the quad and what
// comes after it; what lies under a quad that lets anything through is drawn as always,
// and the frame after a cover shows the scene as it is now.
TEST(GlOffscreen, AnOpaqueCoverHidesTheSceneAndTheFrameAfterShowsItWhole) {
  DrawingApp app(false, "Demo");
  REQUIRE_GL();
  app.SkipFade();
  auto* cover = app.app().scene().CreateNode("UI")->AddComponent<Cover>();
  app.Step(40);
  const long covered = Graphics::CoveredFrames();
  if (Graphics::PartialFrames() == 0) GTEST_SKIP() << "this GL draws every frame whole";
  Node* markerNode = app.app().scene().Find("Marker");
  const glm::ivec2 p = app.ScreenPointOf("Marker");
  const Color32 marker = DrawingApp::Pixel(p.x, p.y);
  const Color32 green(0, 255, 0, 255), red(255, 0, 0, 255);
  auto opaquePicture = std::make_shared<Texture2D>(2, 2, Color32(0, 255, 0, 255));
  auto holedPicture = std::make_shared<Texture2D>(2, 2, Color32(0, 255, 0, 255));
  holedPicture->SetPixel(1, 1, {0, 1, 0, 0.5f});
  holedPicture->Apply();
  struct Case {
    const char* what;
    std::shared_ptr<Texture2D> picture;
    float alpha, shortBy;
    bool covers;
  };
  const Case cases[] = {
      {"plain colour", nullptr, 1.0f, 0, true},
      {"opaque picture", opaquePicture, 1.0f, 0, true},
      {"less than half a level through", nullptr, 0.999f, 0, true},
      {"nearly opaque colour", nullptr, 0.98f, 0, false},
      {"picture with a clear pixel", holedPicture, 1.0f, 0, false},
      {"a column short of the right edge", nullptr, 1.0f, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const long before = Graphics::CoveredFrames();
    cover->on = true;
    cover->picture = c.picture;
    cover->colour = {0, 1, 0, c.alpha};
    cover->shortBy = c.shortBy;
    app.Step(3);
    EXPECT_EQ(Graphics::CoveredFrames() > before, c.covers);
    if (c.covers) {
      EXPECT_TRUE(Near(DrawingApp::Pixel(p.x, p.y), green));
      // Covered frames are drawn still: the cover's next shade shows.
      cover->colour = {1, 0.5f, 1, 1};
      app.Step(1);
      EXPECT_TRUE(Near(DrawingApp::Pixel(p.x, p.y),
                       c.picture ? Color32(0, 128, 0, 255) : Color32(255, 128, 255, 255)));
    }
    EXPECT_TRUE(Near(DrawingApp::Pixel(20, 20), red));  // drawn after the cover
    if (c.shortBy > 0) {
      EXPECT_FALSE(Near(DrawingApp::Pixel(Screen::width - 1, p.y), green, 60));
    }
    // Gone: the scene whole again, moved while it was hidden and back.
    markerNode->SetPosition(markerNode->position() + glm::vec3(50, 0, 0));
    app.Step(1);
    cover->on = false;
    markerNode->SetPosition(markerNode->position() - glm::vec3(50, 0, 0));
    app.Step(1);
    EXPECT_TRUE(Near(DrawingApp::Pixel(p.x, p.y), marker));
    EXPECT_FALSE(Near(DrawingApp::Pixel(20, 20), red, 60));
    app.Step(3);
    EXPECT_TRUE(Near(DrawingApp::Pixel(p.x, p.y), marker));
  }
  EXPECT_GT(Graphics::CoveredFrames(), covered);
}

TEST(GlOffscreen, DemoFadeDarkensToBlackAndBack) {
  DrawingApp app(false, "Demo");
  REQUIRE_GL();
  auto corner = [] { return DrawingApp::Pixel(2, Screen::height - 3); };
  // Steps add up: 60, 150, 180 and 240 frames give 1, 2.5, 3 and 4 s. An extra step anywhere moves
  // each later check to another point of the fade.
  app.Step(60);  // 1/60 s frames: 1 s, before the fade starts at 2 s
  EXPECT_TRUE(Near(corner(), kDemoClear));
  app.Step(90);  // 2.5 s: half way to black
  EXPECT_TRUE(
      Near(corner(), Color32(kDemoClear.r / 2, kDemoClear.g / 2, kDemoClear.b / 2, 255), 3));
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
  // The colour is changed through the renderer's own material. Pure blue then reads back unshaded,
  // so the marker's pixel can be compared exactly.
  marker->material()->color = {0, 0, 1, 1};
  app.Step(1);
  glm::ivec2 p = app.ScreenPointOf("Marker");
  EXPECT_TRUE(Near(DrawingApp::Pixel(p.x, p.y), Color32(0, 0, 255, 255)));
  marker->SetEnabled(false);
  app.Step(1);
  // In a negative check a wide tolerance is the stricter one: the pixel has to be clearly
  // different from blue, not just slightly off.
  EXPECT_FALSE(Near(DrawingApp::Pixel(p.x, p.y), Color32(0, 0, 255, 255), 40));
}

// 2D lists (the UI module's and the GUI pass's take the same path): one red square,
// half of it clipped away.
class ClippedQuad : public Component {
  EMBER_COMPONENT(ClippedQuad)
 public:
  void OnGUI() override {
    // The clip covers x 100 to 150 while the quad runs from 100 to 200, so its right half is cut.
    DrawLists::gui.SetClip(true, {100, 100, 50, 100});
    DrawLists::gui.AddRect(nullptr, {100, 100, 100, 100}, {0, 0, 1, 1}, {1, 0, 0, 1});
    // The clip is state of the shared list; left on, it would also cut whatever other components
    // add after this one.
    DrawLists::gui.SetClip(false);
  }
};

TEST(GlOffscreen, TwoDListsDrawOverTheSceneAndRespectClipping) {
  DrawingApp app(false, "Demo");
  REQUIRE_GL();
  app.SkipFade();
  app.app().scene().CreateNode("UI")->AddComponent<ClippedQuad>();
  app.Step(2);
  EXPECT_TRUE(Near(DrawingApp::Pixel(120, 150), Color32(255, 0, 0, 255)));
  // x 180 lies inside the quad but outside the clip, so the scene must show through.
  EXPECT_FALSE(Near(DrawingApp::Pixel(180, 150), Color32(255, 0, 0, 255), 60));
  // The renderer empties the list after drawing it; otherwise quads would pile up from frame to
  // frame.
  EXPECT_TRUE(DrawLists::gui.commands.empty());
}

// More textures than one batch can hold, interleaved with plain quads: each quad must
// still show its own picture.
class ManyTextures : public Component {
  EMBER_COMPONENT(ManyTextures)
 public:
  void OnGUI() override {
    // Each round adds a textured and a plain quad, so a batch has to handle the change between the
    // two as well as running out of texture places. Columns are 30 pixels apart and quads 20 wide,
    // which leaves a gap between neighbours.
    for (size_t i = 0; i < textures.size(); ++i) {
      float x = 10.0f + 30.0f * static_cast<float>(i);
      DrawLists::gui.AddRect(textures[i], {x, 10, 20, 20}, {0, 0, 1, 1}, glm::vec4(1.0f));
      DrawLists::gui.AddRect(nullptr, {x, 40, 20, 20}, {0, 0, 1, 1}, {0, 1, 0, 1});
    }
  }
  std::vector<std::shared_ptr<Texture2D>> textures;
};

TEST(GlOffscreen, UiQuadsKeepTheirTexturesAcrossBatches) {
  DrawingApp app(false, "");
  REQUIRE_GL();
  auto* many = app.app().scene().CreateNode("UI")->AddComponent<ManyTextures>();
  // Red rises by 20 for each texture, ten times the tolerance used below, so a quad showing its
  // neighbour's picture is noticed. The last value, 220, still fits in a byte.
  for (int i = 0; i < 12; ++i)
    many->textures.push_back(
        std::make_shared<Texture2D>(2, 2, Color32(static_cast<uint8_t>(20 * i), 0, 200, 255)));
  app.Step(1);
  for (int i = 0; i < 12; ++i) {
    // The middle of column i: quads start at 10 + 30i and are 20 wide. Heights 20 and 50 are the
    // middles of the textured and the plain row.
    int x = 20 + 30 * i;
    EXPECT_TRUE(Near(DrawingApp::Pixel(x, 20), Color32(20 * i, 0, 200, 255), 2)) << "quad " << i;
    EXPECT_TRUE(Near(DrawingApp::Pixel(x, 50), Color32(0, 255, 0, 255), 2)) << "plain " << i;
  }
}

class WhiteLabel : public Component {
  EMBER_COMPONENT(WhiteLabel)
 public:
  void OnGUI() override { GUI::Label({20, 20, 300, 60}, "Emberfall", "big"); }
};

TEST(GlOffscreen, LabelsShowTheTextLayersPicture) {
  DrawingApp app(false, "");
  REQUIRE_GL();
  if (!GUI::textRasterizer()) GTEST_SKIP() << "no text layer installed";
  GUIStyle big;
  big.fontSize = 40;
  big.textColor = {1, 1, 1, 1};
  GUI::SetStyle("big", big);
  app.app().scene().CreateNode("Label")->AddComponent<WhiteLabel>();
  app.Step(1);
  // GUI rect (20, 20, 300, 60) is screen y 280..340 on a 360 high screen.
  Texture2D area(300, 60);
  area.ReadPixels(20, Screen::height - 80, 300, 60);
  int bright = 0;
  // Each comparison chain gives 0 or 1, so the sum counts pixels that are bright in all three
  // channels. Edge pixels blended with the black background may fall below 200 and are not needed.
  for (const Color32& c : area.GetPixels32()) bright += c.r > 200 && c.g > 200 && c.b > 200;
  EXPECT_GT(bright, 200) << "white glyph pixels over the black screen";
  // An area well away from the label, to show that the text does not spill over the screen.
  Texture2D outside(50, 50);
  outside.ReadPixels(400, 100, 50, 50);
  EXPECT_EQ(outside.GetPixel32(25, 25), Color32(0, 0, 0, 255));
}

TEST(GlOffscreen, AdditiveParticlesBrightenWhatIsBehindThem) {
  DrawingApp app(false, "");
  REQUIRE_GL();
  Node* camNode = app.app().scene().CreateNode("Cam");
  camNode->SetPosition({0, 0, -5});
  auto* cam = camNode->AddComponent<Camera>();
  cam->clearColor = {0.2f, 0.2f, 0.2f, 1};
  auto* ps = app.app().scene().CreateNode("Fx")->AddComponent<ParticleSystem>();
  // Stops the system's own emission, so the two particles emitted below are the only ones. Point
  // shape, zero speed and a long life keep both in the same spot at the centre for the frame that
  // is read.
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
  // The background is 0.2 x 255 = 51 and each particle adds 0.25 x 255, about 64, which gives 179.
  // Ordinary blending would replace the background instead of adding to it. Green gets nothing and
  // stays at 51.
  EXPECT_NEAR(c.r, 51 + 2 * 64, 4);
  EXPECT_NEAR(c.g, 51, 3);
}

TEST(GlOffscreen, ReadBackAndScreenshotFollowTheScreenSize) {
  DrawingApp app(false, "Demo", 320, 200);
  REQUIRE_GL();
  app.SkipFade();
  app.Step(1);
  // The size changes after a frame was drawn at 320 x 200, so the off-screen target has to be
  // resized before the next one.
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
  // Columns 398 to 401 are asked for and the frame ends at 399, so the last two pixels of the
  // strip lie outside.
  edge.ReadPixels(398, 0, 4, 1);
  EXPECT_EQ(edge.GetPixel32(3, 0), Color32(0, 0, 0, 255));
}

// Without a drawing renderer there are no pixels to read, yet the call succeeds and writes an
// opaque black image of the screen's size. This test needs no GL context and is not skipped.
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

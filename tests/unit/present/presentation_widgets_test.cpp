// Sprite animation components, gauge, gradients, AutoDestruct and pinch.
#include <climits>
#include <gtest/gtest.h>

#include "common/system/auto_destruct.h"
#include "common/system/my_raw_anime.h"
#include "common/system/my_sprite.h"
#include "common/ui/gradient.h"
#include "common/ui/gradient_side.h"
#include "common/ui/my_gauge.h"
#include "common/ui/my_pinch.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/vertex_helper.h"
#include "tests/unit/present/present_fixture.h"

namespace common::test {
namespace {

using namespace ember;

class WidgetTest : public PresentTest {};

TEST_F(WidgetTest, SpriteShowsTheCellOnItsMaterial) {
  Node* n = app.scene().CreateNode("Survivor");
  n->AddComponent<MeshRenderer>();
  auto* s = n->AddComponent<MySprite>();
  s->setTableByGrid(4, 1);
  s->setPatternPingpong(3, 0.5f);
  s->Play();
  // At 0.5 s an entry, 1.1 s falls in entry 2, which is cell 2. With four columns its offset is 2
  // · 0.25 = 0.5.
  Seconds(1.1f);  // third entry of 0, 1, 2, 1
  Material* m = n->GetComponent<MeshRenderer>()->material();
  EXPECT_EQ(m->mainTextureOffset, glm::vec2(0.5f, 0.0f));
  EXPECT_EQ(m->mainTextureScale, glm::vec2(0.25f, 1.0f));
  s->Stop();
  Seconds(1.0f);
  EXPECT_EQ(m->mainTextureOffset, glm::vec2(0.5f, 0.0f)) << "Stop keeps the frame";
}

TEST_F(WidgetTest, RawAnimeUsesAQuarterCellWhateverTheGrid) {
  Node* n = app.scene().CreateNode("Face", Find("CanvasGUI"));
  auto* raw = n->AddComponent<RawImage>();
  auto* a = n->AddComponent<MyRawAnime>();
  a->setTableByGrid(2, 2);
  a->setPattern(4, 0.25f);
  a->Play();
  // 0.8 / 0.25 = 3.2, so entry 3 is showing.
  Seconds(0.8f);  // entry 3: the lower right cell
  // The offset follows the 2 by 2 grid, but the size stays a quarter wide and full height.
  EXPECT_EQ(raw->uvRect, glm::vec4(0.5f, 0.0f, 0.25f, 1.0f));
}

class GaugeTest : public PresentTest {
 protected:
  // The gauge is activated last, when the bars and the text it drives by name already exist.
  MyGauge* Make() {
    Node* g = app.scene().CreateNode("Gauge", Find("CanvasGUI"));
    g->SetActive(false);
    for (const char* name : {"ImageValue", "ImageAnime"}) {
      auto* img = app.scene().CreateNode(name, g)->AddComponent<Image>();
      // An image shows its fill amount only in the Filled type.
      img->type = Image::Type::Filled;
    }
    Node* frame = app.scene().CreateNode("Frame", g);
    app.scene().CreateNode("Text", frame)->AddComponent<Text>();
    auto* gauge = g->AddComponent<MyGauge>();
    g->SetActive(true);
    return gauge;
  }
  static Image* Img(MyGauge* g, const char* name) {
    return g->node()->FindChild(name)->GetComponent<Image>();
  }
};

TEST_F(GaugeTest, ChangeAboveMaxShowsMaxAndTheAnimatedBarFollowsLate) {
  MyGauge* g = Make();
  g->unit = "pt";
  g->Setup(20, 100);
  // Setup places both bars at once; only later changes are animated.
  EXPECT_FLOAT_EQ(Img(g, "ImageAnime")->fillAmount, 0.2f);
  EXPECT_EQ(g->node()->FindDescendant("Text")->GetComponent<Text>()->text, "20 pt");
  g->Change(150);
  EXPECT_EQ(g->value, 100);
  EXPECT_EQ(Img(g, "ImageValue")->fillAmount, 1.0f) << "at once";
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Img(g, "ImageAnime")->fillAmount, 0.2f) << "waits half a second";
  Seconds(0.55f);
  // The delay of 0.5 s is over and slightly more than half of the one-second run has passed: 0.2 +
  // 0.8 · 0.53 is about 0.62.
  EXPECT_NEAR(Img(g, "ImageAnime")->fillAmount, 0.62f, 0.04f);
  Seconds(0.55f);
  EXPECT_EQ(Img(g, "ImageAnime")->fillAmount, 1.0f);
  // A start count of −1 marks that no animation is running.
  EXPECT_EQ(g->countStart, -1.0f) << "idle again";
  g->Damage(-30);
  // A negative amount lowers the value, here from 100 to 70; the next call would pass zero and is
  // held there.
  EXPECT_EQ(g->value, 70);
  g->Damage(-500);
  EXPECT_EQ(g->value, 0);
}

TEST_F(GaugeTest, SlowAnimationStillArrives) {
  MyGauge* g = Make();
  g->animationTime = 2.0f;
  g->Setup(0, 10);
  g->Change(10);
  // The wait, half of the 2 s run and a small margin; the extra 0.1 s adds 0.05 to the fill, which
  // the tolerance covers.
  Seconds(0.5f + 1.0f + 0.1f);
  EXPECT_NEAR(Img(g, "ImageAnime")->fillAmount, 0.5f, 0.05f);
  Seconds(1.0f);
  EXPECT_EQ(Img(g, "ImageAnime")->fillAmount, 1.0f);
}

TEST_F(GaugeTest, NumberFormats) {
  MyGauge* g = Make();
  struct Case {
    const char* format;
    int value;
    const char* shown;
  };
  // Padding counts digits without the sign, so −7 becomes -007. INT_MIN has no positive
  // counterpart in an int, so the formatter can't simply negate it. An unknown format falls back
  // to the plain number.
  for (Case c : {Case{"", 42, "42"}, Case{"000", 7, "007"}, Case{"N0", 1234567, "1,234,567"},
                 Case{"N0", 999, "999"}, Case{"N0", -1234, "-1,234"}, Case{"000", -7, "-007"},
                 Case{"N0", INT_MIN, "-2,147,483,648"}, Case{"?x", 5, "5"}}) {
    g->format = c.format;
    g->max = 10000000;
    // Written directly, since Change and Damage keep the value between zero and the maximum and
    // negative numbers would never reach the formatter.
    g->value = c.value;
    EXPECT_EQ(g->FormatValue(), c.shown) << c.format;
  }
}

TEST(GradientTest, EightBitArithmeticTruncates) {
  EXPECT_EQ(Gradient::Lerp8({0, 0, 0, 255}, {255, 255, 255, 255}, 0.5f),
            Color32(127, 127, 127, 255));
  EXPECT_EQ(Gradient::Lerp8({255, 0, 10, 255}, {0, 255, 10, 0}, 0.5f), Color32(127, 127, 10, 127));
  VertexHelper vh;
  // The two rectangles share one gradient that runs over the whole mesh, from y = −10 to 10. The
  // small one therefore starts at the middle colour, not at the bottom colour.
  vh.AddRect({0, -10, 20, 20}, {0, 0, 1, 1}, {255, 255, 255, 255});
  vh.AddRect({0, 0, 20, 5}, {0, 0, 1, 1}, {255, 255, 255, 255});
  Gradient g;
  g.topColor = {1, 0, 0, 1};
  g.bottomColor = {0, 0, 1, 1};
  g.ModifyMesh(vh);
  auto& v = vh.vertices();
  EXPECT_EQ(v[0].color, Color32(0, 0, 255, 255)) << "bottom edge";
  EXPECT_EQ(v[2].color, Color32(255, 0, 0, 255)) << "top edge";
  EXPECT_EQ(v[4].color, Color32(127, 0, 127, 255)) << "half way up: 127.5 truncated";
  // (5 + 10) / 20 = 0.75, so red is 191.25 and blue 63.75, both cut to whole numbers.
  EXPECT_EQ(v[6].color, Color32(191, 0, 63, 255)) << "y = 5: three quarters up";
}

TEST(GradientTest, SideGradientPutsRightColourOnTheLeftEdge) {
  VertexHelper vh;
  vh.AddRect({-10, 0, 20, 10}, {0, 0, 1, 1}, {255, 255, 255, 255});
  GradientSide g;
  g.leftColor = {1, 1, 1, 1};
  g.rightColor = {0, 0, 0, 1};
  g.ModifyMesh(vh);
  // The colour names are reversed against the mesh: the smallest x takes rightColor and the
  // largest takes leftColor.
  EXPECT_EQ(vh.vertices()[0].color, Color32(0, 0, 0, 255)) << "left edge";
  EXPECT_EQ(vh.vertices()[1].color, Color32(255, 255, 255, 255)) << "right edge";
  VertexHelper empty;
  g.ModifyMesh(empty);  // no vertices: nothing to do
}

TEST_F(WidgetTest, AutoDestructRemovesAFinishedEffect) {
  Node* n = app.scene().CreateNode("Burst");
  auto* ps = n->AddComponent<ParticleSystem>();
  // A looping system never finishes, so it would never be removed.
  ps->looping = false;
  ps->duration = 0.2f;
  ps->startLifetime = {0.2f, 0.2f};
  n->AddComponent<AutoDestruct>();
  ps->Play();
  app.Step(2);
  EXPECT_NE(Find("Burst"), nullptr);
  // Emission and particle life add up to at most 0.4 s, well within this second.
  Seconds(1.0f);
  EXPECT_EQ(Find("Burst"), nullptr);
}

TEST_F(WidgetTest, PinchScalesWithTheFingerDistanceWithinItsLimits) {
  auto* p = app.scene().CreateNode("Zoom")->AddComponent<MyPinch>();
  // Posts a raw touch event; the finger index travels in the button field. Nothing is handled
  // until the next step.
  auto post = [](InputEvent::Type type, int finger, glm::vec2 at) {
    InputEvent e;
    e.type = type;
    e.button = finger;
    e.position = at;
    Input::Post(e);
  };
  app.Step(1);
  post(InputEvent::Type::TouchDown, 0, {500, 300});
  app.Step(1);
  EXPECT_FALSE(p->IsPinch);
  post(InputEvent::Type::TouchDown, 1, {600, 300});
  app.Step(1);
  EXPECT_TRUE(p->IsPinch);
  // The distance when the second finger lands is the reference for the scale.
  EXPECT_EQ(p->backDist, 100.0f);
  struct Case {
    float dist, scale;
  };
  // Against the reference of 100, 200 gives 2 and 150 gives 1.5. 300 would give 3 and is held at
  // 2; 50 would give 0.5 and is held at 1.
  for (Case c : {Case{200, 2.0f}, Case{150, 1.5f}, Case{300, 2.0f}, Case{50, 1.0f}}) {
    // Both fingers move by half of the change. For 200 they are at 450 and 650.
    post(InputEvent::Type::TouchMove, 0, {500 - (c.dist - 100) / 2, 300});
    post(InputEvent::Type::TouchMove, 1, {600 + (c.dist - 100) / 2, 300});
    app.Step(1);
    EXPECT_FLOAT_EQ(p->scale, c.scale) << c.dist;
  }
  post(InputEvent::Type::TouchUp, 1, {600, 300});
  app.Step(2);
  EXPECT_FALSE(p->IsPinch);
}

}  // namespace
}  // namespace common::test

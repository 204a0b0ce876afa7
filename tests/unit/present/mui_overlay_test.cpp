// Full-screen fade and flash, telop, toasts and balloons.
#include <gtest/gtest.h>

#include <vector>

#include "common/system/localize.h"
#include "common/ui/my_toast.h"
#include "engine/render/draw_list.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "tests/unit/present/present_fixture.h"

namespace common::test {
namespace {

using namespace ember;

// Runs GUI passes of 1/60 s of game time and records the alpha drawn by the last
// overlay of each pass (-1 when nothing was drawn).
struct Passes {
  // Grows over successive Run calls, one entry per pass, so Max can look back over a whole flash.
  std::vector<float> alpha;
  // Game time is set by writing Time::deltaTime directly, so overlays advance without stepping the
  // scene. The list is cleared before each pass; otherwise quads of an earlier pass would remain
  // and -1 could not appear.
  void Run(int n, float dt = 1.0f / 60.0f) {
    for (int k = 0; k < n; ++k) {
      Time::deltaTime = dt;
      DrawLists::gui.Clear();
      MUI::DrawOverlays();
      auto& v = DrawLists::gui.vertices;
      alpha.push_back(v.empty() ? -1.0f : v.back().color.a);
    }
  }
  // Needs at least one pass to have run, since back() on an empty vector is undefined.
  float Last() const { return alpha.back(); }
  // Gives -1 when from is at or past the end, the same value as for passes that drew nothing.
  float Max(size_t from = 0) const {
    float m = -1.0f;
    for (size_t i = from; i < alpha.size(); ++i) m = std::max(m, alpha[i]);
    return m;
  }
};

class MuiOverlayTest : public PresentTest {};

TEST_F(MuiOverlayTest, FadeOutStaysCoveredUntilTheNextFadeIn) {
  Passes p;
  MUI::FadeOut(1.0f, {0, 0, 0, 1});
  p.Run(30);
  EXPECT_NEAR(p.Last(), 0.5f, 0.02f);
  p.Run(600);
  EXPECT_EQ(p.Last(), 1.0f) << "black, and staying black";
  EXPECT_TRUE(MUI::IsFade);
  // The fade lasts 180 passes. After 1 + 178 it must still be on, and after two more, 181 in all,
  // it must be over; the pass of slack on either side absorbs rounding in the summed time.
  MUI::FadeIn(3.0f, {1, 1, 1, 1});
  p.Run(1);
  EXPECT_GT(p.Last(), 0.99f) << "starts from full white";
  EXPECT_EQ(DrawLists::gui.vertices.back().color.r, 1.0f);
  p.Run(178);
  EXPECT_TRUE(MUI::IsFade);
  p.Run(2);
  EXPECT_FALSE(MUI::IsFade) << "clear after 3 s";
  EXPECT_LE(p.Last(), 1e-4f);
  p.Run(1);
  EXPECT_EQ(p.Last(), -1.0f) << "nothing drawn once clear";
}

TEST_F(MuiOverlayTest, SlowFadeStaysAlmostCoveredAndTheNextFadeReplacesIt) {
  Passes p;
  // 7200 passes are 120 s out of 1000, so the alpha is still about 0.88 when the next fade takes
  // over.
  MUI::FadeIn(1000.0f, {1, 1, 1, 1});
  p.Run(60 * 120);
  EXPECT_GT(p.Last(), 0.85f);
  MUI::FadeOut(0.0f, {0, 0, 0, 1});
  p.Run(1);
  EXPECT_EQ(p.Last(), 1.0f) << "a zero-second fade covers at once";
}

TEST_F(MuiOverlayTest, FlashStopGivesOneCycleAndTurnsCountCycles) {
  struct Case {
    float speed;
    int turn;
    bool stop;
    float seconds;  // how long it shows
  };
  // A cycle lasts 2 / speed seconds: 2 s at speed 1 and 1 s at speed 2, so three turns at speed 2
  // show for 3 s.
  const Case cases[] = {
      {1.0f, -1, true, 2.0f},  // the game-over flash: one pulse
      {2.0f, 3, false, 3.0f},  // three pulses of a second
      {2.0f, 1, false, 1.0f},
      {2.0f, 0, false, 1.0f},  // turn 0 also gives one
  };
  for (const Case& c : cases) {
    MUI::FlashStart(c.speed, {1, 0, 0, 1}, c.turn);
    // FlashStop doesn't cut the flash off but lets the running cycle finish, so an endless flash
    // stopped at once still shows one whole pulse.
    if (c.stop) MUI::FlashStop();
    Passes p;
    // Adding 0.5 rounds to the nearest frame before the cast truncates. The flash must still be on
    // two passes before its end and off one pass after it.
    int frames = static_cast<int>(c.seconds * 60.0f + 0.5f);
    p.Run(frames - 2);
    EXPECT_TRUE(MUI::IsFlash) << c.turn;
    EXPECT_GT(p.Max(), 0.98f) << "up to full alpha";
    p.Run(3);
    EXPECT_FALSE(MUI::IsFlash) << "speed " << c.speed << " turn " << c.turn;
    p.Run(1);
    EXPECT_EQ(p.Last(), -1.0f);
  }
}

TEST_F(MuiOverlayTest, EndlessFlashPulsesUntilStopped) {
  // Without a turn count the flash is endless. At speed 4 a cycle is 0.5 s, or 30 passes, so 600
  // passes go through 20 of them.
  MUI::FlashStart(4.0f, {1, 1, 0, 1});
  Passes p;
  p.Run(600);
  EXPECT_TRUE(MUI::IsFlash);
  MUI::FlashStop();
  // The stop comes at about a cycle boundary, so nearly a whole cycle may still be due: 30 passes,
  // plus one for rounding.
  p.Run(31);
  EXPECT_FALSE(MUI::IsFlash) << "ends with the current half-second cycle";
}

TEST_F(MuiOverlayTest, ServicePassDrawsOverlaysFromTheSceneAndLoadsItsResources) {
  Node* system = app.scene().CreateNode("System");
  // The component does the work inside app.Step here; the test itself calls neither
  // LoadOverlayResources nor DrawOverlays. The 40 steps outlast the 30-frame fade, and fadeCount
  // stops at exactly 1.
  system->AddComponent<MUI>();
  app.Step(1);
  EXPECT_NE(MUI::PfToast, nullptr);
  EXPECT_FLOAT_EQ(MUI::aspectRatio, 1280.0f / 720.0f);
  MUI::FadeOut(0.5f, {0, 0, 0, 1});
  app.Step(40);
  EXPECT_EQ(MUI::fadeCount, 1.0f);
}

TEST_F(MuiOverlayTest, TwoToastsInARowLeaveOnlyTheSecondForItsFullTime) {
  // This test adds no MUI component, so the resources are loaded by hand before the first toast.
  MUI::LoadOverlayResources();
  MUI::ShowToast("first");
  MUI::ShowToast("second");
  app.Step(1);
  std::vector<Node*> toasts;
  // A replaced toast can still be among the roots while its destruction is pending, so such nodes
  // are left out of the count.
  for (auto& root : app.scene().Roots())
    if (root->name == "Toast" && !root->IsDestroyRequested()) toasts.push_back(root.get());
  ASSERT_EQ(toasts.size(), 1u);
  auto* toast = toasts[0]->GetComponent<MyToast>();
  EXPECT_EQ(toast->message, "second");
  // From the toast's root down: the node with the CanvasGroup, the box, then the label.
  Node* label = toasts[0]->GetChild(0)->GetChild(0)->GetChild(0);
  EXPECT_EQ(label->GetComponent<Text>()->text, "second");
  auto* group = toasts[0]->GetChild(0)->GetComponent<CanvasGroup>();
  // One frame has run; the toast's clock started in it.
  app.Step(14);  // 0.25 s
  // The fade-in takes 0.5 s, so at 0.25 s it is halfway.
  EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
  app.Step(150);  // 2.75 s
  EXPECT_EQ(group->alpha, 1.0f) << "fully shown for 2.5 s after the fade-in";
  app.Step(30);  // 3.25 s
  EXPECT_NEAR(group->alpha, 0.5f, 0.05f) << "fading out from 3 s";
  app.Step(12);  // 3.45 s
  EXPECT_NE(Find("Toast"), nullptr);
  app.Step(6);  // 3.55 s
  EXPECT_EQ(Find("Toast"), nullptr) << "gone after 3.5 s";
}

TEST_F(MuiOverlayTest, ToastAtAWorldPointPlacesItsBox) {
  MUI::LoadOverlayResources();
  // The camera shows y from -1.5 to 8.5, so 3.5 is its middle and lands on pixel (640, 360) of
  // 1280 × 720. No step runs before the checks, so the call itself must place the box.
  MUI::ShowToast("here", {0.0f, 3.5f, 0.0f});
  Node* box = Find("Toast")->GetChild(0)->GetChild(0);
  EXPECT_EQ(box->rect.sizeDelta, glm::vec2(160.0f, 50.0f));
  EXPECT_NEAR(box->position().x, 640.0f, 0.5f);
  EXPECT_NEAR(box->position().y, 360.0f, 0.5f);
}

TEST_F(MuiOverlayTest, TelopFadesInScrollsAcrossAndCloses) {
  // Height and speed are shares of the 1280 × 720 screen: 0.1 gives a band of 72 pixels and 0.5
  // gives 640 pixels a second. The font follows the band at about 70% of its height.
  MUI::TelopSetup("Hello", 0.25f, 0.1f, 0.5f, false);
  ASSERT_TRUE(MUI::objTelop);
  Node* band = MUI::objTelop.Get();
  EXPECT_EQ(band->name, "Telop");
  EXPECT_EQ(band->Parent(), Find("CanvasGUI"));
  EXPECT_EQ(band->rect.sizeDelta, glm::vec2(1280.0f, 72.0f));
  EXPECT_EQ(band->localPosition(), glm::vec3(0.0f, -180.0f, 0.0f));
  EXPECT_EQ(MUI::txtTelop->fontSize, 50);
  float startX = MUI::txtTelop->node()->localPosition().x;
  EXPECT_GT(startX, 640.0f) << "just beyond the right edge";
  EXPECT_FLOAT_EQ(MUI::telopSpeed, 640.0f);
  // The telop advances in TelopUpdate, so the helper calls it once after each frame.
  auto step = [&](int frames) {
    for (int k = 0; k < frames; ++k) {
      app.Step(1);
      MUI::TelopUpdate();
    }
  };
  // The fade-in takes a second: half alpha after 30 frames, and the next 31 carry it just over
  // into SCROLL.
  step(30);
  EXPECT_NEAR(MUI::graTelop->color.a, 0.5f, 0.03f);
  step(31);
  EXPECT_EQ(MUI::telopMode, MUI::TELOP_MODE::SCROLL);
  // The text crosses 2 × startX pixels at 640 px/s.
  int scrollFrames = static_cast<int>(2.0f * startX / 640.0f * 60.0f);
  step(scrollFrames - 3);
  EXPECT_EQ(MUI::telopMode, MUI::TELOP_MODE::SCROLL);
  step(6);
  EXPECT_EQ(MUI::telopMode, MUI::TELOP_MODE::FADE_OUT);
  // The fade-out takes about a second too. Without looping, the band is then removed and its
  // handle tests false.
  step(62);
  EXPECT_EQ(MUI::telopMode, MUI::TELOP_MODE::NOP);
  EXPECT_FALSE(MUI::objTelop);
  MUI::TelopUpdate();  // with no telop: nothing
}

TEST_F(MuiOverlayTest, TelopEffectsScaleWithTheBandKeepingShadowDirections) {
  MUI::TelopSetup("Edge", 0.5f, 0.1f, 1.0f, false);
  Node* text = MUI::txtTelop->node();
  auto* shadow = text->AddComponent<Shadow>();
  shadow->effectDistance = {-1.0f, 1.0f};
  // text and shadow are still used after this call, so a second setup has to resize the existing
  // band and keep its nodes and added components.
  MUI::TelopSetup("Edge", 0.5f, 0.25f, 1.0f, false);  // the same band, now 180 px high
  EXPECT_EQ(text->GetComponent<Outline>()->effectDistance, glm::vec2(6.0f, 6.0f));
  // Each axis is scaled but keeps its own sign, (-1, 1) becoming (-6, 6), so the shadow still
  // falls to the same side.
  EXPECT_EQ(shadow->effectDistance, glm::vec2(-6.0f, 6.0f));
  EXPECT_EQ(MUI::txtTelop->fontSize, 126);
}

TEST_F(MuiOverlayTest, LoopingTelopStartsOverAfterItsFadeOut) {
  // At speed 4 the text moves 5120 pixels a second and crosses in a fraction of a second. With a
  // one-second fade on either side, 4 s run past the first round into the next.
  MUI::TelopSetup("Loop", 0.5f, 0.1f, 4.0f, true);
  for (int k = 0; k < 60 * 4; ++k) {
    app.Step(1);
    MUI::TelopUpdate();
  }
  EXPECT_TRUE(MUI::objTelop);
  EXPECT_NE(MUI::telopMode, MUI::TELOP_MODE::NOP);
  // A looping telop doesn't end by itself; closing it removes the band without a fade.
  MUI::TelopClose();
  EXPECT_FALSE(MUI::objTelop);
}

TEST_F(MuiOverlayTest, BalloonGoesAboveATargetBelowTheMiddleAndTheReverse) {
  struct Case {
    glm::vec3 target;
    float signY;  // pixels from the screen centre
  };
  // The camera shows y from -1.5 to 8.5.
  const Case cases[] = {{{1.0f, 0.5f, 0.0f}, 180.0f}, {{1.0f, 7.0f, 0.0f}, -180.0f}};
  for (const Case& c : cases) {
    Signboard* s = MakeSign();
    // The middle of the view is y = 3.5. A target at 0.5 is below it, so the balloon sits 180
    // pixels, a quarter of 720, above the centre; a target at 7 puts it 180 below.
    MUI::BalloonSetup(s, "Help", c.target, 0.0f);
    EXPECT_EQ(s->node()->localPosition().y, c.signY);
    EXPECT_EQ(s->node()->rect.sizeDelta.x, 960.0f) << "three quarters of the screen";
    Seconds(0.5f);
    ASSERT_TRUE(s->objTail);
    // A fixed point gives the tail its x and y, while z becomes -3. With a node as the target, the
    // tail takes the node's own z.
    EXPECT_EQ(s->objTail->GetPosition(0), glm::vec3(c.target.x, c.target.y, -3.0f));
    EXPECT_EQ(s->cmpRaw->color.a, 1.0f) << "shows at once";
    Seconds(3.0f);
    EXPECT_TRUE(s->IsPeriod) << "breathes and raises its period";
  }
}

TEST_F(MuiOverlayTest, BalloonFollowsItsNodeAndPicksTheLanguageFolder) {
  Node* target = app.scene().CreateNode("Target");
  target->SetPosition({-2.0f, 1.0f, 0.0f});
  Signboard* s = MakeSign();
  MUI::BalloonSetup(s, "Help", target, 0.0f);
  EXPECT_EQ(s->tailTargetObj.Get(), target);
  Seconds(0.5f);
  target->SetPosition({-1.0f, 2.0f, 0.0f});
  app.Step(1);
  EXPECT_EQ(s->objTail->GetPosition(0), glm::vec3(-1.0f, 2.0f, 0.0f));

  Localize::footerMulti = "";
  EXPECT_EQ(MUI::BalloonGetLanguageFooter(), "");
  Localize::footerMulti = "(CN)";
  EXPECT_EQ(MUI::BalloonGetLanguageFooter(), "(Eng)") << "no list set";
  // A footer counts when the list contains it: (CN) is accepted from here on, while (KR) is not
  // listed and falls back to (Eng).
  MUI::BalloonSetLanguage("(Eng),(CN)");
  EXPECT_EQ(MUI::BalloonGetLanguageFooter(), "(CN)");
  Localize::footerMulti = "(KR)";
  EXPECT_EQ(MUI::BalloonGetLanguageFooter(), "(Eng)");
  MUI::BalloonSetup(s, "Help", target, 0.0f);
  // The chosen folder becomes part of the sign's node name. The footer is (KR) during this setup,
  // hence (Eng).
  EXPECT_EQ(s->node()->name, "Signboard_Balloon(Eng)/Help");
}

}  // namespace
}  // namespace common::test

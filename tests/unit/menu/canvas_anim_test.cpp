// The canvas's per-frame step: fades, their ends, idle effects and transforms.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tests/unit/menu/menu_fixture.h"

using namespace ember;

namespace common::test {
namespace {

// Steps an open dialog frame by frame and compares its panel, backdrop and mode with the values
// expected at that moment. A dialog goes from FADE_IN to INPUT, then through FADE_OUT to STANDBY,
// and the transform and idle-effect tests wait for INPUT first so that the fade does not move the
// panel at the same time. Times are turned into whole frames at 60 per second, which is why checks
// in mid-movement carry a tolerance. The two alpha helpers read different things: the panel's
// CanvasGroup and the colour of the FadePanel image behind it.
float PanelAlpha(MyCanvas* c) { return c->Panel()->GetComponent<CanvasGroup>()->alpha; }
float FadeAlpha(MyCanvas* c) {
  return c->node()->FindChild("FadePanel")->GetComponent<Image>()->color.a;
}

TEST_F(MenuTest, ZoomFadeInHalfwayAndAtTheEnd) {
  MyCanvas* c = Open({"OK|"});
  c->fadeEffect = MyCanvas::FADE_EFFECT::ZOOM;
  c->termFadeIn = 0.5f;
  app.Step(1);  // Start; the first step is in the next frame
  const float start = c->Count();
  // Turns the time still missing into frames, with 0.5 added to round to the nearest: from a start
  // of 0 it gives 15.
  app.Step(static_cast<int>((0.25f - start) * 60.0f + 0.5f));
  EXPECT_NEAR(c->Count(), 0.25f, 1e-4f);
  // Half of the 0.5 s term: the panel is half visible, its scale is still 1.1 on the way to 1, and
  // the backdrop has half of its final 0.5.
  EXPECT_NEAR(PanelAlpha(c), 0.5f, 1e-3f);
  EXPECT_NEAR(c->Panel()->localScale().x, 1.1f, 1e-3f);
  EXPECT_NEAR(FadeAlpha(c), 0.25f, 1e-3f);
  // Sixteen more frames make about 0.517 s, just past the term.
  Seconds(0.27f);
  EXPECT_EQ(c->mode, MyCanvas::MODE::INPUT);
  EXPECT_FLOAT_EQ(PanelAlpha(c), 1.0f);
  EXPECT_FLOAT_EQ(c->Panel()->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(FadeAlpha(c), 0.5f);
}

TEST_F(MenuTest, PopupFadeInOvershootsAndSettlesAtOne) {
  MyCanvas* c = Open({"OK|"});
  c->fadeEffect = MyCanvas::FADE_EFFECT::POPUP;
  c->termFadeIn = 0.5f;
  float peak = 0.0f;
  // The frame limit ends the loop if INPUT is never reached. The peak has to be collected every
  // frame, as the overshoot is gone by the time the fade ends.
  while (c->mode != MyCanvas::MODE::INPUT && Time::frameCount < 200) {
    app.Step(1);
    peak = std::max(peak, c->DefaultScale().x);
  }
  EXPECT_GT(peak, 1.05f);
  EXPECT_LT(peak, 1.061f);
  EXPECT_NEAR(c->Panel()->localScale().x, 1.0f, 1e-5f);
}

TEST_F(MenuTest, FadesOfZeroSecondsAndNopFadesEndOnTheNextFrame) {
  struct Case {
    MyCanvas::FADE_EFFECT effect;
    bool zeroTerm;
  };
  for (const Case& k : {Case{MyCanvas::FADE_EFFECT::ZOOM, true},
                        Case{MyCanvas::FADE_EFFECT::POPUP, true},
                        Case{MyCanvas::FADE_EFFECT::NOP, false}}) {
    SCOPED_TRACE(static_cast<int>(k.effect));
    Handle<Node> kept;
    MUI::DialogSetup("Kept", "", "MyDialog", {"OK|"});
    MyCanvas* c = MUI::scrDialog.Get();
    c->fadeEffect = k.effect;
    // Keeps the node after the fade-out, so its mode and alpha can still be read in STANDBY. The
    // loop then destroys the node itself before the next case.
    c->withDestroy = false;
    app.Step(1);
    // The zero-length cases go in through Display and out through Disable; the NOP case uses the
    // ordinary fades. Either way one step must be enough to finish.
    if (k.zeroTerm) c->Display();
    app.Step(1);
    EXPECT_EQ(c->mode, MyCanvas::MODE::INPUT);
    EXPECT_FLOAT_EQ(PanelAlpha(c), 1.0f);
    EXPECT_NEAR(c->Panel()->localScale().x, 1.0f, 1e-5f);
    if (k.zeroTerm)
      c->Disable();
    else
      c->FadeOut();
    EXPECT_EQ(c->mode, MyCanvas::MODE::FADE_OUT);
    app.Step(1);
    EXPECT_EQ(c->mode, MyCanvas::MODE::STANDBY);
    EXPECT_FALSE(c->node()->activeSelf());
    EXPECT_FLOAT_EQ(PanelAlpha(c), 0.0f);
    DestroyImmediate(c->node());
  }
}

TEST_F(MenuTest, DestroyedDialogIsGoneKeptOneWaitsInactive) {
  MyCanvas* c = Open({"OK|"});
  Handle<Node> node(c->node());
  UntilInput(c);
  c->FadeOut();
  Seconds(c->termFadeOut + 0.05f);
  // The handle turns false once the node is destroyed; c dangles from here on and must not be
  // used.
  EXPECT_FALSE(node);

  Handle<Node> keep;
  // This form fills the handle, and its dialog survives the fade-out as an inactive node with
  // alpha 0.
  MUI::DialogSetup("Keep", keep, "First", "MyDialog", {"OK|"});
  ASSERT_TRUE(keep);
  MyCanvas* k = keep->GetComponent<MyCanvas>();
  UntilInput(k);
  k->FadeOut();
  Seconds(k->termFadeOut + 0.05f);
  ASSERT_TRUE(keep);
  EXPECT_FALSE(keep->activeSelf());
  EXPECT_FLOAT_EQ(PanelAlpha(k), 0.0f);
}

TEST_F(MenuTest, RotateTakesTheShortWay) {
  MyCanvas* c = Open({"OK|"});
  UntilInput(c);
  c->Panel()->SetLocalEulerAngles({0.0f, 0.0f, 350.0f});
  // From 350 to 10 the short way is 20 degrees up through 360; the plain difference would be 340
  // degrees back through 180.
  c->Rotate({0.0f, 0.0f, 10.0f}, 1.0f);
  float lowest = 360.0f, highest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    app.Step(1);
    float z = c->Panel()->localEulerAngles().z;
    // Forwards through 360 / 0: never anywhere near 180.
    EXPECT_TRUE(z >= 349.9f || z <= 10.1f) << z;
    lowest = std::min(lowest, z);
    highest = std::max(highest, z);
  }
  EXPECT_LT(lowest, 1.0f);  // it passed 0
  // 36 frames on top of the 30 in the loop go past the full second, so the target is reached and
  // the transform mode is cleared.
  Seconds(0.6f);
  EXPECT_NEAR(c->Panel()->localEulerAngles().z, 10.0f, 1e-3f);
  EXPECT_EQ(c->TransMode(), MyCanvas::TRANS_NOP);
}

TEST_F(MenuTest, MoveAndZoomReachTheirTargets) {
  MyCanvas* c = Open({"OK|"});
  UntilInput(c);
  c->Move({40.0f, -20.0f, 0.0f}, 0.5f);
  // Started without waiting for the move, so both run side by side. Half way, x is 40 * 0.5 = 20
  // and the scale 1 - 0.2 * 0.5 = 0.9.
  c->Zoom({0.8f, 0.8f, 1.0f}, 0.5f);
  Seconds(0.25f);
  EXPECT_NEAR(c->Panel()->localPosition().x, 20.0f, 1.0f);
  EXPECT_NEAR(c->Panel()->localScale().x, 0.9f, 0.01f);
  Seconds(0.3f);
  EXPECT_NEAR(c->Panel()->localPosition().x, 40.0f, 1e-3f);
  EXPECT_NEAR(c->Panel()->localScale().y, 0.8f, 1e-5f);
}

TEST_F(MenuTest, IdleEffectsBreatheAroundTheBaseScale) {
  MyCanvas* c = Open({"OK|"});
  c->effect = MyCanvas::SWING_SWELL;
  UntilInput(c);
  // The start values lie outside the expected range, so the first sample replaces them. The loop
  // covers three seconds, long enough to meet both extremes.
  float minS = 2.0f, maxS = 0.0f, maxAngle = 0.0f;
  for (int i = 0; i < 180; ++i) {
    app.Step(1);
    const glm::vec3 s = c->Panel()->localScale();
    EXPECT_FLOAT_EQ(s.x, s.y);  // swell: both axes together
    minS = std::min(minS, s.x);
    maxS = std::max(maxS, s.x);
    float z = c->Panel()->localEulerAngles().z;
    // Euler angles read back from 0 to 360, so a swing to -1 arrives as 359; taking off 360 lets
    // both sides of the swing count by their size.
    if (z > 180.0f) z -= 360.0f;
    maxAngle = std::max(maxAngle, std::abs(z));
  }
  EXPECT_NEAR(minS, 0.99f, 1e-3f);
  EXPECT_NEAR(maxS, 1.01f, 1e-3f);
  EXPECT_NEAR(maxAngle, 1.0f, 0.01f);
}

}  // namespace
}  // namespace common::test

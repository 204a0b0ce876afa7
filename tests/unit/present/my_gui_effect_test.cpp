// GUI element effects: envelopes, term rules, fades and the idle swing.
#include "common/ui/my_gui_effect.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "tests/unit/present/present_fixture.h"

namespace common::test {
namespace {

using namespace ember;
using E = MyGuiEffect;

// Fixture for the tests that need live nodes; the math tests below call static functions and run
// without a scene.
class MyGuiEffectTest : public PresentTest {
 protected:
  // The three colour channels differ on purpose, so a test that checks the return to the default
  // colour would notice a swapped or half-restored channel.
  MyGuiEffect* MakeElement(const std::string& name = "Score") {
    Node* n = app.scene().CreateNode(name, Find("CanvasGUI"));
    n->AddComponent<Text>()->color = {0.2f, 0.4f, 0.6f, 1.0f};
    return n->AddComponent<MyGuiEffect>();
  }
};

TEST(MyGuiEffectMath, EnvelopeRisesHoldsAndDiesAway) {
  struct Case {
    float t, term, env;
  };
  const Case cases[] = {
      {0.0f, 3.0f, 0.0f},
      {0.25f, 3.0f, 0.5f},
      {0.5f, 3.0f, 1.0f},
      {1.5f, 3.0f, 1.0f},
      {2.75f, 3.0f, 0.5f},
      {3.0f, 3.0f, 0.0f},
      {0.5f, 1.0f, 1.0f},  // a 1 s effect peaks at its
                           // middle
      {0.75f, 1.0f, 0.5f},
      {100.0f, 0.0f, 1.0f},  // endless: never dies away
  };
  for (const Case& c : cases)
    EXPECT_NEAR(E::Envelope(c.t, c.term), c.env, 1e-5f) << c.t << "/" << c.term;
}

TEST(MyGuiEffectMath, FadeFormulas) {
  EXPECT_FLOAT_EQ(E::FadeAlpha(E::FADE_IN, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(E::FadeAlpha(E::FADE_OUT, 0.25f), 0.75f);
  EXPECT_FLOAT_EQ(E::FadeAlpha(E::FADE_IN_POPUP, 0.5f), 0.5f);
  // The popup fade-out eases with a smooth step: 3 · 0.25² − 2 · 0.25³ = 0.15625, and 1 − 0.15625
  // = 0.84375, where the plain fade-out gives 0.75.
  EXPECT_NEAR(E::FadeAlpha(E::FADE_OUT_POPUP, 0.25f), 0.84375f, 1e-5f);
  // The pop starts at 0.7031, overshoots to 1.0603 at 5/7 and ends at exactly 1.
  EXPECT_NEAR(E::FadeScale(E::FADE_IN_POPUP, 0.0f, 1.5f, 1.5f), 0.7031f, 1e-4f);
  EXPECT_NEAR(E::FadeScale(E::FADE_IN_POPUP, 5.0f / 7.0f, 1.5f, 1.5f), 1.0603f, 1e-4f);
  EXPECT_NEAR(E::FadeScale(E::FADE_IN_POPUP, 1.0f, 1.5f, 1.5f), 1.0f, 1e-6f);
  // The fade-out pop begins at exactly the resting scale, so the element doesn't jump in size when
  // the fade starts.
  EXPECT_NEAR(E::FadeScale(E::FADE_OUT_POPUP, 0.0f, 1.5f, 1.5f), 1.0f, 1e-6f);
  // For a zoom the first scale argument applies at progress 0 and the second at progress 1.
  EXPECT_FLOAT_EQ(E::FadeScale(E::FADE_IN_ZOOM, 0.0f, 2.0f, 1.0f), 2.0f);
  EXPECT_FLOAT_EQ(E::FadeScale(E::FADE_IN_ZOOM, 1.0f, 2.0f, 1.0f), 1.0f);
}

TEST_F(MyGuiEffectTest, ScorePulseSwellsWithinItsBoundsAndAnotherPulseExtendsIt) {
  MyGuiEffect* e = MakeElement();
  app.Step(1);
  e->Bubble(1.0f, 1.0f, 1.05f, 1.025f);
  float maxX = 0.0f, maxY = 0.0f, minX = 9.0f;
  // Thirty frames are half a second, so the next pulse arrives while this one is still running.
  for (int k = 0; k < 30; ++k) {
    app.Step(1);
    maxX = std::max(maxX, e->node()->localScale().x);
    minX = std::min(minX, e->node()->localScale().x);
    maxY = std::max(maxY, e->node()->localScale().y);
  }
  EXPECT_LE(maxX, 1.105f + 1e-4f);
  EXPECT_GT(maxX, 1.05f);
  EXPECT_LE(maxY, 1.1025f + 1e-4f);
  e->Bubble(1.0f, 1.0f, 1.05f, 1.025f);  // at 0.5 s: extends to 1.5 s, counter kept
  // The counter must go on from 0.5 s; starting again at zero would make the scale jump in
  // mid-pulse.
  EXPECT_NEAR(e->sclCount(), 0.5f, 0.02f);
  // The clock reaches 1.4 s, past the first pulse's end at 1 s but short of the extended end at
  // 1.5 s. The 0.2 s after it cross that end.
  Seconds(0.9f);
  EXPECT_TRUE(e->enabled());
  Seconds(0.2f);
  // Compared exactly: the effect has to put the scale back to one, not leave it at the last
  // computed value.
  EXPECT_EQ(e->node()->localScale(), glm::vec3(1.0f));
  EXPECT_FALSE(e->enabled()) << "an idle element disables its effect";
}

TEST_F(MyGuiEffectTest, TermZeroSwingsForEverButBubbleStopsAtOnce) {
  MyGuiEffect* e = MakeElement();
  app.Step(1);
  e->Swing(0.0f, 1.0f, 30.0f);
  Seconds(10.0f);
  float maxAngle = 0.0f;
  // One second of frames covers a whole swing period, so the largest deflection is sampled
  // wherever the swing happens to be.
  for (int k = 0; k < 60; ++k) {
    app.Step(1);
    float z = e->node()->localEulerAngles().z;
    // Euler angles are read here as 0 to 360, so a swing of −10 degrees shows up as 350. Taking
    // the smaller of 350 and 360 − 350 gives the deflection of 10.
    maxAngle = std::max(maxAngle, std::min(z, 360.0f - z));
  }
  // The 30 degrees passed to Swing are the full width of the arc, 15 to each side.
  EXPECT_NEAR(maxAngle, 15.0f, 0.5f) << "swinging at full strength after 10 s";
  EXPECT_TRUE(e->enabled());
  // The same zero term that keeps the swing going for ever is given to a bubble, whose scale must
  // be exactly one a frame later.
  e->Bubble(0.0f, 1.0f, 1.0f, 1.0f);
  app.Step(1);
  EXPECT_EQ(e->node()->localScale(), glm::vec3(1.0f));
}

TEST_F(MyGuiEffectTest, FadesActivateDeactivateAndZoom) {
  MyGuiEffect* e = MakeElement();
  Node* n = e->node();
  // Switched off first, so that the active state seen below can only come from FadeIn.
  n->SetActive(false);
  e->FadeIn(E::FADE_IN_ZOOM, 0.5f);
  EXPECT_TRUE(n->activeSelf()) << "a fade-in activates first";
  auto* group = n->GetComponent<CanvasGroup>();
  // MakeElement adds no CanvasGroup; the effect has to provide the one it fades.
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha, 0.0f);
  Seconds(0.25f);
  // One frame is a thirtieth of this half-second fade, about 0.033, so the tolerance allows for a
  // single frame of delay.
  EXPECT_NEAR(group->alpha, 0.5f, 0.04f);
  EXPECT_FLOAT_EQ(n->localScale().x, 1.5f) << "both scales 1.5: the zoom holds 1.5";
  Seconds(0.3f);
  EXPECT_EQ(group->alpha, 1.0f);
  for (E::EFFECT out : {E::FADE_OUT, E::FADE_OUT_ZOOM, E::FADE_OUT_POPUP}) {
    // Each fade-out ends by deactivating the node, so it must be switched on again before the next
    // one is tried.
    n->SetActive(true);
    e->FadeOut(out, 0.5f);
    Seconds(0.6f);
    EXPECT_FALSE(n->activeSelf()) << out;
  }
}

TEST_F(MyGuiEffectTest, ColourEffectsAndReset) {
  MyGuiEffect* e = MakeElement();
  app.Step(1);
  auto* text = e->node()->GetComponent<Text>();
  e->Blink(4.0f, 1.0f, {1, 0, 0, 1}, {0, 0, 1, 1});
  Seconds(1.0f);
  EXPECT_NEAR(text->color.b, 1.0f, 0.03f) << "the triangle wave peaks at 1";
  EXPECT_EQ(text->color.a, 1.0f);
  Seconds(1.0f);
  EXPECT_NEAR(text->color.r, 1.0f, 0.03f);
  // The blink still has two of its four seconds to run; the shine takes over the colour from it.
  e->Shine(1.0f, 1.0f, {1, 1, 1, 1});
  Seconds(0.5f);
  // From white to the default green of 0.4, the middle is (1 + 0.4) / 2 = 0.7.
  EXPECT_NEAR(text->color.g, 0.7f, 0.03f) << "half way back to the default colour";
  Seconds(0.6f);
  EXPECT_EQ(text->color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
  e->Sway(0.0f, 1.0f, 20.0f, 0.0f);
  Seconds(1.0f);
  e->Reset();
  EXPECT_EQ(e->node()->localPosition(), glm::vec3(0.0f));
}

TEST_F(MyGuiEffectTest, RotateCountsPerFrameAndVibrateStaysNearItsPlace) {
  MyGuiEffect* e = MakeElement();
  app.Step(1);
  e->Rotate(0.0f, 2.0f);
  app.Step(30);
  EXPECT_NEAR(e->node()->localEulerAngles().z, 60.0f, 1e-3f) << "2 degrees a frame";
  e->Viblate(0.5f, {3.0f, 1.0f});
  // Twenty frames are a third of a second, so the vibration of 0.5 s is active throughout the
  // check.
  for (int k = 0; k < 20; ++k) {
    app.Step(1);
    EXPECT_LE(std::fabs(e->node()->localPosition().x), 3.0f);
    EXPECT_LE(std::fabs(e->node()->localPosition().y), 1.0f);
  }
  e->Viblate(0.0f, {3.0f, 1.0f}, false);  // makes the running vibration endless
  // Four times the original term, enough to show that the endless call replaced the old end time.
  Seconds(2.0f);
  EXPECT_EQ(e->posEffect, E::VIBRATE);
}

TEST_F(MyGuiEffectTest, AutoStartAndIdleButtonSwing) {
  Node* n = app.scene().CreateNode("Button_00", Find("CanvasGUI"));
  // The node stays inactive while the settings are filled in, because the effect starts itself
  // from them once the node is active.
  n->SetActive(false);
  n->AddComponent<Text>();
  n->AddComponent<Button>();
  auto* e = n->AddComponent<MyGuiEffect>();
  e->autoButtonAnime = true;
  e->autoAnimeInterval = 2.0f;
  e->autoAnimeMargin = 0.0f;
  e->sclEffect = E::BUBBLE;
  n->SetActive(true);
  app.Step(1);
  EXPECT_EQ(e->sclEffect, E::BUBBLE) << "started by itself, endless";
  Seconds(1.5f);
  EXPECT_NE(e->node()->localScale().x, 1.0f);
  EXPECT_EQ(e->angEffect, E::NOP);
  // The total is now a little over 2.1 s and crosses the 2 s interval; with a margin of zero the
  // swing is due right then.
  Seconds(0.6f);
  EXPECT_EQ(e->angEffect, E::SWING) << "the idle swing after 2 s";
  Seconds(5.0f);
  EXPECT_TRUE(e->enabled()) << "idle-animated buttons never disable themselves";
}

}  // namespace
}  // namespace common::test

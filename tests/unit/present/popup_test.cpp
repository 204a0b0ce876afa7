// Floating popups: built-in and template settings, ids, entry and exit, life.
#include "common/system/popup.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/ui/text.h"
#include "tests/unit/present/present_fixture.h"

namespace common::test {
namespace {

using namespace ember;

class PopupTest : public PresentTest {
 protected:
  // The node stays inactive while it is put together, so the popup wakes with its Text and useEdit
  // already in place. False asks for the built-in settings, true for those in the popup's own
  // fields.
  Popup* Make(bool useEdit = true) {
    Node* n = app.scene().CreateNode("PopupSource");
    n->SetActive(false);
    n->AddComponent<Text>();
    auto* p = n->AddComponent<Popup>();
    p->useEdit = useEdit;
    n->SetActive(true);
    return p;
  }
  static float Alpha(Popup* p) { return p->graphic()->color.a; }
};

TEST_F(PopupTest, BuiltInSetShowsAtOnceDriftsAndFadesAtTheEnd) {
  Popup* p = Make(false);
  ASSERT_EQ(p->Set({0.5f, 0.5f}, "+120"), p);
  EXPECT_EQ(p->node()->name, "Popup");
  EXPECT_EQ(p->node()->Parent(), Find("CanvasGUI"));
  EXPECT_EQ(p->node()->GetComponent<Text>()->text, "+120");
  // 1280 x 720 is 1.5 times the reference screen: the popup is scaled up like the HUD,
  // and its rectangle still spans its fractions of the width on screen.
  EXPECT_EQ(p->node()->rect.sizeDelta * 1.5f, glm::vec2(256.0f, 128.0f)) << "fractions of the width";
  app.Step(1);
  EXPECT_EQ(Alpha(p), 1.0f);
  EXPECT_EQ(p->node()->localScale(), glm::vec3(1.5f, 1.5f, 1.0f));
  // With the step before, 121 frames have run, about 2.017 s of the 4 s move. The smooth step
  // gives 0.506 there, or 18.2 of the 36 pixels, inside the tolerance.
  Seconds(2.0f);
  EXPECT_NEAR(p->node()->localPosition().y, 18.0f, 0.5f) << "half way by the smooth step";
  Seconds(2.0f);
  EXPECT_NEAR(p->node()->localPosition().y, 36.0f, 1e-3f) << "5 % of the height in 4 s";
  // These 27 frames make it 4.47 s in all, and the next 18 make it 4.77 s: the fade has to begin
  // and pass half way between the two checks.
  Seconds(0.45f);
  EXPECT_EQ(Alpha(p), 1.0f);
  Seconds(0.3f);
  EXPECT_LT(Alpha(p), 0.5f) << "fading during the last half second";
  Seconds(1.0f);
  EXPECT_EQ(Find("Popup"), nullptr);
}

TEST_F(PopupTest, SameIdIsDroppedUnlessForced) {
  Popup* first = Make();
  first->Set({0.5f, 0.5f}, "+1", nullptr, 7, false);
  EXPECT_EQ(first->node()->name, "Popup_7");
  Popup* second = Make();
  EXPECT_EQ(second->Set({0.5f, 0.5f}, "+2", nullptr, 7, false), nullptr);
  app.Step(1);
  EXPECT_EQ(Find("Popup_7")->GetComponent<Text>()->text, "+1");
  Popup* third = Make();
  EXPECT_EQ(third->Set({0.5f, 0.5f}, "+3", nullptr, 7, true), third);
  // Had the first popup outlived the forced one's arrival, the name could still lead to "+1".
  app.Step(1);
  EXPECT_EQ(Find("Popup_7")->GetComponent<Text>()->text, "+3");
}

TEST_F(PopupTest, FadeEntryStartsInvisibleAndIsFullAtATenthOfItsLife) {
  Popup* p = Make();
  // Both fields go in before Set, which puts the entry's first state on the popup at once: no
  // frame runs before the checks for 0.
  p->limitTime = 2.0f;
  p->effectStart = Popup::FADE_ZOOM;
  p->Set({0.5f, 0.5f}, "+5");
  EXPECT_EQ(Alpha(p), 0.0f);
  EXPECT_EQ(p->node()->localScale().x, 0.0f);
  app.Step(12);  // d = 0.1 once 0.2 s have been counted
  app.Step(1);
  EXPECT_NEAR(Alpha(p), 1.0f, 1e-3f);
  EXPECT_NEAR(p->node()->localScale().x, 1.5f, 1e-3f) << "full size on this screen";
}

TEST_F(PopupTest, ShortLifeEndsOnWholeSecondsAndIsInvisibleInBetween) {
  Popup* p = Make();
  p->SetTime(2.5f, 0.5f);
  p->Set({0.5f, 0.5f}, "+9");
  // The waits add up to 156, 177 and 183 frames, that is 2.6, 2.95 and 3.05 s, so the last two lie
  // on either side of the third second.
  Seconds(2.6f);
  EXPECT_NE(Find("Popup"), nullptr);
  EXPECT_EQ(Alpha(p), 0.0f);
  Seconds(0.35f);
  EXPECT_NE(Find("Popup"), nullptr) << "kept until 3 s have passed";
  Seconds(0.1f);
  EXPECT_EQ(Find("Popup"), nullptr);
}

TEST_F(PopupTest, RescueTemplateRisesFromAWorldPoint) {
  Node* n = Instantiate("PreFab/Popup/Escape");
  ASSERT_NE(n, nullptr);
  auto* p = n->GetComponent<Popup>();
  EXPECT_EQ(p->effectStart, Popup::FADE_ZOOM) << "effects by name";
  EXPECT_EQ(p->moveModeX, Popup::STRAIGHT);
  ASSERT_EQ(p->Set3D({0.0f, 3.5f, 0.0f}, "+40"), p);
  EXPECT_EQ(p->startPos, glm::vec2(0.0f));
  EXPECT_GT(p->finalPos.y, 0.0f);
  Seconds(0.5f);
  EXPECT_GT(Alpha(p), 0.9f);
  // A popup may be kept until the next whole second after its limit, which the extra second allows
  // for.
  Seconds(p->limitTime + 1.0f);
  EXPECT_EQ(Find("Popup"), nullptr);
}

TEST_F(PopupTest, UnknownEffectNameFailsTheTemplateWithAnError) {
  std::string logged;
  Debug::SetStderrEnabled(false);
  Debug::SetCaptureSink([&](LogLevel, std::string_view m) { logged += std::string(m) + "\n"; });
  // The text is well-formed, so the template itself loads. The effect's name is refused only when
  // a node is made from it, and then no node comes back at all.
  auto tpl = NodeTemplate::FromText(
      R"({"name": "Bad", "components": [{"type": "Popup", "effectStart": "WOBBLE"}]})", "Bad");
  ASSERT_NE(tpl, nullptr);
  EXPECT_EQ(Instantiate(tpl), nullptr);
  EXPECT_NE(logged.find("effectStart"), std::string::npos) << logged;
  Debug::SetCaptureSink(nullptr);
}

TEST_F(PopupTest, BlinkBlendsTowardsTheSecondColourKeepingAlpha) {
  Popup* p = Make(false);
  p->Set({0.5f, 0.5f}, "+3");
  p->SetBlink({1, 0, 0, 1}, {0, 0, 1, 1}, 1.0f);
  Seconds(1.0f);
  glm::vec4 c = p->graphic()->color;
  EXPECT_NEAR(c.b, 1.0f, 0.05f);
  EXPECT_EQ(c.a, 1.0f);
}

}  // namespace
}  // namespace common::test

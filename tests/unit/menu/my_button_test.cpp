// System buttons: switch actions and their settings, unfold and fold, wobble and blink,
// and the small button helpers.
#include <gtest/gtest.h>

#include "common/audio/sound.h"
#include "common/routine/my_sys.h"
#include "common/system/localize.h"
#include "common/ui/my_toast.h"
#include "common/ui/repeat_button.h"
#include "engine/core/node_template.h"
#include "engine/platform/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/pointer_event_data.h"
#include "tests/unit/menu/menu_fixture.h"

using namespace ember;

namespace common::test {
namespace {

// A screen menu with one system button described by fields (JSON object members).
MyCanvas* MenuWith(const std::string& buttonName, const std::string& fields,
                   const std::string& extraChildren = "") {
  // The button name and the fields are spliced into the JSON as they are. The fields follow a
  // comma and stand before the closing brace, so they need at least one member and no trailing
  // comma. Extra children come after the component array and must bring their own leading comma.
  // With termFadeIn 0 the canvas's own fade takes no time, which leaves the button's unfolding as
  // the thing to wait for.
  const std::string text = R"({"name": "Menu", "rect": {}, "components": [{"type": "Canvas"},
      {"type": "MyCanvas", "termFadeIn": 0}], "children": [{"name": "Panel", "rect": {},
      "components": [{"type": "CanvasGroup"}], "children": [{"name": ")" + buttonName +
                           R"(", "rect": {"sizeDelta": [80, 80]}, "components": [
      {"type": "Image"}, {"type": "Button"}, {"type": "MyButton", )" + fields + R"(}]
      )" + extraChildren + "}]}]}";
  auto tpl = NodeTemplate::FromText(text, "test menu");
  EXPECT_NE(tpl, nullptr);
  Node* n = tpl ? Instantiate(tpl) : nullptr;
  // Null when the template did not parse or its root has no canvas component.
  return n ? n->GetComponent<MyCanvas>() : nullptr;
}

// Null both for a node that is not there and for one without a MyButton.
MyButton* ButtonOf(MyCanvas* c, const std::string& name) {
  Node* n = c->node()->FindDescendant(name);
  return n ? n->GetComponent<MyButton>() : nullptr;
}

std::string ToastText() {
  // Looks through the scene for a node by name. Without a toast the result is an empty string, the
  // same as for an empty message.
  Node* t = Find("Toast");
  auto* toast = t ? t->GetComponent<MyToast>() : nullptr;
  return toast ? toast->message : std::string();
}

TEST_F(MenuTest, OtherToggleReportsItsNewState) {
  MyCanvas* c = MenuWith("MenuDL", R"("buttonType": "OTHER", "toggle": true)");
  c->FadeIn();
  MyButton* b = ButtonOf(c, "MenuDL");
  // The button has a mode of its own beside the canvas's, and clicks before its INPUT are lost, so
  // it is the button that is waited for.
  app.StepUntil([b] { return b->mode == MyButton::MODE::INPUT; }, 120);
  Click(c, "MenuDL");
  // The suffix gives the state after the click: the toggle starts off, so the first click reports
  // "_ON" and the second "_OFF".
  EXPECT_EQ(c->MenuUpdate(), "MenuDL_ON");
  Click(c, "MenuDL");
  EXPECT_EQ(c->MenuUpdate(), "MenuDL_OFF");
}

TEST_F(MenuTest, MuteSoundToggleStoresItsSettingAndFollowsTheService) {
  MyCanvas* c = MenuWith("MuteSound", R"("buttonType": "MUTE_SOUND", "toggle": true,
      "spriteOn": "Texture/Fade/Fade", "spriteOff": "Texture/Fade/FadeEdge")");
  // The mute flag is static, so it is set before the button is shown. isOn means sound on and is
  // the opposite of mute.
  Sound::Mute(false);
  c->FadeIn();
  MyButton* b = ButtonOf(c, "MuteSound");
  app.StepUntil([b] { return b->mode == MyButton::MODE::INPUT; }, 120);
  EXPECT_TRUE(b->isOn);
  Click(c, "MuteSound");
  // One click has to change the running flag, the stored setting, the button state, the toast and
  // the sprite, all without a step in between.
  EXPECT_TRUE(Sound::mute);
  EXPECT_TRUE(Sound::StoredMute());
  EXPECT_FALSE(b->isOn);
  EXPECT_EQ(ToastText(), Localize::GetText("ToastSoundOff"));
  EXPECT_EQ(b->GetComponent<Image>()->sprite, b->spriteOff);

  // Unmuted elsewhere: the button follows within a frame, without a toast of its own.
  DestroyImmediate(Find("Toast"));
  // Changed through the service and not through the button. The toast from the click was removed
  // first, so one found below would be a new one.
  Sound::Mute(false);
  app.Step(1);
  EXPECT_TRUE(b->isOn);
  EXPECT_EQ(b->GetComponent<Image>()->sprite, b->spriteOn);
  EXPECT_EQ(Find("Toast"), nullptr);
}

TEST_F(MenuTest, FreeButtonsUnfoldVerticallyCornersBothWaysAndBlink) {
  MyCanvas* c = MenuWith("Help", R"("buttonType": "HELP")");
  c->FadeIn();
  MyButton* b = ButtonOf(c, "Help");
  Seconds(0.5f);
  // A free button has full width from the start and unfolds only in height, which is half way
  // after half a second.
  EXPECT_FLOAT_EQ(b->node()->localScale().x, 1.0f);
  EXPECT_NEAR(b->node()->localScale().y, 0.5f, 0.05f);
  // 33 more frames, 63 in all, take it past one second and to the end of the unfolding.
  Seconds(0.55f);
  EXPECT_EQ(b->mode, MyButton::MODE::INPUT);
  EXPECT_FLOAT_EQ(b->node()->localScale().y, 1.0f);

  MyCanvas* corner = MenuWith("HelpUR", R"("buttonType": "HELP", "position": "CORNER_UR")");
  corner->FadeIn();
  MyButton* cb = ButtonOf(corner, "HelpUR");
  app.Step(1);
  EXPECT_TRUE(cb->IsBlinking());
  Seconds(0.5f);
  // A corner button grows on both axes together, unlike the free one above.
  EXPECT_NEAR(cb->node()->localScale().x, 0.5f, 0.05f);
  EXPECT_NEAR(cb->node()->localScale().y, 0.5f, 0.05f);
  // The blink fades in and out over about 2/3 s, then waits 5 to 10 s.
  Seconds(0.5f);
  EXPECT_FALSE(cb->IsBlinking());
  EXPECT_GT(cb->BlinkCount(), 5.0f);
  EXPECT_LT(cb->BlinkCount(), 10.5f);
}

TEST_F(MenuTest, CornerClickWobblesForHalfASecond) {
  MyCanvas* c = MenuWith("MenuUL", R"("buttonType": "OTHER", "position": "CORNER_UL")");
  c->FadeIn();
  MyButton* b = ButtonOf(c, "MenuUL");
  app.StepUntil([b] { return b->mode == MyButton::MODE::INPUT; }, 120);
  Click(c, "MenuUL");
  EXPECT_EQ(c->MenuUpdate(), "MenuUL");
  EXPECT_EQ(b->effect, MyButton::EFFECT::SPRING);
  // 18 frames after the click the spring still runs; 15 more make 0.55 s, past its half second,
  // and the scale must be back at exactly 1.
  Seconds(0.3f);
  EXPECT_EQ(b->effect, MyButton::EFFECT::SPRING);
  Seconds(0.25f);
  EXPECT_EQ(b->effect, MyButton::EFFECT::NONE);
  EXPECT_FLOAT_EQ(b->node()->localScale().x, 1.0f);
}

TEST_F(MenuTest, ClicksOutsideInputDoNothing) {
  MyCanvas* c = MenuWith("Help", R"("buttonType": "HELP")");
  c->FadeIn();
  app.Step(1);
  // Calls the handler directly, past the Button component. After one frame the button is still
  // unfolding, so its handler must drop the click: no service call and no result.
  ButtonOf(c, "Help")->OnCLick("Help");
  EXPECT_TRUE(RecordingServices::calls.empty());
  EXPECT_EQ(c->lastPushButton, "");
}

TEST_F(MenuTest, ServiceButtonsCallTheirServices) {
  struct Case {
    const char* type;
    const char* call;
  };
  for (const Case& k : {Case{"HELP", "ToHelp"}, Case{"LANGUAGE", "ToLanguageChange"},
                        Case{"REVIEW", "Review"}, Case{"SHARE_TEXT", "ShareText"},
                        Case{"BRINDLE", "Brindle"}, Case{"BRINDLE_HELP", "BrindleHelp"}}) {
    SCOPED_TRACE(k.type);
    // The call list is static and the fixture clears it once per test, so each case has to empty
    // it before its own click.
    RecordingServices::calls.clear();
    // Puts the type between the quotes, giving for example "buttonType": "HELP" as the only field.
    MyCanvas* c = MenuWith("Help", std::string(R"("buttonType": ")") + k.type + "\"");
    c->FadeIn();
    MyButton* b = ButtonOf(c, "Help");
    app.StepUntil([b] { return b->mode == MyButton::MODE::INPUT; }, 120);
    Click(c, "Help");
    EXPECT_EQ(RecordingServices::calls, std::vector<std::string>{k.call});
    // Besides calling its service, the button reports its node name to the canvas like any other.
    EXPECT_EQ(c->MenuUpdate(), "Help");
    DestroyImmediate(c->node());
  }
}

TEST_F(MenuTest, AdBannerFoldsBeforeTheCatalogue) {
  MyCanvas* c = MenuWith("MyAdBanner", R"("buttonType": "MY_ADBANNER")");
  c->FadeIn();
  MyButton* b = ButtonOf(c, "MyAdBanner");
  app.StepUntil([b] { return b->mode == MyButton::MODE::INPUT; }, 120);
  Click(c, "MyAdBanner");
  // No step lies between the click and these checks: the fold has begun and the catalogue has been
  // asked for within the click itself.
  EXPECT_EQ(b->mode, MyButton::MODE::FADE_OUT);
  EXPECT_EQ(RecordingServices::calls, std::vector<std::string>{"GameCatalog"});
  // 63 frames cover the whole fold, after which the button's node is inactive.
  Seconds(1.05f);
  EXPECT_FALSE(b->node()->activeSelf());
}

TEST_F(MenuTest, ShareUnderHidesTheMenuUntilTheCaptureEnds) {
  MyCanvas* c = MenuWith("ShareUnder", R"("buttonType": "SHARE_UNDER")");
  c->FadeIn();
  MyButton* b = ButtonOf(c, "ShareUnder");
  app.StepUntil([b] { return b->mode == MyButton::MODE::INPUT; }, 120);
  Click(c, "ShareUnder");
  app.Step(2);
  // Only the Canvas component is switched off; the node stays active, so its components can go on
  // waiting for the capture.
  EXPECT_FALSE(c->node()->GetComponent<ember::Canvas>()->enabled());
  // The recording service answers false until this is set, so the menu would stay hidden for as
  // long as the capture runs. One frame later it is back and the picture is shared.
  RecordingServices::captureDone = true;
  app.Step(1);
  EXPECT_TRUE(c->node()->GetComponent<ember::Canvas>()->enabled());
  EXPECT_EQ(RecordingServices::calls, (std::vector<std::string>{"TakeScreenShot", "ShareImage"}));
}

TEST_F(MenuTest, ButtonsWithoutAServiceInThisGameRemoveThemselves) {
  MyCanvas* c = MenuWith("LeaderBoard", R"("buttonType": "LEADERBOARD")");
  // The button removes itself within this first step, so FadeIn afterwards works on a menu that no
  // longer has it.
  app.Step(1);
  EXPECT_EQ(c->node()->FindDescendant("LeaderBoard"), nullptr);
  c->FadeIn();  // the canvas's group operations skip it
  app.Step(1);
}

TEST_F(MenuTest, PulldownOpensItsItemsAndTheCanvasPullsItUp) {
  // Starts with a comma because MenuWith puts it right after the component array of the pulldown
  // button.
  const std::string item = R"(, "children": [{"name": "Item", "rect": {}, "components": [
      {"type": "Image"}, {"type": "Button"}, {"type": "MyButton", "buttonType": "OTHER"}]}])";
  MyCanvas* c = MenuWith("Pulldown", R"("buttonType": "PULLDOWN", "toggle": true)", item);
  c->FadeIn();
  MyButton* p = ButtonOf(c, "Pulldown");
  MyButton* it = ButtonOf(c, "Item");
  app.StepUntil([p] { return p->mode == MyButton::MODE::INPUT; }, 120);
  EXPECT_FALSE(it->node()->activeSelf());
  Click(c, "Pulldown");
  EXPECT_TRUE(p->isOn);
  EXPECT_TRUE(it->node()->activeSelf());
  // Takes the pending result of the click before the fade-out is started.
  c->GetPushButton();
  // The checks follow without a step, so FadeOut itself has to switch the pulldown off and hide
  // its items.
  c->FadeOut();
  EXPECT_FALSE(p->isOn);
  EXPECT_FALSE(it->node()->activeSelf());
}

TEST_F(MenuTest, PadClickRunsTheActionWithoutAResult) {
  MyCanvas* c = MenuWith("MenuDL", R"("buttonType": "OTHER", "toggle": true)");
  c->FadeIn();
  MyButton* b = ButtonOf(c, "MenuDL");
  app.StepUntil([b] { return b->mode == MyButton::MODE::INPUT; }, 120);
  // The toggle still flips, but neither the canvas nor the button keeps a name to deliver.
  b->ClickByPad("MenuDL");
  EXPECT_TRUE(b->isOn);
  EXPECT_EQ(c->MenuUpdate(), "");
  EXPECT_EQ(b->GetPushButton(), "");
}

// --- helpers ----------------------------------------------------------------------------------

TEST_F(MenuTest, RepeatButtonSendTimes) {
  auto tpl = NodeTemplate::FromText(R"({"name": "Menu", "rect": {}, "components": [
      {"type": "Canvas"}, {"type": "MyCanvas", "termFadeIn": 0}], "children": [
      {"name": "Panel", "rect": {}, "components": [{"type": "CanvasGroup"}], "children": [
      {"name": "Up", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"},
       {"type": "RepeatButton"}]}]}]})",
                                    "repeat");
  MyCanvas* c = Instantiate(tpl)->GetComponent<MyCanvas>();
  c->Display();
  UntilInput(c);
  std::vector<long> sent;
  // The reader holds references to locals of this test, so no frame may run after the test body
  // ends. It reads once a frame, and each send is recorded with the frame in which it was
  // delivered.
  Poll([&] {
    std::string r = c->GetPushButton();
    if (r == "Up") sent.push_back(Time::frameCount);
    return r;
  });
  app.Step(1);
  auto* rb = c->node()->FindDescendant("Up")->GetComponent<RepeatButton>();
  // The push comes between two steps, so the next frame is the first that can deliver it and
  // counts as time 0.
  const long start = Time::frameCount + 1;
  rb->StartPush();
  Seconds(2.0f);
  rb->StopPush();
  // A further second without a push proves that nothing is sent after StopPush.
  Seconds(1.0f);
  std::vector<float> at;
  for (long f : sent) at.push_back(static_cast<float>(f - start) / 60.0f);
  ASSERT_EQ(at.size(), 5u);
  // The first send comes at once, the second after 1 s, and the rest 0.3 s apart. The next would
  // be due at 2.2 s, after the release at 2.0 s, so there are exactly five.
  const float expected[] = {0.0f, 1.0f, 1.3f, 1.6f, 1.9f};
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(at[i], expected[i], 1.5f / 60.0f) << i;
}

}  // namespace
}  // namespace common::test

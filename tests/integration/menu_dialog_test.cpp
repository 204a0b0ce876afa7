// The dialog service through the pointer path: a dialog opened with MUI::DialogSetup,
// polled once a frame as the game polls it, answered by taps at screen points.
#include <gtest/gtest.h>

#include "common/system/localize.h"
#include "engine/core/node_template.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/unit/menu/menu_fixture.h"

using namespace ember;

namespace common::test {
namespace {

// DialogSetup opens a dialog and records it in the statics scrDialog, dialogKey and IsDialog; a
// MenuPoller then calls DialogUpdate as the app steps and collects the answers that are not empty.
// A tap counts only once the dialog's canvas has reached MODE::INPUT, so the tests wait for that
// first. These statics are shared, so a later DialogSetup in the same test replaces what they
// hold, and a poller already running goes on to serve the new dialog.
class MenuDialog : public MenuTest {
 protected:
  // The screen point at the centre of a dialog's node (after this frame's layout).
  glm::vec2 Centre(const std::string& name) {
    Node* n = MUI::scrDialog ? MUI::scrDialog->node()->FindDescendant(name) : nullptr;
    // ASSERT_NE cannot be used here, since it returns without a value. A missing node is recorded
    // as a failure and the tap falls on (0, 0) instead of reading through null.
    EXPECT_NE(n, nullptr) << name;
    if (!n) return {0, 0};
    Rect r = RectTransform(n).WorldRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  void TapOn(const std::string& name) {
    glm::vec2 p = Centre(name);
    app.Tap(p.x, p.y);
  }
};

TEST_F(MenuDialog, AnswerArrivesOnceAndTheDialogCloses) {
  // The entries up to the one ending in "|" are the buttons, numbered from Button_00, so
  // "@No(120)|" is Button_02. The three after it are their caption labels.
  MUI::DialogSetup("SystemMenu", "Quit?", "MyDialog",
                   {"@Yes", "@Reset", "@No(120)|", "Yes_", "Reset_", "No_"});
  // A handle turns false once its node is destroyed, where a plain pointer would dangle in the
  // check at the end.
  Handle<Node> dialog(MUI::scrDialog->node());
  EXPECT_EQ(dialog->name, "Dialog_SystemMenu");
  EXPECT_TRUE(MUI::IsDialog);
  EXPECT_EQ(MUI::dialogKey, "SystemMenu");
  MenuPoller* poll = Poll([] { return MUI::DialogUpdate(); });
  app.Step(1);
  EXPECT_TRUE(poll->answers.empty());  // still fading in
  TapOn("Button_01");                  // a tap during the fade-in is lost
  app.StepUntil([] { return MUI::scrDialog->mode == MyCanvas::MODE::INPUT; }, 120);
  EXPECT_TRUE(poll->answers.empty());
  TapOn("Button_02");
  ASSERT_EQ(poll->answers.size(), 1u);
  EXPECT_EQ(poll->answers[0].second, "Button_02");
  // The flag drops with the answer, but the node may need time to close, so the handle is checked
  // half a second later.
  EXPECT_FALSE(MUI::IsDialog);
  // Caption labels cannot be clicked.
  Seconds(0.5f);
  EXPECT_FALSE(dialog);
  // The poller has kept running since the answer, so a count still at 1 shows that the answer was
  // not given twice.
  EXPECT_EQ(poll->answers.size(), 1u);
}

TEST_F(MenuDialog, TapOutsideThePanelCancelsOnlyAfterTheDelay) {
  MUI::DialogSetup("Test", "Message", "MyDialog", {"OK|"});
  MenuPoller* poll = Poll([] { return MUI::DialogUpdate(); });
  app.StepUntil([] { return MUI::scrDialog->mode == MyCanvas::MODE::INPUT; }, 120);
  // The delay ends between the two taps: the one 1.0 s after input opens is ignored, the one at
  // about 1.6 s cancels.
  Seconds(1.0f);
  app.Tap(20.0f, 20.0f);
  EXPECT_TRUE(poll->answers.empty());
  Seconds(0.6f);
  app.Tap(20.0f, 20.0f);
  ASSERT_EQ(poll->answers.size(), 1u);
  EXPECT_EQ(poll->answers[0].second, "ScreenCancel");
  // A tap on the panel itself is not a cancel.
  MUI::DialogSetup("Again", "Message", "MyDialog", {"OK|"});
  // The wait is longer than the one that allowed a cancel above, so this tap is judged by where it
  // lands and not by its timing.
  Seconds(2.5f);
  TapOn("TextMessage");
  EXPECT_EQ(poll->answers.size(), 1u);
}

TEST_F(MenuDialog, CornerButtonStaysPressedUntilTheAnswerFrame) {
  // The smallest screen that can hold a corner MyButton, built from text so that the test needs no
  // layout file.
  auto tpl = NodeTemplate::FromText(R"({"name": "Playing", "rect": {}, "components": [
      {"type": "Canvas"}, {"type": "MyCanvas"}], "children": [{"name": "Panel", "rect": {},
      "children": [{"name": "QuitUR", "rect": {}, "components": [{"type": "Image"},
      {"type": "Button"}, {"type": "MyButton", "buttonType": "OTHER", "position": "CORNER_UR",
       "spriteOn": "Texture/Fade/Fade", "spriteOff": "Texture/Fade/FadeEdge"}]}]}]})",
                                    "corner");
  Node* screen = Instantiate(tpl);
  auto* quit = screen->FindDescendant("QuitUR")->GetComponent<MyButton>();
  quit->Push();
  MUI::DialogSetup("SystemMenu", "Quit?", "MyDialog", {"Yes", "No|"});
  std::vector<bool> pressed;
  MenuPoller* poll = Poll([&] {
    // DialogUpdate is given the button that opened the dialog and releases it when answering.
    // Sampling isOn right after the call gives one entry per poll.
    std::string r = MUI::DialogUpdate(quit);
    pressed.push_back(quit->isOn);
    return r;
  });
  app.StepUntil([] { return MUI::scrDialog->mode == MyCanvas::MODE::INPUT; }, 120);
  for (bool p : pressed) EXPECT_TRUE(p);
  TapOn("Button_00");
  ASSERT_EQ(poll->answers.size(), 1u);
  EXPECT_FALSE(pressed.back());
  // The last sample belongs to the poll that answered. The one before it must still be pressed,
  // which pins the release to that very poll.
  EXPECT_TRUE(pressed[pressed.size() - 2]);
}

TEST_F(MenuDialog, KeptDialogShowsItsFirstMessage) {
  Handle<Node> kept;
  // The empty handle is filled by this call. Passing it again later reopens the same node, which
  // is only deactivated on closing.
  MUI::DialogSetup("Keep", kept, "First", "MyDialog", {"OK|"});
  Handle<Node> first = kept;
  MenuPoller* poll = Poll([] { return MUI::DialogUpdate(); });
  app.StepUntil([] { return MUI::scrDialog->mode == MyCanvas::MODE::INPUT; }, 120);
  TapOn("Button_00");
  Seconds(1.0f);
  ASSERT_TRUE(kept);
  EXPECT_FALSE(kept->activeSelf());
  MUI::DialogSetup("Keep", kept, "Second", "MyDialog", {"A", "B|"});
  EXPECT_EQ(kept.Get(), first.Get());
  EXPECT_TRUE(kept->activeSelf());
  // The second call's message and buttons are both ignored: the text stays "First", and "B|",
  // which would be Button_01, does not appear.
  EXPECT_EQ(kept->FindDescendant("TextMessage")->GetComponent<Text>()->text, "First");
  EXPECT_EQ(kept->FindDescendant("Button_01"), nullptr);
  app.StepUntil([] { return MUI::scrDialog->mode == MyCanvas::MODE::INPUT; }, 120);
  TapOn("Button_00");
  EXPECT_EQ(poll->answers.size(), 2u);
}

TEST_F(MenuDialog, MissingTemplateOpensNothing) {
  MUI::DialogSetup("Old", "Message", "MyDialog", {"OK|"});
  MyCanvas* old = MUI::scrDialog.Get();
  MUI::DialogSetup("New", "Message", "NoSuchDialog", {"OK|"});
  // A failed setup must leave the open dialog and its key as they were.
  EXPECT_EQ(MUI::scrDialog.Get(), old);
  EXPECT_EQ(MUI::dialogKey, "Old");
  EXPECT_EQ(MUI::MenuSetup("Menu", "NoSuchDialog"), nullptr);
  MUI::DialogDestroy();
  EXPECT_FALSE(MUI::IsDialog);
  EXPECT_FALSE(MUI::scrDialog);
  // With no dialog open the result is the same empty string as for no answer yet, so a poller may
  // keep running.
  EXPECT_EQ(MUI::DialogUpdate(), "");
}

TEST_F(MenuDialog, ReviewPromptMessages) {
  Localize::LoadLanguageFile(false);
  // These are references to the live tables, so the edits below change what the message is built
  // from.
  auto& primary = *Localize::textTable;
  auto& multi = *Localize::textTableMulti;
  const std::string title = Localize::GetText("AppTitle");
  ASSERT_FALSE(title.empty());

  // A footer of the language's own.
  EXPECT_EQ(MUI::ReviewMessage(true), title + " " + Localize::GetText("ReviewFooter"));

  // None: the built-in English request, for a game or an app.
  primary.erase("ReviewFooter");
  // The key has to go from both tables, or the footer could still be found in the other one.
  multi.erase("ReviewFooter");
  EXPECT_EQ(MUI::ReviewMessage(true),
            "If you enjoy playing " + title +
                ", would you mind taking a moment to rate it? It won't take more than a minute. "
                "Thanks for your support!");
  // Finding the text at position 0 means the message starts with it; only the verb differs from
  // the game's wording.
  EXPECT_EQ(MUI::ReviewMessage(false).rfind("If you enjoy using " + title + ",", 0), 0u);

  // Japanese: the title followed directly by the footer for the screen's shape.
  Localize::language = SystemLanguage::Japanese;
  primary["ReviewFooterPortrait"] = "P";
  primary["ReviewFooterLandscape"] = "L";
  multi.erase("ReviewFooterPortrait");
  multi.erase("ReviewFooterLandscape");
  // The ratio is width over height: 800 / 480 is about 1.67 and picks the landscape footer, 480 /
  // 800 = 0.6 the portrait one. It is set directly, without resizing the window.
  MUI::aspectRatio = 800.0f / 480.0f;
  EXPECT_EQ(MUI::ReviewMessage(true), title + "L");
  MUI::aspectRatio = 480.0f / 800.0f;
  EXPECT_EQ(MUI::ReviewMessage(true), title + "P");

  MUI::DialogSetupReview(true);
  EXPECT_EQ(MUI::dialogKey, "Review");
  EXPECT_EQ(MUI::scrDialog->effect, MyCanvas::SWELL);
  EXPECT_NE(MUI::scrDialog->node()->FindDescendant("Button_02"), nullptr);
}

}  // namespace
}  // namespace common::test

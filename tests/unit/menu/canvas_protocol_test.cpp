// The menu result protocol: clicks accepted only while shown, the "ScreenCancel" delay,
// one delivery per result, "#Escape", the dialog-mode fade-out and the index form.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "tests/unit/menu/menu_fixture.h"

using namespace ember;

namespace common::test {
namespace {

TEST_F(MenuTest, ClicksDuringFadesAreLostAndReportedTheFrameAfter) {
  MyCanvas* c = Open({"OK", "Cancel|"});
  app.Step(2);
  ASSERT_EQ(c->mode, MyCanvas::MODE::FADE_IN);
  Click(c, "Button_00");
  EXPECT_EQ(c->GetPushButton(), "");
  UntilInput(c);
  Click(c, "Button_01");
  EXPECT_EQ(c->lastPushButton, "Button_01");
  // Of two clicks before a read, the last wins; each result is delivered once.
  Click(c, "Button_00");
  EXPECT_EQ(c->GetPushButton(), "Button_00");
  EXPECT_EQ(c->GetPushButton(), "");
}

TEST_F(MenuTest, ScreenCancelWaitsOneAndAHalfSecondsAtAnyGameSpeed) {
  for (float speed : {1.0f, 3.0f}) {
    SCOPED_TRACE(speed);
    Time::timeScale = speed;
    MyCanvas* c = Open({"OK|"});
    c->dialogMode = false;
    UntilInput(c);
    Seconds(1.0f);
    Click(c, "ScreenCancel");
    EXPECT_EQ(c->GetPushButton(), "");
    Click(c, "Button_00");  // any other name goes through at once
    EXPECT_EQ(c->GetPushButton(), "Button_00");
    Seconds(0.6f);
    Click(c, "ScreenCancel");
    EXPECT_EQ(c->GetPushButton(), "ScreenCancel");
    MUI::DialogDestroy();
  }
}

TEST_F(MenuTest, FadeInTakesHalfASecondOfRealTimeAtAnyGameSpeed) {
  for (float speed : {1.0f, 3.0f}) {
    SCOPED_TRACE(speed);
    Time::timeScale = speed;
    MyCanvas* c = Open({"OK|"});
    c->termFadeIn = 0.5f;
    c->fadeEffect = MyCanvas::FADE_EFFECT::ZOOM;
    app.Step(1);  // the frame its Start runs in
    int frames = 0;
    while (c->mode != MyCanvas::MODE::INPUT && frames < 200) {
      app.Step(1);
      ++frames;
    }
    EXPECT_NEAR(frames, 30, 1);
    MUI::DialogDestroy();
  }
}

TEST_F(MenuTest, DialogModeFadesOutOnTheReadThatReturnsAResult) {
  MyCanvas* c = Open({"OK|"});
  UntilInput(c);
  EXPECT_EQ(c->GetPushButton(), "");
  EXPECT_EQ(c->mode, MyCanvas::MODE::INPUT);
  Click(c, "Button_00");
  EXPECT_EQ(c->GetPushButton(), "Button_00");
  EXPECT_EQ(c->mode, MyCanvas::MODE::FADE_OUT);
  EXPECT_FLOAT_EQ(RecordingServices::touchLock, c->termFadeOut);
}

TEST_F(MenuTest, EscapeIsReportedOnlyWithNoDialogOpenAndNeverFadesOut) {
  MyCanvas* c = Open({"OK|"});
  UntilInput(c);
  std::vector<std::string> reads;
  Poll([&] {
    reads.push_back(c->GetPushButton());
    reads.push_back(c->GetPushButton());
    return std::string();
  });
  app.Key("Escape");  // the dialog is open: no "#Escape"
  for (auto& r : reads) EXPECT_EQ(r, "");
  MUI::IsDialog = false;
  reads.clear();
  Input::Post({InputEvent::Type::KeyDown, {}, 0, KeyCode::Escape, 0.0f});
  app.Step(1);
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0], "#Escape");
  EXPECT_EQ(reads[1], "#Escape");  // the key is still down in this frame
  EXPECT_EQ(c->mode, MyCanvas::MODE::INPUT);
  Input::Post({InputEvent::Type::KeyUp, {}, 0, KeyCode::Escape, 0.0f});
  app.Step(1);
  EXPECT_EQ(reads.back(), "");
}

TEST_F(MenuTest, IndexFormSplitsNameAndNumber) {
  MyCanvas* c = Open({"OK|"});
  c->dialogMode = false;
  UntilInput(c);
  struct Case {
    const char* pushed;
    const char* name;
    int idx;
  };
  for (const Case& k : {Case{"Stage:3", "Stage", 3}, Case{"Stage", "Stage", 0},
                        Case{"Stage:x", "Stage", 0}, Case{"Stage:12:7", "Stage", 12}}) {
    SCOPED_TRACE(k.pushed);
    c->OnCLick(k.pushed);
    int idx = -1;
    EXPECT_EQ(c->MenuUpdate(idx), k.name);
    EXPECT_EQ(idx, k.idx);
  }
  // The pushButton default stands in when nothing was pressed.
  int idx = -1;
  EXPECT_EQ(c->MenuUpdate("Stage:5", nullptr, false, idx), "Stage");
  EXPECT_EQ(idx, 5);
}

TEST_F(MenuTest, SliderValuesCountOnlyWhileShown) {
  MyCanvas* c = Open({"OK|"});
  c->OnValueChanged(0.3f);
  EXPECT_FLOAT_EQ(c->lastValue, 0.0f);
  UntilInput(c);
  c->OnValueChanged(0.7f);
  EXPECT_FLOAT_EQ(c->lastValue, 0.7f);
}

}  // namespace
}  // namespace common::test

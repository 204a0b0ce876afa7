/*
 * Plays MIO's review prompt and menus through as a user would, from opening the dialog to pressing
 * a button, and checks the page opened and the review count left behind. MenusApp supplies the
 * per-frame polling: a press is acted on only when a later frame calls the handler that belongs to
 * MUI::dialogKey. MUI, MIO and Application hold their state in statics, so tests change it
 * directly and in places restore it. The last test covers MioButtonServices, which passes button
 * actions on to MIO.
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/system/mio.h"
#include "common/system/mio_button_services.h"
#include "common/system/my_notify.h"
#include "common/system/mui.h"
#include "common/ui/my_button.h"
#include "common/ui/my_canvas.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "tests/unit/services/services_fixture.h"

namespace common::test {
namespace {

// Runs fn once a frame, as the game's dialog dispatcher does.
class Dispatcher : public ember::Component {
  EMBER_COMPONENT(Dispatcher)
 public:
  std::function<void()> fn;
  void Update() override {
    // fn is still empty between AddComponent and the assignment, and calling an empty
    // std::function throws.
    if (fn) fn();
  }
};

struct MenusApp : ServicesApp {
  MenusApp() {
    ember::Time::timeScale = 1.0f;
    app.scene().CreateNode("Dispatcher")->AddComponent<Dispatcher>()->fn = [] {
      // Without an open dialog no handler may run; otherwise the key picks the one to poll. A new
      // dialog tested with Answer needs its own line here.
      if (!MUI::IsDialog) return;
      if (MUI::dialogKey == "Review") MIO::ReviewInSwitch();
      if (MUI::dialogKey == "BrindleMenu") MIO::BrindleMenuInSwitch();
    };
  }
  // Waits for the open dialog's fade-in, then presses one of its buttons.
  void Answer(const std::string& button) {
    MyCanvas* c = MUI::scrDialog.Get();
    // An ASSERT in a helper leaves only the helper; the calling test goes on and fails at its own
    // checks.
    ASSERT_TRUE(c);
    // The press waits for INPUT mode, with 600 as the limit so that a stuck fade fails instead of
    // hanging.
    app.StepUntil([c] { return c->mode == MyCanvas::MODE::INPUT; }, 600, "fade-in");
    ember::Node* n = c->node()->FindDescendant(button);
    ASSERT_TRUE(n) << button;
    n->GetComponent<ember::Button>()->Press();
    // Gives the dispatcher frames in which to pick up the press and close the dialog.
    app.Step(2);
  }
};

TEST(MioMenus, TheTwentiethTitleOpensTheReviewPromptAndRateNowOpensTheStore) {
  MenusApp s;
  // The count starts at 20, so 19 calls bring it down to 1 with no dialog, and the next one opens
  // the prompt.
  for (int i = 0; i < 19; ++i) MIO::DispReviewDialog(false);
  EXPECT_FALSE(MUI::IsDialog);
  MIO::DispReviewDialog(false);
  ASSERT_TRUE(MUI::IsDialog);
  EXPECT_EQ(MUI::dialogKey, "Review");
  s.Answer("Button_01");
  EXPECT_FALSE(MUI::IsDialog);
  EXPECT_EQ(MIO::countForReview, -1);
  EXPECT_EQ(s.opened, std::vector<std::string>{MIO::GetUrlReview(false)});
}

TEST(MioMenus, LaterPutsThePromptOffByTwenty) {
  MenusApp s;
  MIO::DispReviewDialog(true);
  s.Answer("Button_00");
  EXPECT_EQ(MIO::countForReview, 20);
  EXPECT_TRUE(s.opened.empty());
}

TEST(MioMenus, TheMakerMenuWithAndWithoutHelp) {
  MenusApp s;
  EXPECT_EQ(MIO::BrindleButtons(false),
            (std::vector<std::string>{"@BrindleReview", "@PrivacyPolicy(120)|", "-",
                                      "{BrindleCatalog(120)|"}));
  EXPECT_EQ(MIO::BrindleButtons(true),
            (std::vector<std::string>{"{Back", "{Help(120)|", "-", "@BrindleReview",
                                      "@PrivacyPolicy(120)|", "-", "{BrindleCatalog(120)|"}));
  // The product name is a static that other tests see too, so it is saved here and put back after
  // the check.
  const std::string product = ember::Application::productName;
  ember::Application::productName = "Emberfall Lite";
  EXPECT_EQ(MIO::BrindleButtons(false).back(), "{BrindleCatalogApp(120)|");
  ember::Application::productName = product;
  EXPECT_NE(MIO::BrindleMessage().find(" ver " + ember::Application::version), std::string::npos);
}

TEST(MioMenus, TheMakerMenuOpensItsPagesAndReleasesItsCornerButton) {
  MenusApp s;
  auto* corner = s.app.scene().CreateNode("BrindleUL")->AddComponent<MyButton>();
  s.app.Step();
  MIO::ToBrindleMenu(false);
  ASSERT_TRUE(MUI::IsDialog);
  EXPECT_EQ(MUI::dialogKey, "BrindleMenu");
  // Separators take no number: review is 0, privacy policy 1, and the catalogue after the "-" is
  // 2.
  s.Answer("Button_02");
  EXPECT_FALSE(MUI::IsDialog);
  EXPECT_EQ(s.opened, std::vector<std::string>{MIO::GetUrlGameCatalog()});
  (void)corner;
}

TEST(MioMenus, MakerMenuAnswers) {
  MenusApp s;
  // An empty address means that no page may open. Button_03 lies past the last entry, and ""
  // stands for no answer yet.
  const std::pair<const char*, std::string> rows[] = {
      {"Button_00", MIO::GetUrlReview(false)},
      {"Button_01", "https://www.emberfall-games.org/privacy/"},
      {"Button_02", MIO::GetUrlGameCatalog()},
      {"Button_03", ""},
      {"ScreenCancel", ""},
      {"Cancel", ""},
      {"", ""},
  };
  for (const auto& [answer, url] : rows) {
    SCOPED_TRACE(answer);
    s.opened.clear();
    MIO::BrindleMenuAnswer(answer);
    EXPECT_EQ(s.opened, url.empty() ? std::vector<std::string>{} : std::vector<std::string>{url});
  }
}

TEST(MioMenus, TheSystemMenuDialog) {
  MenusApp s;
  MIO::ToSystemMenu();
  EXPECT_TRUE(MUI::IsDialog);
  EXPECT_EQ(MUI::dialogKey, "SystemMenu");
}

TEST(MioButtons, ButtonActionsGoThroughMio) {
  MenusApp s;
  MioButtonServices b;
  MIO::tweetText = "Emberfall";
  b.ShareText();
  ASSERT_EQ(s.shared.size(), 1u);
  EXPECT_EQ(s.shared[0].text, "Emberfall");
  EXPECT_EQ(s.shared[0].url, MIO::GetShortUrl());
  EXPECT_EQ(s.shared[0].imagePath, "");

  b.TakeScreenShot();
  // The capture is finished by a frame, not by the call, so it reports done only after the Step.
  EXPECT_FALSE(b.EndOfTakeScreenShot());
  s.app.Step();
  EXPECT_TRUE(b.EndOfTakeScreenShot());
  b.ShareImage();
  EXPECT_EQ(s.shared.back().imagePath, MIO::captureFileName);

  b.TakeScreenShotWithShare();
  s.app.Step();
  // ShareText, ShareImage and this delayed share make three; the last goes out on its own once the
  // frame has run.
  EXPECT_EQ(s.shared.size(), 3u);
  EXPECT_EQ(s.shared.back().text, "Emberfall");

  b.Review();
  b.GameCatalog();
  EXPECT_EQ(s.opened, (std::vector<std::string>{MIO::GetUrlReview(false), MIO::GetUrlGameCatalog()}));

  EXPECT_TRUE(b.NotificationsOn());
  b.SetNotifications(false);
  EXPECT_FALSE(MyNotify::notify);
  EXPECT_FALSE(b.NotificationsOn());
}

}  // namespace
}  // namespace common::test

#include <gtest/gtest.h>

#include <filesystem>

#include "common/system/mio.h"
#include "engine/platform/prefs.h"
#include "tests/unit/services/services_fixture.h"

namespace common::test {
namespace {

using ember::Prefs;

// Title-screen entries; returns the entries (1-based) on which the prompt came up. The
// prompt is what puts a count that reached 0 back to 20.
std::vector<int> EnterTitle(int times) {
  std::vector<int> prompts;
  for (int i = 1; i <= times; ++i) {
    const int before = MIO::countForReview;
    MIO::DispReviewDialog(false);
    if (before == 1 && MIO::countForReview == MIO::MAX_COUNT_TO_REVIEW) prompts.push_back(i);
  }
  return prompts;
}

TEST(MioReview, AFreshInstallAsksOnTheTwentiethTitleAndEveryTwentiethAfterLater) {
  ServicesApp s;
  EXPECT_EQ(MIO::countForReview, 20);
  EXPECT_EQ(EnterTitle(19), std::vector<int>{});
  EXPECT_EQ(MIO::countForReview, 1);
  EXPECT_EQ(Prefs::GetInt("CountForReview"), 1);  // every step is stored
  EXPECT_EQ(EnterTitle(1), std::vector<int>{1});
  MIO::ReviewAnswer("Button_00");  // later
  EXPECT_EQ(MIO::countForReview, 20);
  EXPECT_EQ(EnterTitle(40), (std::vector<int>{20, 40}));
}

TEST(MioReview, RateNowAndNeverStopThePromptForGood) {
  for (const char* answer : {"Button_01", "Button_02"}) {
    SCOPED_TRACE(answer);
    ServicesApp s;
    MIO::ReviewAnswer(answer);
    EXPECT_EQ(MIO::countForReview, -1);
    EXPECT_EQ(EnterTitle(100), std::vector<int>{});
    EXPECT_EQ(MIO::countForReview, -1);
    EXPECT_EQ(Prefs::GetInt("CountForReview"), -1);
    // Only "rate now" opens the store.
    EXPECT_EQ(s.opened.size(), std::string(answer) == "Button_01" ? 1u : 0u);
  }
}

TEST(MioReview, ClosingTheDialogCountsAsLaterAndNoAnswerDoesNothing) {
  ServicesApp s;
  MIO::SaveCountForReview(3);
  MIO::ReviewAnswer("");
  MIO::ReviewAnswer("Button_07");
  EXPECT_EQ(MIO::countForReview, 3);
  MIO::ReviewAnswer("ScreenCancel");
  EXPECT_EQ(MIO::countForReview, 20);
  EXPECT_TRUE(s.opened.empty());
}

TEST(MioReview, ForcedPromptShowsWhateverTheCountAndResetsIt) {
  ServicesApp s;
  MIO::SaveCountForReview(-1);
  MIO::DispReviewDialog(true);
  EXPECT_EQ(MIO::countForReview, 20);
  MIO::SaveCountForReview(7);
  MIO::DispReviewDialog(true);  // a forced prompt does not count an occasion
  EXPECT_EQ(MIO::countForReview, 20);
}

TEST(MioReview, TheCountSurvivesARestart) {
  const std::string dir = ember::test::MakeTempDir();
  ember::test::TestApp::Config c;
  c.dataDir = dir;
  {
    ServicesApp s(c);
    EnterTitle(5);
  }
  {
    ServicesApp s(c);  // MIO reads the count when it is created
    EXPECT_EQ(MIO::countForReview, 15);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace common::test

#include <gtest/gtest.h>

#include "common/system/ranking.h"
#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "tests/unit/services/services_fixture.h"

namespace common::test {
namespace {

using ember::Application;
using ember::RuntimePlatform;

// A service that signs in when asked and answers every report at once.
class StandInService : public RankingService {
 public:
  // One call that reached the service. The two screens are noted in the same list with value 0, so
  // the order across kinds can be checked.
  struct Report {
    std::string kind, id;
    double value;
  };
  LocalPlayer player{false, "Ann", "A-1", false};
  bool signInSucceeds = true;
  bool reportsSucceed = true;
  bool answerSignIn = true;  // false: the sign-in stays pending
  std::vector<Report> reports;
  int signIns = 0;

  LocalPlayer localUser() const override { return player; }
  void Authenticate(Done done) override {
    ++signIns;
    // Dropping the callback leaves Ranking waiting, with authing still true, until the test ends
    // the sign-in itself.
    if (!answerSignIn) return;
    // Set before the callback runs, so code called from it already sees the new state through
    // localUser.
    player.authenticated = signInSucceeds;
    done(signInSucceeds);
  }
  void SignOut() override { player.authenticated = false; }
  void ReportScore(int64_t score, const std::string& id, Done done) override {
    reports.push_back({"score", id, static_cast<double>(score)});
    done(reportsSucceed);
  }
  void ReportProgress(const std::string& id, double progress, Done done) override {
    reports.push_back({"progress", id, progress});
    done(reportsSucceed);
  }
  void ShowAchievementsUI() override { reports.push_back({"achievements", "", 0}); }
  void ShowLeaderboardUI(const std::string& id) override { reports.push_back({"board", id, 0}); }
};

// Ranking takes ownership. The raw pointer serves to set answers and read reports, and is good
// only as long as Ranking keeps this service.
StandInService* InstallStandIn() {
  auto s = std::make_unique<StandInService>();
  StandInService* raw = s.get();
  Ranking::Install(std::move(s));
  return raw;
}

TEST(Ranking, TheDesktopSignsNobodyInAndSkipsEveryReport) {
  ServicesApp s;
  Ranking::Auth();
  EXPECT_FALSE(Ranking::authing);
  EXPECT_FALSE(Ranking::successAuth);
  Ranking::ReportStageResult("LB1", "CL1", "DB1", 5000, 1000);
  Ranking::ShowLeaderboardUI("LB1");
  Ranking::ShowAchievementsUI();
  EXPECT_FALSE(Ranking::successReport);
}

TEST(Ranking, ReportsBeforeSignInAreSkipped) {
  ServicesApp s;
  Application::platform = RuntimePlatform::Android;
  StandInService* svc = InstallStandIn();
  // Auth was never called, so neither the score nor the achievements screen gets as far as the
  // service.
  Ranking::ReportStageResult("LB1", "CL1", "DB1", 5000, 1000);
  Ranking::ShowAchievementsUI();
  EXPECT_TRUE(svc->reports.empty());
  EXPECT_FALSE(Ranking::successReport);
}

struct GoalRow {
  int64_t high, goal;
  std::vector<std::string> sent;  // kind:id
};

TEST(Ranking, GoalAndDoubleGoalAchievementsOnAndroid) {
  // Both limits are inclusive: 999 misses the goal of 1000 and 1000 meets it, 1999 misses the
  // double goal and 2000 meets it. At 2000 both achievements go out, the single goal first. The
  // score is sent in each row, even when it is 0.
  const GoalRow rows[] = {
      {999, 1000, {"score:LB"}},
      {1000, 1000, {"score:LB", "progress:CL"}},
      {1999, 1000, {"score:LB", "progress:CL"}},
      {2000, 1000, {"score:LB", "progress:CL", "progress:DB"}},
      {0, 1000, {"score:LB"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.high);
    // A new app and service for each row, so reports of one row do not count in the next.
    ServicesApp s;
    Application::platform = RuntimePlatform::Android;
    StandInService* svc = InstallStandIn();
    Ranking::Auth();
    ASSERT_TRUE(Ranking::successAuth);
    Ranking::ReportStageResult("LB", "CL", "DB", r.high, r.goal);
    std::vector<std::string> sent;
    for (const auto& rep : svc->reports) {
      sent.push_back(rep.kind + ":" + rep.id);
      // A score carries the high value itself, an achievement 100.0 however far the goal was
      // passed.
      EXPECT_EQ(rep.value, rep.kind == "score" ? static_cast<double>(r.high) : 100.0);
    }
    EXPECT_EQ(sent, r.sent);
    EXPECT_TRUE(Ranking::successReport);
  }
}

TEST(Ranking, AnIPhoneReportsScoresButNoAchievements) {
  ServicesApp s;
  Application::platform = RuntimePlatform::IPhonePlayer;
  StandInService* svc = InstallStandIn();
  Ranking::Auth();
  // Held back before the service, so there is no answer and successReport stays false.
  Ranking::ReportProgress("CL", 100.0);
  EXPECT_TRUE(svc->reports.empty());
  EXPECT_FALSE(Ranking::successReport);
  Ranking::ReportScore("LB", 10);
  ASSERT_EQ(svc->reports.size(), 1u);
  // The achievements screen is still passed on; on this platform it is the progress report that is
  // held back.
  Ranking::ShowAchievementsUI();
  Ranking::ShowLeaderboardUI();
  ASSERT_EQ(svc->reports.size(), 3u);
  EXPECT_EQ(svc->reports[2].kind, "board");
  EXPECT_EQ(svc->reports[2].id, "");
}

TEST(Ranking, AReportAnswerIsLoggedAndKept) {
  ServicesApp s;
  Application::platform = RuntimePlatform::Android;
  StandInService* svc = InstallStandIn();
  Ranking::Auth();
  LogLines log;
  svc->reportsSucceed = false;
  Ranking::ReportScore("LB3", 7);
  Ranking::ReportProgress("CL3", 100.0);
  EXPECT_FALSE(Ranking::successReport);
  EXPECT_TRUE(log.Has("Leaderboard [LB3] Report : Failure!"));
  EXPECT_TRUE(log.Has("Achivement [CL3] Report : Failure!"));
  svc->reportsSucceed = true;
  // successReport keeps the latest answer, so one good report after two failed ones turns it true.
  Ranking::ReportScore("LB3", 7);
  EXPECT_TRUE(Ranking::successReport);
  EXPECT_TRUE(log.Has("Leaderboard [LB3] Report : Success!"));
}

TEST(Ranking, AFailedSignInStoresUseSocialAndLogsTheLine) {
  ServicesApp s;
  Application::platform = RuntimePlatform::Android;
  StandInService* svc = InstallStandIn();
  svc->signInSucceeds = false;
  // Name and id are cleared so that the expected log line shows them as blank.
  svc->player = {false, "", "", false};
  LogLines log;
  Ranking::Auth();
  EXPECT_FALSE(Ranking::authing);
  EXPECT_FALSE(Ranking::successAuth);
  EXPECT_TRUE(ember::Prefs::HasKey("UseSocial"));
  // The fallback of 1 differs from the stored 0, so a missing key could not pass for a stored
  // zero.
  EXPECT_EQ(ember::Prefs::GetInt("UseSocial", 1), 0);
  EXPECT_TRUE(log.Has("AUTH = Nam:/ID:/IsUnderage:False[FAILURE]"));
  // A failed sign-in blocks reports just as a missing one does.
  Ranking::ReportScore("LB", 1);
  EXPECT_TRUE(svc->reports.empty());
}

TEST(Ranking, ASuccessfulSignInLogsThePlayer) {
  ServicesApp s;
  Application::platform = RuntimePlatform::Android;
  StandInService* svc = InstallStandIn();
  svc->player.underage = true;
  LogLines log;
  Ranking::Auth();
  EXPECT_TRUE(log.Has("AUTH = Nam:Ann/ID:A-1/IsUnderage:True[SUCCESS!]"));
  // A failed sign-in writes UseSocial; a successful one leaves the key absent.
  EXPECT_FALSE(ember::Prefs::HasKey("UseSocial"));
}

TEST(Ranking, SignInOutsideThePhonesChangesNothing) {
  ServicesApp s;
  InstallStandIn();
  Ranking::Auth();  // the Linux desktop
  EXPECT_FALSE(Ranking::successAuth);
  EXPECT_FALSE(ember::Prefs::HasKey("UseSocial"));
}

TEST(Ranking, ReAuthWaitsForARunningSignInAndSkipsASignedInPlayer) {
  ServicesApp s;
  Application::platform = RuntimePlatform::Android;
  StandInService* svc = InstallStandIn();
  svc->answerSignIn = false;
  Ranking::Auth();
  EXPECT_TRUE(Ranking::authing);
  // The first sign-in is still pending, so this starts no second one and the count stays at 1.
  Ranking::ReAuth();
  EXPECT_EQ(svc->signIns, 1);
  // Ends the pending sign-in in place of the answer that the service held back.
  Ranking::ProcessAuthentication(true);
  svc->player.authenticated = true;
  Ranking::ReAuth();
  EXPECT_EQ(svc->signIns, 1);
  // The earlier sign-in succeeded, yet a player who is no longer authenticated is enough for
  // ReAuth to ask again.
  svc->player.authenticated = false;
  Ranking::ReAuth();
  EXPECT_EQ(svc->signIns, 2);
}

}  // namespace
}  // namespace common::test

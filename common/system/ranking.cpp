/*
 * Passes sign-in, reports and screens to the one installed service and keeps their outcome in
 * shared flags. A successful ProcessAuthentication on a phone sets successAuth, which the reports
 * and screens check first. Report outcomes arrive later through callbacks that write
 * successReport.
 */
#include "common/system/ranking.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/platform/application.h"
#include "engine/platform/prefs.h"

using namespace ember;

namespace common {

namespace {

// Sole owner of the service: a pointer from Service() dangles once Install replaces it or
// ResetStatics destroys it.
std::unique_ptr<RankingService>& Installed() {
  static std::unique_ptr<RankingService> service;
  return service;
}

bool OnPhone() {
  return Application::platform == RuntimePlatform::IPhonePlayer ||
         Application::platform == RuntimePlatform::Android;
}

}  // namespace

void Ranking::Install(std::unique_ptr<RankingService> service) { Installed() = std::move(service); }
RankingService* Ranking::Service() { return Installed().get(); }

void Ranking::Auth() {
  // The desktop has no service: no sign-in starts and every report stays skipped.
  RankingService* s = Service();
  if (!s) return;
  // Set before the call, since a service may answer at once; set afterwards, the flag would stay
  // true and block ReAuth.
  authing = true;
  s->Authenticate([](bool success) { ProcessAuthentication(success); });
}

void Ranking::ReAuth() {
  RankingService* s = Service();
  // Does nothing when the player is signed in or a sign-in is still running.
  if ((s && s->localUser().authenticated) || authing) return;
  Auth();
}

std::string Ranking::AuthLogLine(const RankingService::LocalPlayer& player, bool success) {
  return fmt::format("AUTH = Nam:{}/ID:{}/IsUnderage:{}[{}]", player.userName, player.userId,
                     player.underage ? "True" : "False", success ? "SUCCESS!" : "FAILURE");
}

void Ranking::ProcessAuthentication(bool success) {
  authing = false;
  // Off the phones the attempt is closed but successAuth keeps its value.
  if (!OnPhone()) return;
  successAuth = success;
  if (!success) {
    // A failed sign-in also switches off the stored social preference and flushes it at once.
    Prefs::SetInt(USE_SOCIAL_KEY, 0);
    Prefs::Save();
  }
  RankingService* s = Service();
  Debug::Log(AuthLogLine(s ? s->localUser() : RankingService::LocalPlayer{}, success));
}

void Ranking::SignOut() {
  if (RankingService* s = Service()) s->SignOut();
}

void Ranking::ReportScore(const std::string& id, int64_t score) {
  if (!successAuth) return;
  successReport = false;
  // successReport is already cleared here, so a report skipped for platform or service reads as
  // not successful.
  RankingService* s = Service();
  if (!OnPhone() || !s) return;
  // The id is captured by value because the callback can outlive the caller's string.
  s->ReportScore(score, id, [id](bool ok) {
    successReport = ok;
    Debug::Log("Leaderboard [{}] Report : {}", id, ok ? "Success!" : "Failure!");
  });
}

void Ranking::ReportProgress(const std::string& id, double prg) {
  if (!successAuth) return;
  successReport = false;
  RankingService* s = Service();
  // Progress goes out on Android only, whereas scores go out on both phone platforms.
  if (Application::platform != RuntimePlatform::Android || !s) return;
  s->ReportProgress(id, prg, [id](bool ok) {
    successReport = ok;
    Debug::Log("Achivement [{}] Report : {}", id, ok ? "Success!" : "Failure!");
  });
}

void Ranking::ShowLeaderboardUI() { ShowLeaderboardUI(""); }

void Ranking::ShowLeaderboardUI(const std::string& id) {
  if (!successAuth || !OnPhone()) return;
  if (RankingService* s = Service()) s->ShowLeaderboardUI(id);
}

void Ranking::ShowAchievementsUI() {
  if (!successAuth || !OnPhone()) return;
  if (RankingService* s = Service()) s->ShowAchievementsUI();
}

// With a goal of 1000, a score of 1500 reports the board and the clear achievement, and 2000 adds
// the double one. The reports share successReport, so it ends with whichever callback ran last.
void Ranking::ReportStageResult(const std::string& leaderboardId, const std::string& clearId,
                                const std::string& doubleId, int64_t highScore, int64_t goal) {
  ReportScore(leaderboardId, highScore);
  if (highScore >= goal) ReportProgress(clearId, 100.0);
  if (highScore >= 2 * goal) ReportProgress(doubleId, 100.0);
}

void Ranking::ResetStatics() {
  successAuth = false;
  successReport = false;
  authing = false;
  Installed().reset();
}

}  // namespace common

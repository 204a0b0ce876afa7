#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/system/ranking_service.h"

namespace common {

// The link to the online leaderboards and achievements. Reports and screens are skipped
// until a sign-in succeeds, and outside the phone platforms. The desktop installs no
// service: Auth does nothing, so every report is skipped.
class Ranking {
 public:
  static inline bool successAuth = false;
  static inline bool successReport = false;
  static inline bool authing = false;
  static constexpr const char* USE_SOCIAL_KEY = "UseSocial";

  static void Auth();
  static void ReAuth();
  static void ProcessAuthentication(bool success);
  static void SignOut();
  static void ReportScore(const std::string& id, int64_t score);
  static void ReportProgress(const std::string& id, double prg);
  static void ShowLeaderboardUI();
  static void ShowLeaderboardUI(const std::string& id);
  static void ShowAchievementsUI();

  // What a game's end reports for a stage: its stored high score to its board, the
  // clear achievement at the goal, the double-score one at twice the goal.
  static void ReportStageResult(const std::string& leaderboardId, const std::string& clearId,
                                const std::string& doubleId, int64_t highScore, int64_t goal);

  // The sign-in line ProcessAuthentication writes.
  static std::string AuthLogLine(const RankingService::LocalPlayer& player, bool success);

  // none = the desktop: no service. Every Statics reset goes back to none, so a real
  // service is installed once the app has started.
  static void Install(std::unique_ptr<RankingService> service);
  static RankingService* Service();
  static void ResetStatics();
};

}  // namespace common

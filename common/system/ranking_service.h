#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace common {

// An online leaderboard and achievement service with a local player. The desktop has
// none installed; a real service (or a test's stand-in) fills this in.
class RankingService {
 public:
  struct LocalPlayer {
    bool authenticated = false;
    std::string userName;
    std::string userId;
    bool underage = false;
  };
  using Done = std::function<void(bool success)>;

  virtual ~RankingService() = default;
  virtual LocalPlayer localUser() const = 0;
  // Starts a sign-in; done runs on the main thread with the outcome.
  virtual void Authenticate(Done done) = 0;
  virtual void SignOut() = 0;
  virtual void ReportScore(int64_t score, const std::string& id, Done done) = 0;
  virtual void ReportProgress(const std::string& id, double progress, Done done) = 0;
  virtual void ShowAchievementsUI() = 0;
  // id empty: every board.
  virtual void ShowLeaderboardUI(const std::string& id) = 0;
};

}  // namespace common

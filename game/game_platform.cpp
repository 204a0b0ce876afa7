// The platform services the game calls: MIO, Ranking and the advert wrapper.
#include "game/game_platform.h"

#include "common/advertisement/my_ad_mob.h"
#include "common/system/mio.h"
#include "common/system/ranking.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "game/game.h"

using namespace ember;
using common::MIO;
using common::Ranking;

namespace game::game_platform {

namespace {
// One handle shared by the banner functions, created on first use and null until FindAds has found
// the component.
Handle<common::MyAdMob>& Ads() {
  static Handle<common::MyAdMob> ads;
  return ads;
}
}  // namespace

void LoadReviewCounter() {
  MIO::LoadCountForReview();
}
void CountDownReview() {
  MIO::DispReviewDialog(false);
}
void ReviewDialogUpdate() {
  MIO::ReviewInSwitch();
}
void BrindleMenuUpdate() {
  MIO::BrindleMenuInSwitch();
}
void Review() {
  MIO::Review();
}
void OpenPrivacyPolicy() {
  MIO::PrivacyPolicy();
}
void GameCatalog() {
  MIO::GameCatalog();
}
void SetDefaultTweet(const std::string& text) {
  MIO::tweetText = text;
}
std::string GetShortUrl() {
  return MIO::GetShortUrl();
}
void ShareImage(const std::string& text, const std::string& message) {
  MIO::ShareImage(text, message);
}
void TakeScreenShot() {
  // Has to come before DispScreenShot: ToGameOver takes the picture, and Update_GameOver shows it
  // with the result screen.
  MIO::TakeScreenShot();
}
void DispScreenShot() {
  MIO::DispScreenShot({0.0f, 0.0f, 6.0f}, {0.5f, 0.5f, 6.0f}, 0.0f, 0.25f, true);
}
void DestroyScreenShot() {
  MIO::DestroyScreenShot();
}
void Auth() {
  Ranking::Auth();
}
void ReportStageResult(int stage, int highScore, int goal) {
  // The three tables start at 0 while stages start at 1, so stage 1 uses entry 0 and stage
  // MAX_STAGE the last one used. Any other stage is dropped without a report, which keeps the
  // index in range.
  if (stage < 1 || stage > Game::MAX_STAGE) return;
  Ranking::ReportStageResult(Game::LEADERBOARD[stage - 1], Game::ACHIEVEMENT_STAGECLEAR[stage - 1],
                             Game::ACHIEVEMENT_DOUBLESCORE[stage - 1], highScore, goal);
}
void ReportAchievement(const std::string& achievement, float progress) {
  Ranking::ReportProgress(achievement, progress);
}
void ShowLeaderboard(const std::string& leaderboard) {
  Ranking::ShowLeaderboardUI(leaderboard);
}

// Call this before the banner functions are expected to work. If the node or its component is
// missing, the handle becomes null and showing, hiding and removing the banner do nothing. Calling
// it again replaces the earlier handle.
void FindAds() {
  Node* n = ember::Find("Ads");
  Ads() = Handle<common::MyAdMob>(n ? n->GetComponent<common::MyAdMob>() : nullptr);
}
void ShowBanner() {
  if (auto* a = Ads().Get()) a->BannerShow();
}
void HideBanner() {
  if (auto* a = Ads().Get()) a->BannerHide();
}
// Destroys the banner instead of hiding it; starting a game and leaving the pause menu both come
// through here.
void RemoveBanner() {
  if (auto* a = Ads().Get()) a->BannerDestroy();
}

}  // namespace game::game_platform

#pragma once

#include <string>

// The game's calls into the platform services: store links, sharing and the review
// prompt, the screenshot, the online leaderboard and the banner advert. Each has one
// function here, so the flow code reads the same whichever services are in the build.
namespace game::game_platform {

// The review prompt's counter from the store.
void LoadReviewCounter();
// Counts the review prompt down on a title entry and opens it when due.
void CountDownReview();
// The answers of the review prompt and the maker menu (read by their own handlers).
void ReviewDialogUpdate();
void BrindleMenuUpdate();
void Review();
void OpenPrivacyPolicy();
void GameCatalog();

// The share text of the title and the buttons; the short store link.
void SetDefaultTweet(const std::string& text);
std::string GetShortUrl();
// Shares the last screenshot with a heading and a message.
void ShareImage(const std::string& text, const std::string& message);

// The game-over screenshot: taken when the game ends, shown on the result screen,
// discarded on the title.
void TakeScreenShot();
void DispScreenShot();
void DestroyScreenShot();

// The online service.
void Auth();
// The best score of a stage and the achievements it reached.
void ReportStageResult(int stage, int highScore, int goal);
void ReportAchievement(const std::string& achievement, float progress);
void ShowLeaderboard(const std::string& leaderboard);

// The banner advert of the title, pause and result screens, on the node "Ads".
void FindAds();
void ShowBanner();
void HideBanner();
void RemoveBanner();

}  // namespace game::game_platform

// The end of a game: the record, the reports, the announcement and the result screen.
#include <fmt/format.h>

#include "common/audio/music.h"
#include "common/audio/sound.h"
#include "common/system/localize.h"
#include "engine/core/time.h"
#include "game/game.h"
#include "game/game_audio_tables.h"
#include "game/game_platform.h"
#include "game/game_trace.h"
#include "game/game_view.h"

using namespace ember;
using common::Sound;

namespace game {

namespace {
// The search resumes behind the inserted text, so a replacement that itself contains the pattern
// is not expanded again and the loop ends. The pattern must not be empty, because an empty one
// matches at every position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}
}  // namespace

void Game::ToGameOver() {
  // A further survivor dying after the end changes nothing.
  if (scene == GAMEOVER) return;
  SetScene(GAMEOVER);
  Time::timeScale = 1.0f;
  common::Music::Stop(BGM::BGM);
  // Taken before the sign and the red flash are started below.
  game_platform::TakeScreenShot();
  game_view::FadeOutPlayButtons();
  GameTrace::GameOver();
  // Stored before the report, so the highScore sent below already includes this game. The return
  // value also decides which form of the sign appears.
  bool newRecord = StoreRecord();
  if (nowStage >= 1 && nowStage <= MAX_STAGE)
    game_platform::ReportStageResult(nowStage, highScore[nowStage], clearScore[nowStage]);
  game_view::ShowGameOverSign(newRecord);
  game_view::FlashRed();
  game_platform::ShowBanner();
}

// Nothing is shown or read until the centre sign's period check passes. From then on the canvas is
// faded in if it is on standby, and its buttons are polled in the same call.
void Game::Update_GameOver() {
  if (!game_view::IsCenterSignPeriod()) return;
  if (game_view::CanvasIsStandby(ResultCanvas)) {
    game_view::CanvasFadeIn(ResultCanvas);
    game_platform::DispScreenShot();
  }
  std::string result = game_view::CanvasMenuUpdate(ResultCanvas);
  if (result == "Back") {
    Sound::Play(Sound::SE::DECIDE);
    ToTitle();
    touchLock = TOUCH_LOCK_TIME;
  } else if (result == "Leaderboard") {
    Sound::Play(Sound::SE::DECIDE);
    // Stages count from 1 and the table from 0, so stage 1 reads entry 0; the check keeps the
    // index inside the table.
    if (nowStage >= 1 && nowStage <= MAX_STAGE)
      game_platform::ShowLeaderboard(LEADERBOARD[nowStage - 1]);
  } else if (result == "Share") {
    game_platform::ShareImage(common::Localize::GetText("AppTitle"),
                              GetTweetGameOver(nowStage, score));
  } else if (result == "Review") {
    Sound::Play(Sound::SE::DECIDE);
    game_platform::Review();
  }
}

// Fills the markers of the localized text one after another: with stage 3 and score 1200,
// "<%%Stage>" becomes "3" and "<%%Score>" becomes "1200". A marker missing from a translation is
// simply skipped.
std::string Game::GetTweetGameOver(int stg, int sco) {
  std::string text = common::Localize::GetText("TweetGameOver");
  ReplaceAll(text, "<%%Stage>", fmt::format("{}", stg));
  ReplaceAll(text, "<%%Score>", fmt::format("{}", sco));
  ReplaceAll(text, "<%%Url>", game_platform::GetShortUrl());
  return text;
}

}  // namespace game

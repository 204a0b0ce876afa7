// The records and settings of the game in the settings store: loading them, storing each
// change at once, and the reset.
#include "game/game_records.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/platform/prefs.h"
#include "game/game.h"
#include "game/game_platform.h"
#include "game/game_trace.h"

using namespace ember;

namespace game {

namespace {
// A stored integer in [lo, hi]; anything else is logged and read as the default.
int ReadInRange(const std::string& key, int def, int lo, int hi) {
  // A missing key also yields the default, which should therefore lie within the range itself. Bad
  // values are not clamped: with a range of 0 to 5 and default 0, a stored 7 reads as 0, not 5.
  // The store keeps the bad value until something overwrites it.
  int v = Prefs::GetInt(key, def);
  if (v < lo || v > hi) {
    Debug::LogError("Game: stored '{}' = {} is out of {}..{}; using {}", key, v, lo, hi, def);
    return def;
  }
  return v;
}
}  // namespace

void Game::LoadData() {
  clearedStage = ReadInRange(records::CLEARED_STAGE, 0, 0, MAX_STAGE);
  gameSpeed = ReadInRange(records::GAME_SPEED, records::DEFAULT_GAME_SPEED, 0,
                          static_cast<int>(gameSpeedTable.size()) - 1);
  // Index 0 is included, so both arrays need MAX_STAGE + 1 entries.
  for (int n = 0; n <= MAX_STAGE; ++n) {
    highScore[n] = Prefs::GetInt(records::HighScoreKey(n), 0);
    rescueNumber[n] = Prefs::GetInt(records::RescueNumberKey(n), 0);
  }
  game_platform::LoadReviewCounter();
}

void Game::StoreClearedStage() {
  // Replaying an earlier stage never lowers the progress: clearing stage 2 after stage 5 leaves 5.
  clearedStage = std::max(clearedStage, nowStage);
  Prefs::SetInt(records::CLEARED_STAGE, clearedStage);
  Prefs::Save();
}

bool Game::StoreRecord() {
  if (nowStage < 0 || nowStage > MAX_STAGE) return false;
  // Equalling the record does not count, and with no record stored a score of 0 is not one either.
  if (score <= highScore[nowStage]) return false;
  highScore[nowStage] = score;
  // Belongs to the best-scoring game, so it can drop when a higher score comes with fewer
  // escapers.
  rescueNumber[nowStage] = escaper;
  Prefs::SetInt(records::HighScoreKey(nowStage), score);
  Prefs::SetInt(records::RescueNumberKey(nowStage), escaper);
  Prefs::Save();
  GameTrace::Record(nowStage, score, escaper);
  return true;
}

void Game::StoreGameSpeed() {
  Prefs::SetInt(records::GAME_SPEED, gameSpeed);
  Prefs::Save();
}

bool Game::IsFirstPlay() {
  // Only the key's presence counts, not its value. Reset_Save leaves this key alone, so the help
  // does not open by itself again after a reset.
  return !Prefs::HasKey(records::ALREADY_PLAY);
}

void Game::StoreAlreadyPlay() {
  Prefs::SetInt(records::ALREADY_PLAY, 1);
  Prefs::Save();
}

// Removes progress, records and the suspended game, while the game speed stays. Only the store
// changes; the members keep their values until LoadData runs again.
void Game::Reset_Save() {
  Prefs::DeleteKey(records::CLEARED_STAGE);
  for (int n = 0; n <= MAX_STAGE; ++n) {
    Prefs::DeleteKey(records::HighScoreKey(n));
    Prefs::DeleteKey(records::RescueNumberKey(n));
  }
  for (const char* k :
       {records::SUSPENDED_STAGE, records::SUSPENDED_LEVEL, records::SUSPENDED_POWER,
        records::SUSPENDED_SCORE, records::SUSPENDED_ESCAPER, records::OLD_BGM})
    Prefs::DeleteKey(k);
  Prefs::Save();
}

}  // namespace game

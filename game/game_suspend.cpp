// The suspended game: its five keys, the text form of its board, saving, removing and
// restoring it.
#include "engine/core/debug.h"
#include "engine/platform/prefs.h"
#include "game/game.h"
#include "game/game_records.h"

using namespace ember;

namespace game {

namespace records {

std::string EncodeBoard(const StageGrid& grid) {
  std::string text;
  text.reserve(BOARD_X * BOARD_Y);
  for (int y = 0; y < BOARD_Y; ++y)
    for (int x = 0; x < BOARD_X; ++x) {
      int k = grid.Get(x, y, TYPE_NONE);
      text += (k >= 0 && k < TYPE_MAX) ? static_cast<char>('0' + k) : EMPTY_CELL;
    }
  return text;
}

StageGrid DecodeBoard(const std::string& text, int* bad) {
  // Cells the text does not reach are soil, so a short text still gives a full board.
  StageGrid g(BOARD_X, BOARD_Y, TYPE_SOIL);
  int wrong = 0;
  for (int i = 0; i < g.Count(); ++i) {
    if (i >= static_cast<int>(text.size())) {
      ++wrong;
      continue;
    }
    int code = text[i] - '0';
    if (code < TYPE_NONE || code >= TYPE_MAX) {
      ++wrong;
      code = TYPE_NONE;
    }
    g(i % BOARD_X, i / BOARD_X) = code;
  }
  if (bad) *bad = wrong;
  return g;
}

}  // namespace records

int Game::SuspendedStageNumber() {
  int stg = Prefs::GetInt(records::SUSPENDED_LEVEL, 0);
  if (stg < 1 || stg > MAX_STAGE) {
    Debug::LogError("Game: the suspended game is of stage {}; playing it as stage 1", stg);
    stg = 1;
  }
  return stg;
}

int Game::SuspendedFirePower() {
  int pow = Prefs::GetInt(records::SUSPENDED_POWER, DEFAULT_FIRE_POWER);
  if (pow < 1 || pow > DEFAULT_FIRE_POWER) {
    Debug::LogError("Game: the suspended fire power {} is out of 1..{}; using {}", pow,
                    DEFAULT_FIRE_POWER, DEFAULT_FIRE_POWER);
    pow = DEFAULT_FIRE_POWER;
  }
  return pow;
}

bool Game::HasSuspendedGame() {
  return Prefs::HasKey(records::SUSPENDED_STAGE);
}

void Game::Suspend_Save() {
  Prefs::SetString(records::SUSPENDED_STAGE, records::EncodeBoard(stage));
  Prefs::SetInt(records::SUSPENDED_LEVEL, nowStage);
  Prefs::SetInt(records::SUSPENDED_POWER, firePower);
  Prefs::SetInt(records::SUSPENDED_SCORE, score);
  Prefs::SetInt(records::SUSPENDED_ESCAPER, escaper);
  Prefs::Save();
}

void Game::Suspend_Remove() {
  // Score and rescued count stay: they mean nothing without the board and the next
  // suspend writes them again. No flush: the next write flushes these deletions too.
  Prefs::DeleteKey(records::SUSPENDED_STAGE);
  Prefs::DeleteKey(records::SUSPENDED_LEVEL);
  Prefs::DeleteKey(records::SUSPENDED_POWER);
}

StageGrid Game::StageRestore() {
  std::string text = Prefs::GetString(records::SUSPENDED_STAGE);
  nowStage = SuspendedStageNumber();
  firePower = SuspendedFirePower();
  int bad = 0;
  StageGrid g = records::DecodeBoard(text, &bad);
  if (text.size() != static_cast<size_t>(g.Count()))
    Debug::LogError("Game: the suspended board holds {} cells of {}; missing ones are soil",
                    text.size(), g.Count());
  else if (bad > 0)
    Debug::LogError("Game: {} cells of the suspended board hold no kind; they are empty", bad);
  return g;
}

}  // namespace game

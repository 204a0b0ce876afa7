#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/engine_module.h"
#include "game/vector2i.h"

namespace game {

// The result of one autoplayed game.
struct AutoplayGame {
  int stage = 0;
  uint64_t seed = 0;
  int score = 0;
  bool reachedGoal = false;  // the stage-clear dialog came up
  double gameSeconds = 0;    // scaled game time from the start of play to game over
  long frames = 0;
  int taps = 0;
  int rescues = 0;
  int checkmateTaps = 0;  // taps taken with no safe cell left (each one costs survivors)
  bool finished = true;  // false: no game over within the frame bound
};

// A player for balance runs and soak tests: once the board is at rest and evaluated it
// taps, through the pointer like a mouse, one of the cells the game's own safety test
// passes, preferring the tap whose fire frees the most survivors (then the one that
// burns most); at checkmate (no safe cell) it taps on, as the game then requires, which
// costs a survivor and ends the game. It answers dialogs by clicking their first button.
// It never lowers the fire power. It asks the App to
// quit at game over, or after maxFrames.
class Autoplayer : public ember::EngineModule {
 public:
  explicit Autoplayer(long maxFrames = 60L * 60 * 60);
  const char* Name() const override { return "Autoplayer"; }
  void PollInput() override;
  const AutoplayGame& Result() const { return result_; }
  bool Done() const { return done_; }

  // The cell the player would tap now; (-1, -1) when no cell is safe. Public for tests.
  static Vector2I ChooseCell();
  // At checkmate: the first cell that can be tapped at all (bottom row first).
  static Vector2I LastResortCell();
  // Survivors a tap at (x, y) would let fall to the floor, by the fire's reach at power p.
  static int SurvivorsFreed(int x, int y, int p, int* burnt = nullptr);

 private:
  enum class Phase { Wait, Press, Settle, Dialog };
  void Finish(bool finished);
  bool AtRest() const;

  long maxFrames_;
  long frame_ = 0;
  long startFrame_ = -1;
  double startTime_ = 0;
  Phase phase_ = Phase::Wait;
  int phaseFrame_ = 0;
  int settleFrames_ = 0;
  glm::vec2 pressAt_{0.0f};
  bool done_ = false;
  AutoplayGame result_;
};

struct AutoplayOptions {
  std::vector<int> stages;  // empty: all five
  int games = 1;
  uint64_t seed = 1;
  bool json = false;
  bool progress = false;  // a progress line on stderr
  std::string dataDir;    // one data folder for every game; "" = a temporary one per game
  // Called with each game's App before it starts (extra modules, checks).
  std::function<void(ember::App&)> prepare;
};

// Plays options.games games per stage, each in a fresh headless App built from base
// (seeds seed, seed + 1, ...), and returns them in order.
std::vector<AutoplayGame> RunAutoplayGames(const ember::AppOptions& base,
                                           const AutoplayOptions& options);
// The table (or JSON) of per-stage figures: score min / median / 90th percentile / max,
// the share reaching the goal, mean game time and taps, rescues per game.
std::string AutoplayReport(const std::vector<AutoplayGame>& games, bool json);
// The --autoplay entry: reads "stage", "games", "json" from base.extra (and a data folder
// from base.dataDir, else temporary ones), prints the report on stdout; returns the exit
// status.
int RunAutoplay(const ember::AppOptions& base);

}  // namespace game

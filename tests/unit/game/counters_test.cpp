// The counters' rules that need no board, and the colours of the danger display.
#include <gtest/gtest.h>

#include "game/game.h"
#include "game/game_view.h"

namespace game {
namespace {

// Checks rules that depend on numbers alone: whether one addition of points clears a stage, what
// goal each stage has, and which colour a danger figure is shown in. The tables put values right
// at the limits, such as 79 and 80 for yellow, so a comparison that is off by one shows up.
TEST(Counters, OneAdditionClearsTheStageWhenItCrossesTheGoal) {
  // An old score of exactly 0 never clears, although 1 and -5 do. A score already at the goal, as
  // in 1000 to 1100, does not clear again.
  const struct {
    int oldScore, newScore;
    bool clears;
  } cases[] = {{900, 1000, true}, {900, 1200, true}, {999, 999, false}, {1000, 1100, false},
               {0, 1500, false},  {0, 1000, false},  {1, 1000, true},   {-5, 2000, true}};
  for (const auto& c : cases)
    EXPECT_EQ(Game::ReachesGoal(c.oldScore, c.newScore, 1000), c.clears)
        << c.oldScore << " -> " << c.newScore;
}

TEST(Counters, StageGoals) {
  const int goals[] = {1000, 1000, 5000, 10000, 20000, 50000};
  for (int stage = 0; stage <= Game::MAX_STAGE; ++stage) {
    Game::nowStage = stage;
    EXPECT_EQ(Game::StageGoal(), goals[stage]);
  }
  // The stage is static, so it is put back for the tests that follow.
  Game::nowStage = 0;
}

TEST(Counters, DangerColours) {
  const glm::vec4 white{1, 1, 1, 1}, yellow{1, 1, 63 / 255.0f, 1},
      red{1, 127 / 255.0f, 127 / 255.0f, 1};
  const struct {
    int extreme;
    glm::vec4 color;
  } cases[] = {{0, white}, {79, white}, {80, yellow}, {89, yellow}, {90, red}, {100, red}};
  for (const auto& c : cases) EXPECT_EQ(game_view::ExtremeColor(c.extreme), c.color) << c.extreme;
}

}  // namespace
}  // namespace game

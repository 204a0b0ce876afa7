// The rules that read only the grid: safety, danger, wall lines and their items.
#include <gtest/gtest.h>

#include "tests/unit/game/board_test_util.h"

namespace game {
namespace {

using test::SetBoard;

// Feeds small drawn boards to the rules that judge a grid: whether a fire lit at a cell would
// reach a survivor, how the share of unsafe cells becomes a danger figure, and which walls line up
// and what items they owe. The rules read the board from static members of Game, so a test sets
// the board first, sizes included, and then asks. The statics are reset before each test so that
// nothing carries over. Larger tests run through tables of named cases, and the name is printed
// when one fails.
class BoardRules : public ::testing::Test {
 protected:
  void SetUp() override { Game::ResetStatics(); }
};

// The board lists its rows top first while y counts up from the bottom, so in {"0", "3"} the soil
// is at y 1 and the survivor at y 0.
struct SafetyCase {
  const char* what;
  std::initializer_list<std::string> board;
  int x, y, power;
  bool safe;
};

// Fire reaches power - 1 steps, but a direct neighbour is at risk even at power 1. Steps go round
// walls: with {"000", "023"} the way from (0, 0) is up, right, right, down, so four steps, unsafe
// at power 5 and safe at power 4. A reached bomb adds its whole row up to a wall, whatever the
// power.
TEST_F(BoardRules, SafetyFollowsTheFireAndTheBlast) {
  const SafetyCase cases[] = {
      {"soil next to a survivor", {"03"}, 0, 0, 3, false},
      {"two open steps at power 3", {"003"}, 0, 0, 3, false},
      {"three open steps at power 3", {"0003"}, 0, 0, 3, true},
      {"next to a survivor at power 1, though fire would not spread", {"03"}, 0, 0, 1, false},
      {"two steps at power 1", {"003"}, 0, 0, 1, true},
      {"two steps at power 2", {"003"}, 0, 0, 2, true},
      {"a wall shields", {"023"}, 0, 0, 3, true},
      {"round a wall: four steps at power 5", {"000", "023"}, 0, 0, 5, false},
      {"round a wall: four steps at power 4", {"000", "023"}, 0, 0, 4, true},
      {"a survivor above", {"3", "0"}, 0, 0, 3, false},
      {"a survivor below", {"0", "3"}, 0, 1, 3, false},
      {"corpses carry the fire", {"063"}, 0, 0, 3, false},
      {"dummies are passed through by the test", {"073"}, 0, 0, 3, false},
      {"an empty cell is passed through", {"0 3"}, 0, 0, 3, false},
      {"a reached bomb blasts its row", {"0100000003"}, 0, 0, 3, false},
      {"a reached bomb's blast stops at a wall", {"0100000023"}, 0, 0, 3, true},
      {"a bomb blasts both ways", {"3000002010"}, 8, 0, 3, true},
      {"a bomb blasts left across gaps", {"3    00010"}, 9, 0, 3, false},
      {"an item is always safe", {"43"}, 0, 0, 3, true},
      {"a wall is never safe", {"2"}, 0, 0, 3, false},
      {"a survivor is never safe", {"3"}, 0, 0, 3, false},
      {"a bomb cell: its own blast", {"130"}, 1, 0, 3, false},
      {"a bomb cell behind a wall", {"3210"}, 2, 0, 3, true},
      {"a corpse cell next to nothing at risk", {"60"}, 0, 0, 3, true},
  };
  for (const auto& c : cases) {
    SetBoard(c.board);
    EXPECT_EQ(Game::IsSafety(c.x, c.y, c.power), c.safe) << c.what;
  }
}

TEST_F(BoardRules, BombInABlastedStretchOnlyCountsItsOwnRow) {
  // The fire reaches the bomb (one step); the survivor is out of reach in the other row.
  SetBoard({"0000000003", "0100000000"});
  // The bomb at (1, 0) is one step away, but its row holds no survivor, and the one at (9, 1) is
  // ten steps off.
  EXPECT_TRUE(Game::IsSafety(0, 0, 3));
  EXPECT_FALSE(Game::IsSafetyBomb(1, 1));  // a bomb in the top row would kill it
}

// The fraction is dropped from the unsafe share: 61 of 80 leaves 19, and 1900 / 80 = 23.75 gives
// 23. Rounding the safe share down first would give 24. A total of 0 gives 0 and must not be
// divided by.
TEST_F(BoardRules, DangerIsTheUnsafeShareRoundedDown) {
  const struct {
    int safe, total, extreme;
  } cases[] = {{60, 80, 25}, {61, 80, 23}, {8, 80, 90}, {0, 80, 100},
               {80, 80, 0},  {79, 80, 1},  {0, 0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(Game::ExtremeFromSafeCount(c.safe, c.total), c.extreme) << c.safe << "/" << c.total;
}

TEST_F(BoardRules, CheckmateCountsSafeCells) {
  SetBoard({"3333", "3003", "3333"});
  EXPECT_EQ(Game::CountSafeCells(3), 0);  // every soil touches a survivor
  SetBoard({"3333", "3043", "3333"});
  EXPECT_EQ(Game::CountSafeCells(3), 1);  // an item is always safe: never checkmated
  // With no survivor on the board nothing can be hit, so all eight cells count.
  SetBoard({"0000", "0000"});
  EXPECT_EQ(Game::CountSafeCells(3), 8);
}

TEST_F(BoardRules, SafeCellsOfAFullBoard) {
  SetBoard({"0000000000", "0000000000", "0000000000", "0000000000", "0000000000", "0000000000",
            "0000000000", "0000000003"});
  // The farthest cell is 9 + 7 = 16 steps away, within the 19 steps of power 20.
  EXPECT_EQ(Game::CountSafeCells(20), 0);  // every cell reaches the survivor
  // Two steps or less from the survivor: five soil cells and the survivor itself.
  EXPECT_EQ(Game::CountSafeCells(3), 74);
}

// removed counts distinct cells, while the two item numbers are summed over the runs.
struct MatchCase {
  const char* what;
  std::initializer_list<std::string> board;
  size_t removed;
  int itemD2, itemD1;
};

// A cell shared by two runs is removed once, yet each run earns items for its own length: the L of
// four and four removes 7 cells but owes two ItemDown2, one for each arm.
TEST_F(BoardRules, WallLinesAndTheItemsTheyOwe) {
  const MatchCase cases[] = {
      {"three in a row", {"222"}, 3, 0, 0},
      {"two in a row", {"220"}, 0, 0, 0},
      {"three in a column", {"2", "2", "2"}, 3, 0, 0},
      {"an L of three plus three shares its corner", {"2  ", "2  ", "222"}, 5, 0, 0},
      {"a cross counts both runs", {" 2 ", "222", " 2 "}, 5, 0, 0},
      {"four owe an ItemDown2", {"2222"}, 4, 1, 0},
      {"five owe an ItemDown1", {"22222"}, 5, 0, 1},
      {"six", {"222222"}, 6, 2, 0},
      {"seven", {"2222222"}, 7, 0, 2},
      {"eight", {"22222222"}, 8, 3, 0},
      {"nine", {"222222222"}, 9, 0, 3},
      {"ten owe two of each", {"2222222222"}, 10, 2, 2},
      {"eleven owe nothing", {"22222222222"}, 11, 0, 0},
      {"four plus four in an L", {"2   ", "2   ", "2   ", "2222"}, 7, 2, 0},
      {"other kinds in a line do not match", {"000", "111", "333"}, 0, 0, 0},
      {"broken by an empty cell", {"22 22"}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SetBoard(c.board);
    // Made anew for each case, so amounts from an earlier one can't show up here.
    std::array<int, 2> owed{0, 0};
    auto matched = Game::CollectMatches(owed);
    EXPECT_EQ(matched.size(), c.removed) << c.what;
    EXPECT_EQ(owed[0], c.itemD2) << c.what;
    EXPECT_EQ(owed[1], c.itemD1) << c.what;
  }
}

TEST_F(BoardRules, RunThroughACellFindsItsEnds) {
  SetBoard({"02220"});
  auto run = Game::CheckMatchX(2, 0);
  EXPECT_EQ(run, (std::unordered_set<Vector2I>{{1, 0}, {2, 0}, {3, 0}}));
  // The wall stands alone in its column, and a run that is too short gives an empty set, not the
  // cell itself. The soil at (0, 0) gives one too.
  EXPECT_TRUE(Game::CheckMatchY(2, 0).empty());
  EXPECT_TRUE(Game::CheckMatchX(0, 0).empty());
}

}  // namespace
}  // namespace game

// Kinds of new blocks and random starting boards.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/random.h"
#include "tests/unit/game/board_test_util.h"

namespace game {
namespace {

// Checks how new blocks are chosen and how starting boards are built, with fixed draws and with
// many random ones. The random state is seeded before each test, so a run can be repeated. Owed
// items are used up before chance decides, and a draw then becomes a kind through thresholds that
// move with the stage. Boards from many seeds are tested for what each starting board must hold
// and must not hold.
class Generation : public ::testing::Test {
 protected:
  void SetUp() override {
    Game::ResetStatics();
    ember::Random::InitState(7);
  }
};

TEST_F(Generation, OwedItemsComeFirst) {
  Game::nowStage = 1;
  Game::stockItem = {1, 2};
  EXPECT_EQ(Game::GetGenerateBlock(), TYPE_ITEM_D2);
  EXPECT_EQ(Game::GetGenerateBlock(), TYPE_ITEM_D1);
  EXPECT_EQ(Game::GetGenerateBlock(), TYPE_ITEM_D1);
  EXPECT_EQ(Game::stockItem, (std::array<int, 2>{0, 0}));
  // With the stock used up, items no longer appear: chance gives only the four basic kinds.
  for (int i = 0; i < 200; ++i) {
    int16_t k = Game::GetGenerateBlock();
    EXPECT_TRUE(k == TYPE_SOIL || k == TYPE_BOMB || k == TYPE_WALL || k == TYPE_SURVIVOR);
  }
}

TEST_F(Generation, DrawThresholdsPerStage) {
  // Each stage after the first moves one draw from soil to survivor. Stage 1 has soil up to 74 and
  // survivors from 95; stage 5 has soil up to 70 and survivors from 91. Bombs keep 5 draws and
  // walls 15.
  const struct {
    int stage, draw;
    int16_t kind;
  } cases[] = {{1, 0, TYPE_SOIL},      {1, 74, TYPE_SOIL},     {1, 75, TYPE_BOMB},
               {1, 79, TYPE_BOMB},     {1, 80, TYPE_WALL},     {1, 94, TYPE_WALL},
               {1, 95, TYPE_SURVIVOR}, {1, 99, TYPE_SURVIVOR}, {5, 70, TYPE_SOIL},
               {5, 71, TYPE_BOMB},     {5, 90, TYPE_WALL},     {5, 91, TYPE_SURVIVOR}};
  for (const auto& c : cases) {
    Game::nowStage = c.stage;
    EXPECT_EQ(Game::KindForDraw(c.draw), c.kind) << "stage " << c.stage << " draw " << c.draw;
  }
}

TEST_F(Generation, SharesPerStageOverManyDraws) {
  for (int stage = 1; stage <= Game::MAX_STAGE; ++stage) {
    Game::nowStage = stage;
    std::map<int, int> counts;
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) ++counts[Game::GetGenerateBlock()];
    // Percentages indexed by the kind's number; stage 5 expects 71, 5, 15 and 9. With 100000 draws
    // the standard deviation is below 0.15, so a tolerance of 0.5 leaves room for chance.
    const double expected[] = {75.0 - (stage - 1), 5.0, 15.0, 5.0 + (stage - 1)};
    for (int kind = 0; kind < 4; ++kind)
      EXPECT_NEAR(100.0 * counts[kind] / draws, expected[kind], 0.5)
          << "stage " << stage << " kind " << kind;
  }
}

TEST_F(Generation, WallRunsAreBrokenInFillOrder) {
  StageGrid g = test::Picture({"2222"});
  Game::BreakWallRuns(g);
  // The third wall from the left becomes soil, which leaves the fourth standing alone.
  EXPECT_EQ(g, test::Picture({"2202"}));
  g = test::Picture({"2", "2", "2", "2"});
  Game::BreakWallRuns(g);
  // Columns fill from the bottom, so the third cell is y 2, the second one in the drawing.
  EXPECT_EQ(g, test::Picture({"2", "0", "2", "2"}));
}

TEST_F(Generation, StartingBoardGuarantees) {
  // Survivors are more frequent here than in the earlier stages, which puts more strain on the
  // bottom row check below.
  Game::nowStage = 5;
  bool sawBoardWithoutSurvivor = false;
  for (int seed = 1; seed <= 400; ++seed) {
    ember::Random::InitState(seed);
    StageGrid g = Game::GetInitialStage();
    ASSERT_EQ(g.SizeX(), 10);
    ASSERT_EQ(g.SizeY(), 8);
    std::map<int, int> counts;
    for (int x = 0; x < 10; ++x)
      for (int y = 0; y < 8; ++y) ++counts[g(x, y)];
    EXPECT_GE(counts[TYPE_BOMB], 1) << seed;
    EXPECT_GE(counts[TYPE_WALL], 1) << seed;
    EXPECT_EQ(counts[TYPE_ITEM_D2], 1) << seed;
    EXPECT_EQ(counts[TYPE_ITEM_D1], 1) << seed;
    EXPECT_EQ(counts[TYPE_NONE], 0) << seed;
    if (counts[TYPE_SURVIVOR] == 0) sawBoardWithoutSurvivor = true;
    // y 0 is the bottom row, which must start without survivors.
    for (int x = 0; x < 10; ++x) EXPECT_NE(g(x, 0), TYPE_SURVIVOR) << seed;
    // CollectMatches takes no board and reads this static one.
    Game::stage = g;
    std::array<int, 2> owed{};
    EXPECT_TRUE(Game::CollectMatches(owed).empty()) << "three walls in a line, seed " << seed;
  }
  (void)sawBoardWithoutSurvivor;  // possible but rare; not required
}

TEST_F(Generation, RandomSoilCell) {
  StageGrid g = test::Picture({"2220", "2222"});
  // The only soil is at the top right, so each draw has to find that cell.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Game::GetRandomSoilPosision(g), Vector2I(3, 1));
  StageGrid none = test::Picture({"22"});
  // Without soil the result is (-1, -1), which a caller must check before using it as a cell.
  EXPECT_EQ(Game::GetRandomSoilPosision(none), Vector2I(-1, -1));
  EXPECT_TRUE(Game::ExistanceBlock(g, TYPE_SOIL));
  EXPECT_FALSE(Game::ExistanceBlock(g, TYPE_BOMB));
}

}  // namespace
}  // namespace game

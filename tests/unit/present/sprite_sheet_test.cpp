// Sprite-sheet tables and sequences.
#include "common/system/sprite_sheet.h"

#include <gtest/gtest.h>

#include <vector>

namespace common {
namespace {

TEST(SpriteSheetTest, GridTables) {
  SpriteSheet s;
  s.setTableByGrid(4, 1);
  EXPECT_EQ(s.offsetTable, (std::vector<glm::vec2>{{0, 0}, {0.25f, 0}, {0.5f, 0}, {0.75f, 0}}));
  EXPECT_EQ(s.patternScale, glm::vec2(0.25f, 1.0f));
  s.setTableByGrid(2, 2);
  // Cells are numbered from the top row while v grows upwards, so the first row of a 2 x 2 sheet
  // has v = 0.5 and the second v = 0.
  EXPECT_EQ(s.offsetTable[0], glm::vec2(0.0f, 0.5f)) << "cell 0 is the upper left";
  EXPECT_EQ(s.offsetTable[1], glm::vec2(0.5f, 0.5f));
  EXPECT_EQ(s.offsetTable[3], glm::vec2(0.5f, 0.0f));
  EXPECT_EQ(s.patternScale, glm::vec2(0.5f, 0.5f));
}

TEST(SpriteSheetTest, PingpongPlaysUpAndBackAndRepeats) {
  SpriteSheet s;
  s.setPatternPingpong(3, 0.5f);
  EXPECT_EQ(s.animePattern, (std::vector<int>{0, 1, 2, 1}));
  // Four entries of half a second each. Neither end is doubled, so the 1 on the way back is
  // followed by the 0 of the next round at 2.0 s.
  EXPECT_FLOAT_EQ(s.limit, 2.0f);
  std::vector<int> cells;
  for (int k = 0; k < 10; ++k) cells.push_back(s.AdvanceSheet(0.25f));
  // After 0.25, 0.5, ... 2.5 s.
  EXPECT_EQ(cells, (std::vector<int>{0, 1, 1, 2, 2, 1, 1, 0, 0, 1}));
}

TEST(SpriteSheetTest, DegenerateSequencesPlayNothingOrInOrder) {
  SpriteSheet s;
  EXPECT_EQ(s.AdvanceSheet(0.1f), -1);
  s.setPatternPingpong(1, 0.5f);
  EXPECT_EQ(s.animePattern, std::vector<int>{0});
  // 0.7 s is past the 0.5 s limit of a single entry, so the clock wraps and cell 0 stays.
  EXPECT_EQ(s.AdvanceSheet(0.7f), 0);
  s.setTableByGrid(0, 3);
  EXPECT_TRUE(s.offsetTable.empty());
  // With an empty table the offset is zero for an index that has no entry.
  EXPECT_EQ(s.OffsetOf(2), glm::vec2(0.0f));
}

}  // namespace
}  // namespace common

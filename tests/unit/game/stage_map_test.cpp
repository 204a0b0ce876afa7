// Both map formats: the multi-map file and the single map.
#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "game/stage_constructer.h"
#include "tests/unit/game/board_test_util.h"

namespace game {
namespace {

// Feeds short map texts to StageConstructer and compares the parsed cells as flat lists of codes.
// Read wraps a text in a TextAsset for ReadData, which leaves its result in static state that
// MapCount, mapStatus and GetStage then show, while ParseSingleMap hands its grid straight back.
// Because that state is static, SetUp resets it before a test runs, and TearDown takes away the
// log sink that a test may have set.
class StageMap : public ::testing::Test {
 protected:
  void SetUp() override { StageConstructer::ResetStatics(); }
  void TearDown() override { ember::Debug::SetCaptureSink(nullptr); }

  static void Read(const std::string& text) {
    ember::TextAsset asset;
    asset.text = text;
    asset.path = "test";
    StageConstructer::ReadData(asset);
  }
  static std::vector<int> Cells(const StageGrid& g) {
    std::vector<int> out;
    // x runs fastest and y = 0 comes first, so the text "12" above "34" comes out as 1, 2, 3, 4:
    // the first text line is row 0.
    for (int y = 0; y < g.SizeY(); ++y)
      for (int x = 0; x < g.SizeX(); ++x) out.push_back(g(x, y));
    return out;  // bottom row first
  }
};

TEST_F(StageMap, TwoMapsWithOffsets) {
  Read(".Map\n12\n34\n.Map\n5\n.End\n");
  ASSERT_EQ(StageConstructer::MapCount(), 2);
  const MapStatus& a = StageConstructer::mapStatus[0];
  EXPECT_EQ(a.sizeX, 2);
  EXPECT_EQ(a.sizeY, 2);
  EXPECT_EQ(a.Offset, 0u);
  EXPECT_EQ(Cells(StageConstructer::GetStage(0)), (std::vector<int>{1, 2, 3, 4}));
  const MapStatus& b = StageConstructer::mapStatus[1];
  EXPECT_EQ(b.sizeX, 1);
  EXPECT_EQ(b.sizeY, 1);
  // Offset counts the cells of the maps before this one, here 2 x 2 = 4.
  EXPECT_EQ(b.Offset, 4u);
  EXPECT_EQ(Cells(StageConstructer::GetStage(1)), (std::vector<int>{5}));
}

TEST_F(StageMap, MultiMapEdgeCases) {
  const struct {
    const char* what;
    const char* text;
    int maps;
    std::vector<int> firstMap;
  } cases[] = {
      {"data before the first .Map is map 0", "01\n.Map\n2\n.End", 2, {0, 1}},
      {"a file without .End loses its last map", ".Map\n12\n.Map\n34\n", 1, {1, 2}},
      {"empty lines are skipped", ".Map\n\n12\n\n34\n.End\n", 1, {1, 2, 3, 4}},
      {"lines after .End are ignored", ".Map\n7\n.End\n.Map\n8\n.End\n", 1, {7}},
      {"space and stray characters build nothing", ".Map\n1 x\n.End", 1, {1, -1, -2}},
      {"a CR counts as a character", ".Map\r\n12\r\n.End\r\n", 1, {1, 2, -2}},
      {".End closes a map of any size", ".Map\n.End", 1, {}},
      {"an empty file has no map", "", 0, {}},
  };
  for (const auto& c : cases) {
    // The cases follow one another without a reset, so ReadData must replace the earlier maps: the
    // empty last text has to give 0 right after a text that gave 1.
    Read(c.text);
    EXPECT_EQ(StageConstructer::MapCount(), c.maps) << c.what;
    // Without a map there is no index 0 to ask for.
    if (c.maps > 0) {
      EXPECT_EQ(Cells(StageConstructer::GetStage(0)), c.firstMap) << c.what;
    }
  }
}

TEST_F(StageMap, MissingOrRaggedMapsAreLoggedAndSafe) {
  std::vector<std::string> errors;
  ember::Debug::SetCaptureSink([&](ember::LogLevel level, std::string_view m) {
    if (level == ember::LogLevel::Error) errors.emplace_back(m);
  });
  ember::Debug::SetStderrEnabled(false);
  Read(".Map\n12\n.End");
  EXPECT_TRUE(StageConstructer::GetStage(5).Empty());
  EXPECT_TRUE(StageConstructer::GetStage(-1).Empty());
  // One error for index 5, past the single map, and one for -1.
  EXPECT_EQ(errors.size(), 2u);
  // Lines of unequal length: cells past the data are empty, never read out of bounds.
  Read(".Map\n123\n4\n.End");
  StageGrid g = StageConstructer::GetStage(0);
  EXPECT_EQ(g.SizeX(), 3);
  // Three columns by two rows make six cells, but the text has four digits, so the last two cells
  // read -2.
  EXPECT_EQ(Cells(g), (std::vector<int>{1, 2, 3, 4, -2, -2}));
  // The list is not cleared in between, so the ragged map accounts for one error on top of the
  // earlier two.
  EXPECT_EQ(errors.size(), 3u);
  ember::Debug::SetStderrEnabled(true);
}

TEST_F(StageMap, SingleMapRowsStandOnTheFirstLine) {
  StageGrid g = StageConstructer::ParseSingleMap("000\n2 2");
  EXPECT_EQ(g.SizeX(), 3);
  EXPECT_EQ(g.SizeY(), 2);
  // The first line is row 0 here too, and the space between the 2s becomes -1.
  EXPECT_EQ(Cells(g), (std::vector<int>{0, 0, 0, 2, -1, 2}));
  // A final LF adds a row; cells its piece does not reach hold soil.
  g = StageConstructer::ParseSingleMap("000\n2 2\n");
  EXPECT_EQ(g.SizeY(), 3);
  EXPECT_EQ(Cells(g), (std::vector<int>{0, 0, 0, 2, -1, 2, 0, 0, 0}));
  // CRs are removed; short lines are padded with soil; stray characters are empty.
  g = StageConstructer::ParseSingleMap("1\r\n2#3\r\n");
  // The width of 3 comes from the second line; the first is one character long and is filled up to
  // 1, 0, 0.
  EXPECT_EQ(Cells(g), (std::vector<int>{1, 0, 0, 2, -2, 3, 0, 0, 0}));
}

TEST(StageMapChip, CodesOfCharacters) {
  EXPECT_EQ(StageConstructer::ChipCode(' '), -1);
  EXPECT_EQ(StageConstructer::ChipCode('0'), 0);
  EXPECT_EQ(StageConstructer::ChipCode('9'), 9);
  EXPECT_EQ(StageConstructer::ChipCode('a'), -2);
  EXPECT_EQ(StageConstructer::ChipCode('\0'), -2);
  EXPECT_EQ(StageConstructer::ChipCode('\r'), -2);
}

}  // namespace
}  // namespace game

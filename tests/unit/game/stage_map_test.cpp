// Both map formats: the multi-map file and the single map.
#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "game/stage_constructer.h"
#include "tests/support/log_capture.h"
#include "tests/unit/game/board_test_util.h"

namespace game {
namespace {

// Feeds small text maps to StageConstructer and compares the resulting grids cell by cell.
// Multi-map text goes through Read into static tables that GetStage reads by number, while single
// maps go through ParseSingleMap or Build, which fills the static stage. Because those results are
// static, SetUp resets them before each test, and TearDown removes a log sink that a test may have
// set.
class StageMap : public ::testing::Test {
 protected:
  void SetUp() override { StageConstructer::ResetStatics(); }
  void TearDown() override { ember::Debug::SetCaptureSink(nullptr); }

  // The path "test" is not opened: the text is handed over in memory, and the path serves as the
  // name that the expected error messages quote.
  static void Read(const std::string& text) {
    ember::TextAsset asset;
    asset.text = text;
    asset.path = "test";
    StageConstructer::ReadData(asset);
  }
  // Flattens the grid with x running fastest, so cell (x, y) lands at y * SizeX + x. In a 2x2 map
  // of "12" over "34", the 3 is at (0, 1) and comes out at index 2.
  static std::vector<int> Cells(const StageGrid& g) {
    std::vector<int> out;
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
  // Offset counts cells, not characters or lines: the 2x2 map before this one takes cells 0 to 3.
  EXPECT_EQ(b.Offset, 4u);
  EXPECT_EQ(Cells(StageConstructer::GetStage(1)), (std::vector<int>{5}));
}

// The cases run without a reset between them, so each ReadData must replace the maps of the one
// before. The last case shows it: the count must fall from 1 to 0.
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
    Read(c.text);
    EXPECT_EQ(StageConstructer::MapCount(), c.maps) << c.what;
    // With no maps there is no map 0 to ask for, and GetStage logs an error for a number out of
    // range.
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
  EXPECT_EQ(errors.size(), 2u);
  // Lines of unequal length: cells past the data are empty, never read out of bounds.
  Read(".Map\n123\n4\n.End");
  StageGrid g = StageConstructer::GetStage(0);
  EXPECT_EQ(g.SizeX(), 3);
  EXPECT_EQ(Cells(g), (std::vector<int>{1, 2, 3, 4, -2, -2}));
  // The ragged map adds one error to the two from the bad numbers. Its size is 3x2, so six cells
  // are expected, but the lines supply only four.
  EXPECT_EQ(errors.size(), 3u);
  ember::Debug::SetStderrEnabled(true);
}

// A 300 x 300 map once took minutes to build: maps larger than the board are refused,
// logged, and the maps after one keep their numbers.
TEST_F(StageMap, MapsLargerThanTheBoardAreRefused) {
  ember::test::LogCapture log;
  std::string huge;
  for (int y = 0; y < 300; ++y) huge += std::string(300, '1') + "\n";
  Read(".Map\n" + huge + ".Map\n" + std::string(11, '2') + "\n.Map\n12\n.End\n");
  ASSERT_EQ(StageConstructer::MapCount(), 3);
  EXPECT_TRUE(StageConstructer::GetStage(0).Empty());
  EXPECT_TRUE(StageConstructer::GetStage(1).Empty());
  EXPECT_EQ(Cells(StageConstructer::GetStage(2)), (std::vector<int>{1, 2}));
  EXPECT_TRUE(log.HasError("map 0 of 'test' is 300x300; the board holds 10x8"));
  EXPECT_TRUE(log.HasError("map 1 of 'test' is 11x1"));
  // Only map 2 may leave cells behind, the 1 and 2 of its single line.
  EXPECT_LE(StageConstructer::mapData.size(), 2u) << "no cells of a refused map are kept";
  // The largest map that fits, a final LF included, is whole.
  std::string fits;
  for (int y = 0; y < StageConstructer::MAX_SIZE_Y; ++y) fits += std::string(10, ' ') + "\n";
  // Each line of fits is ten spaces and an LF, so substr(11) drops exactly one line. The row of 3s
  // takes its place and the height stays at 8.
  Read(".Map\n" + std::string(10, '3') + "\n" + fits.substr(11) + ".End\n");
  EXPECT_EQ(StageConstructer::GetStage(0).SizeX(), 10);
  EXPECT_EQ(StageConstructer::GetStage(0).SizeY(), 8);
  ember::TextAsset single;
  single.path = "single";
  single.text = fits;
  StageConstructer::Build(single);
  // Splitting at LFs gives nine pieces, the last one empty, yet the stage has eight rows: the
  // empty piece must not push a full map over the limit.
  EXPECT_EQ(StageConstructer::stage.SizeY(), 8);
  EXPECT_EQ(log.errors.size(), 2u) << "a map that fits builds silently";

  // The stage still holds the map built above, so these builds must also clear it, not just return
  // early. The second text is one row too high.
  for (const std::string& text : {huge, fits + "3\n"}) {
    single.text = text;
    StageConstructer::Build(single);
    EXPECT_TRUE(StageConstructer::stage.Empty());
  }
  EXPECT_TRUE(log.HasError("map 'single' is 300x300"));
  EXPECT_TRUE(log.HasError("map 'single' is 10x9"));
  // This overload takes a finished grid and no text, so it needs its own size check, and its
  // message has no map name to give.
  StageConstructer::Build(StageGrid(300, 300, -1));
  EXPECT_TRUE(StageConstructer::stage.Empty());
  EXPECT_TRUE(log.HasError("a 300x300 grid is larger than the board"));
}

TEST_F(StageMap, SingleMapRowsStandOnTheFirstLine) {
  StageGrid g = StageConstructer::ParseSingleMap("000\n2 2");
  EXPECT_EQ(g.SizeX(), 3);
  EXPECT_EQ(g.SizeY(), 2);
  EXPECT_EQ(Cells(g), (std::vector<int>{0, 0, 0, 2, -1, 2}));
  // A final LF adds a row; cells its piece does not reach hold soil.
  g = StageConstructer::ParseSingleMap("000\n2 2\n");
  EXPECT_EQ(g.SizeY(), 3);
  EXPECT_EQ(Cells(g), (std::vector<int>{0, 0, 0, 2, -1, 2, 0, 0, 0}));
  // CRs are removed; short lines are padded with soil; stray characters are empty.
  g = StageConstructer::ParseSingleMap("1\r\n2#3\r\n");
  EXPECT_EQ(Cells(g), (std::vector<int>{1, 0, 0, 2, -2, 3, 0, 0, 0}));
}

// A plain TEST, as ChipCode needs no reset. It has a suite name of its own because GoogleTest does
// not allow TEST and TEST_F in one suite.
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

// The development trace: one JSON object a line for evaluations, taps, rescues and the
// game over.
#include "game/game_trace.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/integration/game_test_scene.h"

namespace game::test {
namespace {

TEST_F(BoardScene, TraceRecordsEvaluationsTapsRescuesAndGameOver) {
  std::string path = app_->dataDir() + "/trace.jsonl";
  ASSERT_TRUE(GameTrace::Open(path));
  Board({"0000000000", "0000030000", "1000000000"});
  At(0, 0)->Tap();  // the blast takes the survivor's support: a rescue
  app_->StepUntil([] { return Game::escaper == 1; }, 300, "the rescue");
  Settle();
  Board({"0000000000", "1000030000", "0000000000"});
  At(0, 1)->Tap();  // the blast kills the survivor
  app_->Step(5);
  // Closing before the file is read makes sure that the last lines have been written out.
  GameTrace::Close();

  std::ifstream in(path);
  std::vector<nlohmann::json> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
  // Lines stand in the order they were written, so the first evaluation of a three-row grid
  // belongs to the first picture.
  auto first = std::find_if(lines.begin(), lines.end(), [](const nlohmann::json& l) {
    return l["event"] == "evaluation" && l["grid"].size() == 3;
  });
  ASSERT_NE(first, lines.end());
  EXPECT_EQ((*first)["grid"][2], "1000000000") << "rows from the top down";
  EXPECT_EQ((*first)["firePower"], 3);
  EXPECT_FALSE((*first)["checkmate"].get<bool>());
  // The extreme value of that evaluation is the expected worth of the rescue: at combo 1 the
  // points equal it, and so does the score, as this is the only rescue.
  const int danger = (*first)["extreme"];
  int taps = 0, rescues = 0, overs = 0;
  for (const auto& l : lines) {
    EXPECT_TRUE(l.contains("frame"));
    if (l["event"] == "tap") {
      // The bombs stand in column 0, first in row 0 and then in row 1, so the running count is
      // also the expected row.
      EXPECT_EQ(l["cell"], nlohmann::json::array({0, taps}));
      EXPECT_EQ(l["kind"], TYPE_BOMB);
      ++taps;
    }
    if (l["event"] == "rescue") {
      ++rescues;
      EXPECT_EQ(l["combo"], 1);
      EXPECT_EQ(l["points"], danger);
      EXPECT_EQ(l["score"], danger);
    }
    if (l["event"] == "gameover") ++overs;
  }
  EXPECT_EQ(taps, 2);
  EXPECT_EQ(rescues, 1);
  EXPECT_EQ(overs, 1);
}

}  // namespace
}  // namespace game::test

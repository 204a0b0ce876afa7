// Replays: every finished game keeps one, it plays back to the same end, and a broken
// file is a clear error.
#include "game/replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/core/resources.h"
#include "game/autoplay.h"
#include "tests/support/test_app.h"
#include "tests/support/source_paths.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Real games are played by RunAutoplayGames, and the files they leave in the data folder's replays
// directory are then parsed, formatted and run again. Recording and replaying both start from
// these same headless options. ReplayTest records once and its tests share the folder, the results
// and the sorted file list, so altered copies are written beside the replays directory and not
// into it. The last test counts files and therefore uses a folder of its own.
ember::AppOptions Base() {
  ember::AppOptions o;
  o.headless = true;
  o.assetsDir = std::string(EMBERFALL_SOURCE_DIR) + "/assets";
  return o;
}

class ReplayTest : public ::testing::Test {
 protected:
  // Two games recorded once for the suite: playing them is the slow part.
  static void SetUpTestSuite() {
    dir = ember::test::MakeTempDir("emberfall-replay");
    AutoplayOptions o;
    o.dataDir = dir;
    o.stages = {2};
    o.seed = 3;  // two short games (75 and 159 s of play), the second one with a record
    o.games = 2;
    games = RunAutoplayGames(Base(), o);
    for (auto& e : fs::directory_iterator(dir + "/replays")) files.push_back(e.path().string());
    // Directory iteration has no set order; sorting makes files[0] the same file on each run.
    std::sort(files.begin(), files.end());
  }
  static void TearDownTestSuite() { fs::remove_all(dir); }
  std::string Text(const std::string& file) {
    std::string t;
    ember::ReadFile(file, t, size_t{32} << 20);
    return t;
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::string f = dir + "/" + name;
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // path is handed to RunReplay.
    std::ofstream(f) << text;
    return f;
  }
  // Static because the suite's setup runs without a fixture object, and gtest creates a new one
  // for each test.
  static inline std::string dir;
  static inline std::vector<AutoplayGame> games;
  static inline std::vector<std::string> files;
};

TEST_F(ReplayTest, EveryGameKeepsAReplayThatEndsTheSameWay) {
  ASSERT_EQ(games.size(), 2u);
  ASSERT_TRUE(games[0].finished && games[1].finished);
  // A game that set the record keeps its replay as the record's; the others are numbered.
  ASSERT_FALSE(files.empty());
  // The fresh data folder holds no high score, so a score above 0 in either game sets a record.
  const bool record = std::max(games[0].score, games[1].score) > 0;
  EXPECT_EQ(fs::exists(dir + "/replays/record-stage2.replay"), record);
  for (const auto& f : files) {
    Replay r;
    std::string error;
    ASSERT_TRUE(ParseReplay(Text(f), r, &error)) << f << ": " << error;
    // The seed rises by one per game: 3 for the first, 4 for the second.
    EXPECT_TRUE(r.seed == 3u || r.seed == 4u);
    EXPECT_EQ(r.stage, 2);
    EXPECT_GT(r.events.size(), 0u);
    EXPECT_EQ(RunReplay(Base(), f, true), 0) << f;
  }
  // The text form reads back exactly.
  Replay r, again;
  ASSERT_TRUE(ParseReplay(Text(files[0]), r, nullptr));
  ASSERT_TRUE(ParseReplay(FormatReplay(r), again, nullptr));
  // Comparing the formatted texts covers whatever FormatReplay writes, without naming the fields
  // here.
  EXPECT_EQ(FormatReplay(again), FormatReplay(r));
}

TEST_F(ReplayTest, AChangedGameOrABrokenFileIsReportedNeverCrashes) {
  ASSERT_FALSE(files.empty());
  const std::string good = Text(files[0]);
  // A different score recorded, or a tap moved: the game ends otherwise.
  std::string score = std::regex_replace(good, std::regex("\nscore [0-9]+\n"), "\nscore 123456\n");
  // The play is unchanged; only the recorded score no longer matches the one reached.
  EXPECT_EQ(RunReplay(Base(), Write("score.replay", score), true), REPLAY_DIFFERS);
  // Sets the x of the first down event to 5 and keeps its frame number through $1. Later taps stay
  // as recorded.
  std::string moved = std::regex_replace(good, std::regex("\nev ([0-9]+) down [-0-9.e]+ "),
                                         "\nev $1 down 5 ", std::regex_constants::format_first_only);
  // Had the pattern matched nothing, the unaltered replay would be run and the next check would
  // mislead.
  ASSERT_NE(moved, good);
  EXPECT_EQ(RunReplay(Base(), Write("moved.replay", moved), true), REPLAY_DIFFERS);

  struct Case {
    const char* what;
    std::string text;
    // A fragment the error message must contain, not the whole message.
    const char* error;
  } cases[] = {
      {"empty", "", "empty file"},
      {"another file", "{\"nodes\": []}\n", "not an Emberfall replay"},
      {"truncated", good.substr(0, good.size() / 2), "line "},
      {"cut before the end line", good.substr(0, good.rfind("end")), "cut short"},
      {"a bad frame time", std::regex_replace(good, std::regex("\ndt [^\n]*"), "\ndt fast 3"),
       "frame time"},
      {"an unknown event", std::regex_replace(good, std::regex(" down "), " jump "),
       "unknown event type"},
      {"an unknown item", good.substr(0, good.find('\n') + 1) + "colour red\n", "unknown item"},
      {"a huge frame count",
       std::regex_replace(good, std::regex("\nframes [0-9]+"), "\nframes 999999999999"),
       "frame count"},
  };
  // Each text is tried both ways: ParseReplay must fail with the expected message, and RunReplay
  // on the same text as a file must report it unreadable, not as a game that ended differently.
  for (const auto& c : cases) {
    Replay r;
    std::string error;
    EXPECT_FALSE(ParseReplay(c.text, r, &error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(RunReplay(Base(), Write("bad.replay", c.text), true), REPLAY_UNREADABLE) << c.what;
  }
  EXPECT_EQ(RunReplay(Base(), dir + "/none.replay", true), REPLAY_UNREADABLE);
  EXPECT_EQ(RunReplay(Base(), dir, true), REPLAY_UNREADABLE) << "a folder";
}

// Past the last twenty, the oldest replays of games without a record go.
TEST(ReplayKeeping, TheLastTwentyOthersAndEveryRecordStay) {
  std::string dir = ember::test::MakeTempDir("emberfall-replays");
  fs::create_directories(dir + "/replays");
  for (int i = 1; i <= 25; ++i) {
    char name[32];
    // Padding to seven digits makes name order equal number order: game-0000009 sorts before
    // game-0000010.
    std::snprintf(name, sizeof name, "game-%07d.replay", i);
    std::ofstream(dir + "/replays/" + name) << "x";
  }
  std::ofstream(dir + "/replays/record-stage1.replay") << "x";
  // The high score for stage 3 is set far up so that the new game makes no record and its replay
  // is numbered like the others.
  std::ofstream(dir + "/prefs.json") << R"({"AlreadyPlay": 1, "HighScore_3": 999999})";
  AutoplayOptions o;
  o.dataDir = dir;
  o.stages = {3};
  o.seed = 3;  // a short game
  RunAutoplayGames(Base(), o);
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir + "/replays")) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  // The new game is number 26. Keeping twenty numbered files drops 1 to 6 and leaves 7 to 26, and
  // the record makes 21. "game" sorts before "record", so index 19 is the newest numbered file.
  ASSERT_EQ(names.size(), 21u);
  EXPECT_EQ(names.front(), "game-0000007.replay");
  EXPECT_EQ(names[19], "game-0000026.replay") << "the new one";
  EXPECT_EQ(names.back(), "record-stage1.replay");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace game

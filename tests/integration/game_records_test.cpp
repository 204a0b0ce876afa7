// Records, settings and the suspended game in the settings store. "Flushed" is checked by
// forgetting the store in memory and reading its file again.
#include "game/game_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/platform/prefs.h"
#include "game/game.h"
#include "tests/support/test_app.h"

namespace game {
namespace {

using ember::Prefs;

// Checks how Game loads, stores and deletes its records, settings and suspended game, by calling
// its static functions without playing. The tests write raw keys or set Game's statics, call one
// function, and compare the statics with the store. Reopen discards the store in memory, so a
// value read after it was in the file. Error messages are collected in errors, which lets a test
// require that bad input is reported and good input is not.
class Records : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink holds this, so TearDown must take it out before the fixture goes. The message is
    // copied into a string because the view need not outlive the call.
    ember::Debug::SetCaptureSink([this](ember::LogLevel level, std::string_view m) {
      if (level == ember::LogLevel::Error) errors.emplace_back(m);
    });
    ember::Debug::SetStderrEnabled(false);
  }
  void TearDown() override {
    ember::Debug::SetCaptureSink(nullptr);
    ember::Debug::SetStderrEnabled(true);
  }
  // What another run would read.
  static void Reopen() { Prefs::Reset(); }

  // Built with the fixture, before SetUp installs the sink, so messages from its start are not in
  // errors.
  ember::test::TestApp app;
  std::vector<std::string> errors;
};

TEST_F(Records, AnEmptyStoreLoadsTheDefaults) {
  // Values other than the defaults go in first; otherwise a LoadData that left missing keys alone
  // would pass.
  Game::gameSpeed = 0;
  Game::clearedStage = 3;
  Game::highScore[2] = 7;
  Game::LoadData();
  EXPECT_EQ(Game::clearedStage, 0);
  EXPECT_EQ(Game::gameSpeed, 4);
  for (int n = 0; n <= Game::MAX_STAGE; ++n) {
    EXPECT_EQ(Game::highScore[n], 0);
    EXPECT_EQ(Game::rescueNumber[n], 0);
  }
  EXPECT_FALSE(Game::HasSuspendedGame());
  EXPECT_TRUE(Game::IsFirstPlay());
  EXPECT_TRUE(errors.empty());
}

TEST_F(Records, StoredValuesAreLoadedPerStage) {
  Prefs::SetInt("ClearedStage", 5);
  Prefs::SetInt("GameSpeed", 0);
  // The scores and counts follow different formulas, so a mixed-up key or a shifted stage shows:
  // stage 3 has 300 and 4.
  for (int n = 0; n <= 5; ++n) {
    Prefs::SetInt("HighScore_" + std::to_string(n), 100 * n);
    Prefs::SetInt("RescueNumber_" + std::to_string(n), n + 1);
  }
  // Without the save, Reopen would throw these values away.
  Prefs::Save();
  Reopen();
  Game::LoadData();
  EXPECT_EQ(Game::clearedStage, 5);
  EXPECT_EQ(Game::gameSpeed, 0);
  for (int n = 0; n <= 5; ++n) {
    EXPECT_EQ(Game::highScore[n], 100 * n);
    EXPECT_EQ(Game::rescueNumber[n], n + 1);
  }
}

TEST_F(Records, BadStoredValuesAreLoggedAndReadAsDefaults) {
  struct Case {
    const char* key;
    int stored;
  };
  // The valid ranges are 0 to 5 for the cleared stage and 0 to 4 for the speed; 6, -1 and 5 lie
  // just outside them.
  for (Case c : {Case{"ClearedStage", 6}, Case{"ClearedStage", -1}, Case{"GameSpeed", 5},
                 Case{"GameSpeed", -3}}) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    // Leaves the bad key as the single entry, so exactly one error is expected and the other
    // setting takes its default silently.
    Prefs::DeleteAll();
    Prefs::SetInt(c.key, c.stored);
    errors.clear();
    Game::LoadData();
    EXPECT_EQ(Game::clearedStage, 0);
    EXPECT_EQ(Game::gameSpeed, 4);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.key), std::string::npos);
  }
  // A text where a number belongs is no number.
  Prefs::DeleteAll();
  Prefs::SetString("GameSpeed", "fast");
  Game::LoadData();
  EXPECT_EQ(Game::gameSpeed, 4);
}

TEST_F(Records, ARecordMustBeatTheStoredScore) {
  Game::LoadData();
  Game::nowStage = 2;
  Game::highScore[2] = 1500;
  Game::rescueNumber[2] = 9;
  Game::score = 1500;
  Game::escaper = 30;
  EXPECT_FALSE(Game::StoreRecord());  // a tie keeps the old record and its count
  EXPECT_EQ(Game::rescueNumber[2], 9);
  EXPECT_FALSE(Prefs::HasKey("HighScore_2"));

  Game::score = 1501;
  EXPECT_TRUE(Game::StoreRecord());
  // No save comes before this, so the values read next show that StoreRecord flushes by itself.
  Reopen();
  EXPECT_EQ(Prefs::GetInt("HighScore_2"), 1501);
  EXPECT_EQ(Prefs::GetInt("RescueNumber_2"), 30);
  EXPECT_EQ(Game::highScore[2], 1501);
  EXPECT_EQ(Game::rescueNumber[2], 30);
}

TEST_F(Records, ClearedStageOnlyRisesAndIsFlushed) {
  Game::clearedStage = 3;
  // Stage 2 is below the 3 already cleared and must not lower it; stage 4 then raises it.
  Game::nowStage = 2;
  Game::StoreClearedStage();
  EXPECT_EQ(Game::clearedStage, 3);
  Game::nowStage = 4;
  Game::StoreClearedStage();
  Reopen();
  EXPECT_EQ(Prefs::GetInt("ClearedStage"), 4);
}

TEST_F(Records, ResetDeletesRecordsAndTheSuspendedGameAndKeepsSettings) {
  const std::vector<std::string> deleted = {
      "ClearedStage",    "HighScore_0",     "HighScore_3",       "HighScore_5",
      "RescueNumber_0",  "RescueNumber_5",  "Suspended_Stage",   "Suspended_Level",
      "Suspended_Power", "Suspended_Score", "Suspended_Escaper", "BGM"};
  const std::vector<std::string> kept = {"GameSpeed",      "MuteSound",   "MuteMusic", "Language",
                                         "CountForReview", "AlreadyPlay", "CanRotate", "UseSocial"};
  for (const auto& k : deleted) Prefs::SetInt(k, 1);
  for (const auto& k : kept) Prefs::SetInt(k, 1);
  // The keys must be in the file first, or their absence after Reopen would prove nothing about
  // the deletion.
  Prefs::Save();
  Game::highScore[3] = 77;
  Game::Reset_Save();
  Reopen();
  for (const auto& k : deleted) EXPECT_FALSE(Prefs::HasKey(k)) << k;
  for (const auto& k : kept) EXPECT_TRUE(Prefs::HasKey(k)) << k;
  EXPECT_EQ(Game::highScore[3], 77);  // memory is left alone: the app quits next
}

StageGrid SampleBoard() {
  StageGrid g(10, 8, TYPE_SOIL);
  // Fills row by row from the bottom and cycles through the types, so a swapped axis or a shifted
  // cell changes the board.
  for (int i = 0; i < g.Count(); ++i) g(i % 10, i / 10) = i % TYPE_MAX;
  g(3, 0) = TYPE_NONE;  // collapsing blocks
  g(9, 7) = TYPE_NONE;
  return g;
}

TEST_F(Records, ASuspendedGameIsStoredAndRestoredExactly) {
  Game::stage = SampleBoard();
  Game::nowStage = 4;
  Game::firePower = 2;
  Game::score = 4321;
  Game::escaper = 17;
  Game::Suspend_Save();
  Reopen();
  std::string text = Prefs::GetString("Suspended_Stage");
  // One character for each of the 10 x 8 cells. Cell (x, y) stands at y * 10 + x, so the empty (3,
  // 0) is the '/' at 3 and (9, 7) the one at 79.
  ASSERT_EQ(text.size(), 80u);
  EXPECT_EQ(text.substr(0, 10), "012/456701");  // bottom row first, from x = 0
  EXPECT_EQ(text[79], '/');
  EXPECT_EQ(Prefs::GetInt("Suspended_Level"), 4);
  EXPECT_EQ(Prefs::GetInt("Suspended_Power"), 2);
  EXPECT_EQ(Prefs::GetInt("Suspended_Score"), 4321);
  EXPECT_EQ(Prefs::GetInt("Suspended_Escaper"), 17);

  // Changed on purpose: StageRestore returns the grid but sets the stage and the fire power
  // itself, and both must come from the store.
  Game::nowStage = 1;
  Game::firePower = 3;
  StageGrid restored = Game::StageRestore();
  EXPECT_EQ(restored, SampleBoard());
  EXPECT_EQ(Game::nowStage, 4);
  EXPECT_EQ(Game::firePower, 2);
  EXPECT_TRUE(errors.empty());
}

TEST_F(Records, RemovingASuspendedGameKeepsScoreAndCountAndWaitsForTheNextFlush) {
  Game::stage = SampleBoard();
  Game::nowStage = 2;
  Game::Suspend_Save();
  Game::Suspend_Remove();
  for (const char* k : {"Suspended_Stage", "Suspended_Level", "Suspended_Power"})
    EXPECT_FALSE(Prefs::HasKey(k)) << k;
  EXPECT_TRUE(Prefs::HasKey("Suspended_Score"));
  EXPECT_TRUE(Prefs::HasKey("Suspended_Escaper"));
  // Suspend_Save had flushed the game but the removal is still in memory, so reading the file
  // again brings the game back and it has to be removed a second time.
  Reopen();
  EXPECT_TRUE(Game::HasSuspendedGame());  // not flushed yet
  Game::Suspend_Remove();
  Game::StoreGameSpeed();  // any later write flushes the removal
  Reopen();
  EXPECT_FALSE(Game::HasSuspendedGame());
}

TEST_F(Records, BrokenSuspendedValuesAreLoggedAndReadSafely) {
  struct Case {
    std::string board;
    int level, power;
    int wantStage, wantPower;
    size_t wantErrors;
  };
  const std::string full(80, '0');
  // A stage of 0 or 9 falls back to 1 and a power of 0 or 7 to 3, with one error each. The board
  // of 30 characters lacks 50 cells but is still logged once, and an unknown character also counts
  // as one error.
  for (const Case& c :
       {Case{full, 3, 2, 3, 2, 0}, Case{full, 0, 2, 1, 2, 1}, Case{full, 9, 2, 1, 2, 1},
        Case{full, 2, 0, 2, 3, 1}, Case{full, 2, 7, 2, 3, 1},
        Case{full.substr(0, 30), 2, 2, 2, 2, 1}, Case{std::string(79, '0') + "x", 2, 2, 2, 2, 1}}) {
    SCOPED_TRACE(c.board.size());
    Prefs::SetString("Suspended_Stage", c.board);
    Prefs::SetInt("Suspended_Level", c.level);
    Prefs::SetInt("Suspended_Power", c.power);
    errors.clear();
    StageGrid g = Game::StageRestore();
    // The size stays 10 x 8 however short the stored text is.
    EXPECT_EQ(g.SizeX(), 10);
    EXPECT_EQ(g.SizeY(), 8);
    EXPECT_EQ(Game::nowStage, c.wantStage);
    EXPECT_EQ(Game::firePower, c.wantPower);
    EXPECT_EQ(errors.size(), c.wantErrors);
    if (c.board.size() < 80) {
      EXPECT_EQ(g(9, 7), TYPE_SOIL);  // missing cells are soil
    }
    // The 'x' is the last character, so it belongs to (9, 7); an unreadable cell becomes empty,
    // whereas a missing one becomes soil.
    if (c.board.back() == 'x') {
      EXPECT_EQ(g(9, 7), TYPE_NONE);
    }
  }
}

}  // namespace
}  // namespace game

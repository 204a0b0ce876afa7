// Where saves live: the XDG data folder, the move of an earlier version's save (never
// replacing anything), and the program's own log beside them, with a temporary HOME.
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "tests/support/run_program.h"
#include "tests/support/test_app.h"
#include "tests/support/source_paths.h"

namespace fs = std::filesystem;
using ember::DataFolder;

namespace {

// A missing file reads as an empty string, so a failed expectation shows up as a difference in
// text.
std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
void Write(const fs::path& p, const std::string& text) {
  // Parent folders are made first because ofstream does not create them. The stream is a
  // temporary, so the text is written and closed by the end of the next statement.
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

// Gives each test a temporary HOME and a clean set of the variables that decide the data folder.
// The environment belongs to the whole process, so the earlier values are put back afterwards for
// tests that run later.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : VARS) {
      const char* old = std::getenv(v);
      // Copied, since the pointer from getenv may not survive a later setenv or unsetenv. nullopt
      // records a variable that was not set, which differs from one set to an empty string.
      saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
      unsetenv(v);
    }
    home_ = ember::test::MakeTempDir("emberfall-home");
    setenv("HOME", home_.c_str(), 1);
  }
  void TearDown() override {
    // saved_ was filled in the order of VARS, so the same index pairs a name with its old value.
    for (size_t i = 0; i < std::size(VARS); ++i) {
      if (saved_[i]) setenv(VARS[i], saved_[i]->c_str(), 1);
      else unsetenv(VARS[i]);
    }
    fs::remove_all(home_);
  }
  static constexpr const char* VARS[] = {"HOME", "XDG_DATA_HOME", "EMBERFALL_DATA_DIR"};
  std::vector<std::optional<std::string>> saved_;
  std::string home_;
};

TEST_F(DataFolderTest, FollowsTheEnvironment) {
  struct Case {
    const char* xdg;
    const char* override_;
    std::string expected;
  };
  // An absolute XDG_DATA_HOME gets "/emberfall" appended, and an empty or relative one falls back
  // to the folder under HOME. EMBERFALL_DATA_DIR beats both and is used as it stands, with nothing
  // appended and its trailing slash dropped.
  const Case cases[] = {
      {nullptr, nullptr, home_ + "/.local/share/emberfall"},
      {"/srv/data", nullptr, "/srv/data/emberfall"},
      {"relative/data", nullptr, home_ + "/.local/share/emberfall"},  // not absolute: ignored
      {"", nullptr, home_ + "/.local/share/emberfall"},
      {"/srv/data", "/tmp/test-data/", "/tmp/test-data"},
  };
  for (const auto& c : cases) {
    // Both variables are set or cleared for each row, so no value carries over from the row
    // before.
    if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
    else unsetenv("XDG_DATA_HOME");
    if (c.override_) setenv("EMBERFALL_DATA_DIR", c.override_, 1);
    else unsetenv("EMBERFALL_DATA_DIR");
    EXPECT_EQ(DataFolder::Resolve(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  unsetenv("EMBERFALL_DATA_DIR");
  setenv("XDG_DATA_HOME", "/srv/data", 1);
  // The earlier folder follows XDG_DATA_HOME too.
  EXPECT_EQ(DataFolder::Legacy(), "/srv/data/Emberfall/Emberfall");
  EXPECT_FALSE(fs::exists("/srv/data")) << "resolving creates nothing";
}

TEST_F(DataFolderTest, AnEarlierSaveMovesInWithoutReplacingAnything) {
  // With the other variables cleared by SetUp, both paths lie under the temporary HOME.
  const fs::path old = DataFolder::Legacy(), now = DataFolder::Resolve();
  Write(old / "prefs.json", R"({"HighScore":"1200"})");
  Write(old / "screenshot.png", "png");
  Write(old / "Replays/stage1.json", "old replay");
  Write(now / "Replays/stage1.json", "new replay");  // already there: must stay

  // The result counts moved files: prefs.json and screenshot.png make 2, while the replay that
  // already has a counterpart is not counted.
  EXPECT_EQ(DataFolder::MoveOldSave(old, now), 2);
  EXPECT_EQ(Read(now / "prefs.json"), R"({"HighScore":"1200"})");
  EXPECT_EQ(Read(now / "screenshot.png"), "png");
  EXPECT_EQ(Read(now / "Replays/stage1.json"), "new replay");
  EXPECT_EQ(Read(old / "Replays/stage1.json"), "old replay") << "what could not move stays";
  EXPECT_FALSE(fs::exists(old / "prefs.json"));

  // Once the folder has a save, an old one is never taken over again.
  Write(old / "prefs.json", R"({"HighScore":"5"})");
  // The prefs.json already in the new folder blocks the move, so the later save stays where it was
  // written.
  EXPECT_EQ(DataFolder::MoveOldSave(old, now), 0);
  EXPECT_EQ(Read(now / "prefs.json"), R"({"HighScore":"1200"})");
  EXPECT_EQ(Read(old / "prefs.json"), R"({"HighScore":"5"})");
}

TEST_F(DataFolderTest, AFullMoveLeavesNoOldFolder) {
  const fs::path old = DataFolder::Legacy(), now = DataFolder::Resolve();
  Write(old / "prefs.json", "{}");
  EXPECT_EQ(DataFolder::MoveOldSave(old, now), 1);
  EXPECT_FALSE(fs::exists(old));
  // The earlier path is two folders deep, and the outer one goes too once it is empty.
  EXPECT_FALSE(fs::exists(old.parent_path()));
  EXPECT_EQ(DataFolder::MoveOldSave(old, now), 0) << "nothing to move";
}

// The real program: a save of the earlier folder is found after the first start, and
// each run keeps the log of the one before.
TEST_F(DataFolderTest, TheGameTakesOverTheSaveAndKeepsThePreviousLog) {
  // Spelled out instead of asked from DataFolder, so the program is checked against fixed paths.
  const fs::path old = fs::path(home_) / ".local/share/Emberfall/Emberfall";
  const fs::path now = fs::path(home_) / ".local/share/emberfall";
  Write(old / "prefs.json", R"({"Stage":"3"})");
  // The child gets the temporary HOME, and SetUp has already removed the other two variables that
  // could redirect it. SDL's dummy driver spares the run a sound card.
  const std::map<std::string, std::string> env = {{"HOME", home_}, {"SDL_AUDIODRIVER", "dummy"}};
  const std::vector<std::string> args = {"--headless", "--frames", "3", "--assets",
                                         std::string(EMBERFALL_SOURCE_DIR) + "/assets"};
  auto first = ember::test::RunProgram(ember::test::GameProgram(), args, env, home_);
  ASSERT_EQ(first.status, 0) << first.err;
  // Looks for the key alone, so the check also holds if the game writes the file anew.
  EXPECT_NE(Read(now / "prefs.json").find(R"("Stage")"), std::string::npos);
  EXPECT_FALSE(fs::exists(old / "prefs.json"));
  // Kept in memory because the second run moves this log aside and starts its own.
  const std::string firstLog = Read(now / "emberfall.log");
  EXPECT_NE(firstLog.find("took over the earlier save from " + old.string()), std::string::npos) << firstLog;
  EXPECT_NE(firstLog.find("Data folder: " + now.string()), std::string::npos) << firstLog;

  auto second = ember::test::RunProgram(ember::test::GameProgram(), args, env, home_);
  ASSERT_EQ(second.status, 0) << second.err;
  // The whole text must match: the first log is kept under the .old name unchanged.
  EXPECT_EQ(Read(now / "emberfall.log.old"), firstLog);
  // The first run emptied the earlier folder of its save, so the second has nothing to take over.
  EXPECT_EQ(Read(now / "emberfall.log").find("took over"), std::string::npos);

  // --data-dir and EMBERFALL_DATA_DIR put everything elsewhere; the option wins.
  const fs::path byEnv = fs::path(home_) / "by-env", byOption = fs::path(home_) / "by-option";
  auto envRun = ember::test::RunProgram(
      ember::test::GameProgram(), args,
      {{"HOME", home_}, {"SDL_AUDIODRIVER", "dummy"}, {"EMBERFALL_DATA_DIR", byEnv.string()}}, home_);
  ASSERT_EQ(envRun.status, 0) << envRun.err;
  // The log lies directly in the given folder, with no emberfall folder in between.
  EXPECT_TRUE(fs::exists(byEnv / "emberfall.log"));
  auto both = args;
  // The variable still names by-env in this run, so a log in by-option shows that the option won.
  both.insert(both.end(), {"--data-dir", byOption.string()});
  auto optionRun = ember::test::RunProgram(
      ember::test::GameProgram(), both,
      {{"HOME", home_}, {"SDL_AUDIODRIVER", "dummy"}, {"EMBERFALL_DATA_DIR", byEnv.string()}}, home_);
  ASSERT_EQ(optionRun.status, 0) << optionRun.err;
  EXPECT_TRUE(fs::exists(byOption / "emberfall.log"));
}

}  // namespace

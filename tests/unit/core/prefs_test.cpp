// The settings store: values, persistence, a broken file, and crash safety.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/debug.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/platform/prefs.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_app.h"

namespace ember {
namespace {

namespace fs = std::filesystem;

// Gives each test a temporary folder and points the store at a prefs.json in it. The fixture does
// not create the file: a test that needs one there writes it or saves first.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::MakeTempDir("emberfall-prefs");
    file = dir + "/prefs.json";
    Prefs::SetFile(file);
  }
  void TearDown() override {
    Prefs::SetFile("");
    fs::remove_all(dir);
  }
  std::string dir, file;
};

TEST_F(PrefsTest, TypedValuesDefaultsAndDeletion) {
  EXPECT_EQ(Prefs::GetInt("Score", 7), 7);
  Prefs::SetInt("Score", 120);
  Prefs::SetString("Name", "燃える");
  EXPECT_EQ(Prefs::GetInt("Score"), 120);
  EXPECT_EQ(Prefs::GetString("Name"), "燃える");
  EXPECT_EQ(Prefs::GetString("Score", "x"), "x") << "a key read as the other type gives the default";
  EXPECT_TRUE(Prefs::HasKey("Name"));
  Prefs::DeleteKey("Name");
  EXPECT_FALSE(Prefs::HasKey("Name"));
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("Score"));
}

// Reset stands between Save and the reads so that the values have to come back from the file and
// not from memory. The newline and the quote in the string must be escaped in JSON to survive
// this.
TEST_F(PrefsTest, SaveSurvivesReload) {
  Prefs::SetInt("Stage", 3);
  Prefs::SetString("Suspend", "a,b\nc\"d");
  ASSERT_TRUE(Prefs::Save());
  Prefs::Reset();
  EXPECT_EQ(Prefs::GetInt("Stage"), 3);
  EXPECT_EQ(Prefs::GetString("Suspend"), "a,b\nc\"d");
  // A save goes through a temporary file. After a successful one no such file may be left in the
  // folder.
  for (auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// A file that is there but cannot be read may hold the player's records: the game
// starts with defaults and never saves over it.
TEST_F(PrefsTest, AFileThatCannotBeReadIsNeverOverwritten) {
  // `make` puts the file in place before the store looks at it, and `unchanged` tells after the
  // refused save whether the same file is still there.
  struct Case {
    const char* what;
    std::function<void()> make;
    std::function<bool()> unchanged;
  };
  // The padding is 5 MiB of spaces, which JSON allows, so the size alone is what makes this file
  // unreadable for the store.
  const std::string big = "{\"Best\": 9000" + std::string(5 << 20, ' ') + "}";
  std::vector<Case> cases = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
       [&] { return fs::is_fifo(file); }},
      {"a file beyond the size limit", [&] { std::ofstream(file) << big; },
       [&] {
         std::string text;
         // The limit is set to the text's own length so that the check can read a file the store
         // refuses.
         return ReadFile(file, text, big.size()) && text == big;
       }},
  };
  if (::geteuid() != 0)  // root reads a file of mode 000 anyway
    cases.push_back({"a file of mode 000",
                     [&] {
                       std::ofstream(file) << R"({"Best": 9000})";
                       fs::permissions(file, fs::perms::none);
                     },
                     [&] {
                       // The owner needs the read right back before the content can be compared.
                       // This runs last, after the store has met the file with no rights at all.
                       fs::permissions(file, fs::perms::owner_read);
                       std::string text;
                       return ReadFile(file, text) && text == R"({"Best": 9000})";
                     }});
  for (const auto& c : cases) {
    // The file of the case before must go first. Opening its FIFO for writing would wait forever
    // for a reader.
    fs::remove(file);
    c.make();
    // Set again for each case, after `make`, so that the store takes up the new file instead of
    // staying with the state of the last one.
    Prefs::SetFile(file);
    test::LogCapture log;
    EXPECT_EQ(Prefs::GetInt("Best", -1), -1) << c.what;
    EXPECT_TRUE(log.HasError("cannot read")) << c.what;
    EXPECT_TRUE(Prefs::IsReadOnly()) << c.what;
    // Setting a value is still allowed in this state; it is Save that refuses.
    Prefs::SetInt("Best", 10);
    EXPECT_FALSE(Prefs::Save()) << c.what;
    EXPECT_TRUE(c.unchanged()) << c.what << ": the file was replaced";
  }
}

// Two savers at once (say, two game instances before the folder lock): each writes its
// own temporary file, so a reader only ever sees one whole state.
TEST_F(PrefsTest, ConcurrentSaversNeverTearTheFile) {
  // One state is saved before the fork so that the reader has a whole file from the start. Its
  // counter is 0 and its blob does not follow the formula below, which is why the check asks for n
  // > 0.
  Prefs::SetInt("counter", 0);
  Prefs::SetString("blob", "");
  ASSERT_TRUE(Prefs::Save());
  pid_t savers[2];
  for (int w = 0; w < 2; ++w) {
    savers[w] = fork();
    ASSERT_GE(savers[w], 0);
    if (savers[w] == 0) {
      Prefs::Reset();
      for (int i = 1; i <= 150; ++i) {
        // Saver 0 writes the even numbers 2 to 300 and saver 1 the odd numbers 3 to 301, so no
        // number is used twice. The blob follows from the number: 7 gives 1000 + 2 * 9000 = 19000
        // times 'h'. A mix of two states would break that match.
        int n = i * 2 + w;
        Prefs::SetInt("counter", n);
        Prefs::SetString("blob", std::string(1000 + (n % 5) * 9000, static_cast<char>('a' + n % 26)));
        Prefs::Save();
      }
      // _exit ends the child without running the exit handlers it inherited from the test program.
      _exit(0);
    }
  }
  int reads = 0, torn = 0, running = 2;
  while (running > 0) {
    for (auto& pid : savers) {
      int status = 0;
      // WNOHANG lets the loop go on reading while the savers work. A reaped pid becomes 0 so that
      // it is not waited for again.
      if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) {
        pid = 0;
        --running;
      }
    }
    std::string text;
    // A failed read is not counted as torn; the check that reads is above 0 keeps the test from
    // passing without having seen the file.
    if (!ReadFile(file, text)) continue;
    ++reads;
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.contains("counter") || !j.contains("blob")) {
      ++torn;
      continue;
    }
    int n = j["counter"].get<int>();
    if (n > 0 && j["blob"].get<std::string>() !=
                     std::string(1000 + (n % 5) * 9000, static_cast<char>('a' + n % 26)))
      ++torn;
  }
  EXPECT_GT(reads, 0);
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
}

// One instance owns a data folder; a second one plays without saving, and a killed
// owner leaves the folder free.
TEST(DataFolderLockTest, OneOwnerAtATimeAndAKilledOwnerFreesIt) {
  std::string dir = test::MakeTempDir("emberfall-lock");
  {
    // The lock, the second one and the app all live in this block. Its end frees the folder for
    // the app in the next block.
    DataFolderLock owner;
    ASSERT_TRUE(owner.Acquire(dir));
    DataFolderLock second;
    std::string why;
    // The refusal holds inside one process too, so the owner it names here is this very process.
    EXPECT_FALSE(second.Acquire(dir, &why));
    EXPECT_NE(why.find("another Emberfall (process " + std::to_string(getpid()) + ")"),
              std::string::npos)
        << why;

    test::LogCapture log;
    test::TestApp::Config c;
    c.dataDir = dir;
    test::TestApp app(c);
    EXPECT_TRUE(log.HasError("running without saving"));
    EXPECT_TRUE(Prefs::IsReadOnly());
    Prefs::SetInt("Best", 5);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_FALSE(fs::exists(dir + "/prefs.json"));
  }
  {
    test::TestApp::Config c;
    c.dataDir = dir;
    test::TestApp app(c);
    EXPECT_FALSE(Prefs::IsReadOnly()) << "the owner is gone";
    Prefs::SetInt("Best", 5);
    EXPECT_TRUE(Prefs::Save());
  }
  // The pipe tells the parent when the child holds the lock. Without it the parent could ask first
  // and get the folder itself.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    DataFolderLock lock;
    char b = lock.Acquire(dir) ? 1 : 0;
    if (write(ready[1], &b, 1) != 1) _exit(1);
    // The child never leaves this loop by itself, so its lock is not given back by a destructor
    // but by the end of the process.
    for (;;) pause();
  }
  char b = 0;
  ASSERT_EQ(read(ready[0], &b, 1), 1);
  ASSERT_EQ(b, 1);
  DataFolderLock parent;
  EXPECT_FALSE(parent.Acquire(dir)) << "held by the child";
  kill(pid, SIGKILL);
  // The kill does not wait for the child to end. Only after waitpid is it certain that the child
  // is gone and its lock with it.
  waitpid(pid, nullptr, 0);
  EXPECT_TRUE(parent.Acquire(dir)) << "a killed owner holds nothing";
  close(ready[0]);
  close(ready[1]);
  fs::remove_all(dir);
}

TEST_F(PrefsTest, UnparsableFileIsKeptAsideAndDefaultsUsed) {
  {
    std::ofstream(file) << "{ \"Stage\": 3, broken";
  }
  Debug::SetStderrEnabled(false);
  EXPECT_EQ(Prefs::GetInt("Stage", -1), -1);
  Debug::SetStderrEnabled(true);
  int aside = 0;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("prefs.json.broken-", 0) == 0) ++aside;
  EXPECT_EQ(aside, 1) << "the broken file is kept, not deleted";
  // A broken file, once moved aside, does not make the store read-only as an unreadable one does:
  // new values can be saved under the usual name.
  Prefs::SetInt("Stage", 1);
  EXPECT_TRUE(Prefs::Save());
  Prefs::Reset();
  EXPECT_EQ(Prefs::GetInt("Stage"), 1);
}

// A child saves over and over; the parent kills it at varied moments. Whatever is left
// must parse and be one whole state: the counter and the blob written with it agree.
TEST_F(PrefsTest, KilledWriterLeavesOldOrNewState) {
  std::mt19937 rng(42);
  int previous = -1;
  for (int round = 0; round < 40; ++round) {
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(pipefd[0]);
      Prefs::Reset();
      // Each child goes on from the counter the last one left in the file. The check that the
      // counter does not go back rests on this.
      int start = Prefs::GetInt("counter", 0);
      for (int i = start + 1;; ++i) {
        Prefs::SetInt("counter", i);
        Prefs::SetString("blob", std::string(2000 + (i % 7) * 3000, static_cast<char>('a' + i % 26)));
        char b = 1;
        // The byte goes out before the save, not after it, so that the kill can fall in the middle
        // of a save.
        if (write(pipefd[1], &b, 1) != 1) _exit(1);
        Prefs::Save();
      }
    }
    // With the parent's write end closed, a read returns 0 if the child dies early, instead of
    // waiting forever.
    close(pipefd[1]);
    int saves = 1 + static_cast<int>(rng() % 5);
    char b;
    for (int i = 0; i < saves; ++i) ASSERT_EQ(read(pipefd[0], &b, 1), 1);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(pipefd[0]);

    std::string text;
    // Until a first state has been seen, the file may be missing: a child killed right after its
    // first byte may not have finished a save.
    ASSERT_TRUE(ReadFile(file, text) || previous < 0) << "round " << round;
    if (text.empty()) continue;
    auto j = nlohmann::json::parse(text, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << "round " << round << ": file does not parse";
    int counter = j.at("counter").get<int>();
    std::string blob = j.at("blob").get<std::string>();
    // The length and the letter follow from the counter: 10 gives 2000 + 3 * 3000 = 11000 times
    // 'k'.
    EXPECT_EQ(blob, std::string(2000 + (counter % 7) * 3000, static_cast<char>('a' + counter % 26)))
        << "round " << round << ": a torn state";
    // Equal is allowed, since a child may be killed before any of its saves is finished.
    EXPECT_GE(counter, previous) << "round " << round << ": went back in time";
    previous = counter;
  }
  EXPECT_GT(previous, 0);
}

// The first app ends with its block, before the second is made. It leaves a changed time scale, a
// frame count and an unsaved value behind, all reached through static names.
TEST(Statics, EachAppStartsFresh) {
  std::string keepDir = test::MakeTempDir("emberfall-statics");
  {
    test::TestApp::Config c;
    c.dataDir = keepDir;
    test::TestApp first(c);
    Time::timeScale = 3.0f;
    Prefs::SetInt("Stage", 4);
    first.Step(5);
    EXPECT_EQ(Time::frameCount, 5);
  }
  test::TestApp second;
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_EQ(Time::frameCount, 0);
  EXPECT_FALSE(Prefs::HasKey("Stage")) << "unsaved settings of another app do not leak";
  fs::remove_all(keepDir);
}

TEST(TimeTest, ScaleAndClamp) {
  test::TestApp app;
  Time::timeScale = 3.0f;
  app.Step(1);
  EXPECT_NEAR(Time::deltaTime, 3.0f / 60.0f, 1e-6);
  EXPECT_NEAR(Time::unscaledDeltaTime, 1.0f / 60.0f, 1e-6);
  Time::timeScale = 1.0f;
  // Advance is called directly with a frame of five seconds. The scale is back at 1, so deltaTime
  // can be compared with the limit itself.
  Time::Advance(5.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime, Time::maximumDeltaTime) << "a long stall is clamped";
}

}  // namespace
}  // namespace ember

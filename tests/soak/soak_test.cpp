// Long runs: autoplayed games back to back in one process, and games killed at random
// moments. `make test` runs each for about a minute or a hundred rounds; `make soak` for
// an hour and a thousand (EMBERFALL_SOAK_SECONDS, EMBERFALL_KILL_ROUNDS).
#include <gtest/gtest.h>
#include <malloc.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/audio/audio_system.h"
#include "engine/core/debug.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/platform/prefs.h"
#include "engine/render/texture2d.h"
#include "game/autoplay.h"
#include "game/game.h"
#include "game/game_records.h"
#include "tests/support/test_app.h"
#include "tests/support/source_paths.h"

namespace game {
namespace {

namespace fs = std::filesystem;

long EnvNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atol(v) : fallback;
}

// Resident memory with the allocator's free pages handed back first: a picture or a
// piece of music first met late leaves freed blocks behind, which are not a leak.
long ResidentBytes() {
  malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

long OpenHandles() {
  long n = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// The settings file as the store would read it: a JSON object of integers and strings.
::testing::AssertionResult ValidStore(const std::string& file) {
  std::string text;
  if (!fs::exists(file)) return ::testing::AssertionSuccess();
  if (!ember::ReadFile(file, text)) return ::testing::AssertionFailure() << "unreadable";
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return ::testing::AssertionFailure() << "not an object";
  for (auto& [key, v] : j.items())
    if (!v.is_number_integer() && !v.is_string())
      return ::testing::AssertionFailure() << key << " is neither a number nor a text";
  return ::testing::AssertionSuccess();
}

ember::AppOptions BaseOptions() {
  ember::AppOptions o;
  o.headless = true;
  o.assetsDir = std::string(EMBERFALL_SOURCE_DIR) + "/assets";
  return o;
}

struct Counts {
  long objects, textures, handles, sources;
};
Counts Now() {
  return {ember::Object::LiveCount(), ember::Texture2D::LiveCount(), OpenHandles(),
          static_cast<long>(ember::AudioSystem::Sources().size())};
}

TEST(Soak, GamesBackToBackKeepMemoryFlatAndLeakNothing) {
  const double seconds = static_cast<double>(EnvNumber("EMBERFALL_SOAK_SECONDS", 60));
  std::string data = ember::test::MakeTempDir("emberfall-soak");
  AutoplayOptions o;
  o.dataDir = data;
  const auto start = std::chrono::steady_clock::now();
  long rssAfter10 = 0, baselineRss = 0;
  Counts baseline{0, 0, 0, 0};
  int cacheGrowths = 0;
  // Caches kept between games hold the pictures of the stages last played, so the
  // ceiling is the most seen over games 6 to 10, one of each stage.
  // (Textures and handles are checked against it, with a small allowance, below.)
  Counts ceiling{0, 0, 0, 0};
  int games = 0;
  for (;; ++games) {
    double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Twenty games at least: two full turns of the stages after game 10, so pictures and
    // music first met in a late game have been met before the last one is measured.
    if (games >= 20 && elapsed >= seconds) break;
    o.stages = {1 + games % Game::MAX_STAGE};
    o.seed = static_cast<uint64_t>(games) + 1;
    auto played = RunAutoplayGames(BaseOptions(), o);
    ASSERT_EQ(played.size(), 1u);
    ASSERT_TRUE(played[0].finished) << "game " << games + 1 << " never ended";
    ASSERT_TRUE(ValidStore(data + "/prefs.json")) << "after game " << games + 1;
    const int n = games + 1;
    Counts now = Now();
    std::printf("soak: game %d (stage %d): %.1f MB resident, %ld textures, %ld handles\n", n,
                o.stages[0], ResidentBytes() / 1e6, now.textures, now.handles);
    EXPECT_EQ(now.objects, 0) << "after game " << n << ": nodes or components outlive their game";
    EXPECT_EQ(now.sources, 0) << "after game " << n << ": sound sources outlive their game";
    if (n >= 6 && n <= 10) {
      ceiling.textures = std::max(ceiling.textures, now.textures);
      ceiling.handles = std::max(ceiling.handles, now.handles);
      if (n == 10) {
        rssAfter10 = baselineRss = ResidentBytes();
        baseline = now;
      }
    } else if (n > 10) {
      // Pictures and font files first shown later (a stage-clear sign, say) stay cached;
      // a leak of one a game outgrows this within the hour of make soak.
      EXPECT_LE(now.textures, ceiling.textures + 8) << "after game " << n << ": textures leak";
      EXPECT_LE(now.handles, ceiling.handles + 2) << "after game " << n << ": handles leak";
      // Such a first showing also grows memory once: the measure starts again from there.
      // Memory that grows while the caches hold the same is a leak.
      if (now.textures > baseline.textures || now.handles > baseline.handles) {
        baselineRss = ResidentBytes();
        baseline.textures = std::max(baseline.textures, now.textures);
        baseline.handles = std::max(baseline.handles, now.handles);
        ++cacheGrowths;
      }
    }
  }
  long rss = ResidentBytes();
  std::printf("soak: %d games, resident %.1f MB after game 10, %.1f MB after the last (%d "
              "first showings of new content after game 10)\n",
              games, rssAfter10 / 1e6, rss / 1e6, cacheGrowths);
  EXPECT_LE(rss, baselineRss * 105 / 100) << "memory grows across games";
  EXPECT_LE(cacheGrowths, 6) << "the caches keep growing";
  fs::remove_all(data);
}

// The child's side of a crash round: pulses one byte a frame and, at chosen frames,
// writes records, suspends or resets, while the autoplayer plays.
class Chaos : public ember::EngineModule {
 public:
  Chaos(int fd, uint32_t seed, bool reset) : fd_(fd), rng_(seed), reset_(reset) {
    suspendAt_ = 20 + static_cast<int>(rng_() % 200);
    recordAt_ = 20 + static_cast<int>(rng_() % 200);
    resetAt_ = 20 + static_cast<int>(rng_() % 200);
  }
  const char* Name() const override { return "Chaos"; }
  void PollInput() override {
    ++frame_;
    if (Game::scene == Game::PLAY) {
      if (frame_ == recordAt_ || frame_ == recordAt_ + 40) {
        Game::score += 10 + static_cast<int>(rng_() % 500);
        Game::StoreRecord();
        Game::StoreClearedStage();
      }
      if (frame_ == suspendAt_) Game::Suspend_Save();
      if (reset_ && frame_ == resetAt_) Game::Reset_Save();
    }
    char b = 1;
    if (write(fd_, &b, 1) != 1) _exit(1);
  }

 private:
  int fd_;
  std::mt19937 rng_;
  bool reset_;
  int frame_ = 0, suspendAt_, recordAt_, resetAt_;
};

using Store = std::map<std::string, nlohmann::json>;

Store ReadStore(const std::string& file) {
  Store s;
  std::string text;
  if (!ember::ReadFile(file, text)) return s;
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_object())
    for (auto& [k, v] : j.items()) s[k] = v;
  return s;
}

TEST(CrashSafety, KilledGamesKeepOldOrNewRecordsAndTheirSuspendedGame) {
  const long rounds = EnvNumber("EMBERFALL_KILL_ROUNDS", 100);
  std::string data = ember::test::MakeTempDir("emberfall-kill");
  const std::string file = data + "/prefs.json";
  std::mt19937 rng(2024);
  std::map<std::string, int> best;  // the highest value of each record seen on disk
  int resumed = 0, resets = 0, withRecords = 0;
  for (long round = 0; round < rounds; ++round) {
    const bool resetRound = round % 10 == 9;
    int pulse[2];
    ASSERT_EQ(pipe(pulse), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(pulse[0]);
      ember::Debug::SetStderrEnabled(false);
      AutoplayOptions o;
      o.dataDir = data;
      o.games = 1000;
      o.stages = {1 + static_cast<int>(round % Game::MAX_STAGE)};
      o.seed = static_cast<uint64_t>(round) + 1;
      o.prepare = [&](ember::App& app) {
        app.AddModule(std::make_unique<Chaos>(pulse[1], static_cast<uint32_t>(round), resetRound));
      };
      RunAutoplayGames(BaseOptions(), o);
      _exit(0);
    }
    close(pulse[1]);
    // The moment: a number of frames into the run, past the start-up most of the time.
    const int frames = 1 + static_cast<int>(rng() % 260);
    char b;
    for (int i = 0; i < frames; ++i)
      if (read(pulse[0], &b, 1) != 1) break;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(pulse[0]);

    ASSERT_TRUE(ValidStore(file)) << "round " << round;
    Store s = ReadStore(file);
    bool anyRecord = false;
    for (auto& [key, v] : s)
      if (key.rfind(records::HIGH_SCORE, 0) == 0 || key == records::CLEARED_STAGE) anyRecord = true;
    // Only a reset removes records (and a round may go on to write new ones after it).
    bool lostOrLowered = false;
    for (auto& [key, value] : best)
      if (!s.count(key) || !s[key].is_number_integer() || s[key].get<int>() < value)
        lostOrLowered = true;
    if (lostOrLowered) {
      ASSERT_TRUE(resetRound) << "round " << round << ": a record is lost or went down";
      best.clear();
      ++resets;
    }
    withRecords += anyRecord;
    for (auto& [key, v] : s)
      if ((key.rfind(records::HIGH_SCORE, 0) == 0 || key == records::CLEARED_STAGE) &&
          v.is_number_integer())
        best[key] = std::max(best[key], v.get<int>());

    // A suspended game that was saved resumes, board and all.
    if (s.count(records::SUSPENDED_STAGE) && (round % 5 == 0 || round + 1 == rounds)) {
      int bad = -1;
      StageGrid saved = records::DecodeBoard(s[records::SUSPENDED_STAGE].get<std::string>(), &bad);
      EXPECT_EQ(bad, 0) << "round " << round;
      ember::test::TestApp::Config c;
      c.dataDir = data;
      c.scene = "Main";
      ember::test::TestApp app(c);
      app.StepUntil([] { return Game::Instance() && Game::scene != Game::INIT; }, 600, "start");
      ASSERT_TRUE(Game::HasSuspendedGame()) << "round " << round;
      Game::Instance()->ToGameStart(Game::SuspendedStageNumber(), true);
      EXPECT_EQ(Game::stage, saved) << "round " << round;
      ++resumed;
    }
  }
  std::printf("crash safety: %ld rounds, %d with records, %d resumed suspended games checked, "
              "%d resets seen\n",
              rounds, withRecords, resumed, resets);
  EXPECT_GT(withRecords, rounds / 4) << "too few rounds got as far as writing records";
  EXPECT_GT(resumed, 0) << "no round got as far as suspending";
  fs::remove_all(data);
}

}  // namespace
}  // namespace game

/*
 * Records a game as text and plays it back to see whether it ends the same way. While a game runs,
 * ReplayRecorder gathers the seed, the settings, the frame times and the input events with their
 * frame numbers, and writes them out at game over. RunReplay parses such a file, starts a fresh
 * App from it and lets ReplayPlayer feed the times and events back by the same frame counter.
 * GameHash and the score at the last frame decide the result, so recorder and player must take
 * them at the same point of a frame.
 */
#include "game/replay.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "common/common_module.h"
#include "engine/core/debug.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "engine/platform/screen.h"
#include "game/game.h"
#include "game/game_module.h"

using namespace ember;

namespace game {

namespace {
namespace fs = std::filesystem;

constexpr const char* HEADER = "emberfall-replay 1";
// The index of a name is the value of its InputEvent::Type, used both ways by FormatReplay and
// ParseReplay, so the order must follow the enum.
constexpr const char* TYPE_NAMES[] = {"move",      "down",    "up",          "scroll",  "touchdown",
                                      "touchmove", "touchup", "touchcancel", "keydown", "keyup"};
constexpr int TYPE_COUNT = static_cast<int>(std::size(TYPE_NAMES));
// A long session in a window: an hour of frames of varying length, and its taps.
constexpr size_t MAX_REPLAY_BYTES = size_t{32} << 20;
constexpr long MAX_FRAMES = 60L * 60 * 60 * 24;

// FNV-1a over the eight bytes of v, lowest first. Shifting them out of the value, rather than
// reading memory, makes the hash independent of the machine's byte order.
uint64_t Fnv(uint64_t h, int64_t v) {
  for (int i = 0; i < 8; ++i) {
    h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xff;
    h *= 1099511628211ull;
  }
  return h;
}

bool WriteAtomically(const std::string& file, const std::string& text) {
  std::string tmp = file + ".tmp";
  {
    // The text goes to a second name first, so a write cut short leaves no half replay under the
    // real one. The inner block closes the file before the rename.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) fs::remove(tmp, ec);
  return !ec;
}
}  // namespace

long Replay::TimedFrames() const {
  long n = 0;
  for (const auto& run : frameTimes) n += run.second;
  return n;
}

// The sizes go in before the cells, so a 2x3 and a 3x2 board with the same run of cells feed the
// hash different values. Recorded hashes depend on this order.
uint64_t GameHash() {
  uint64_t h = 14695981039346656037ull;
  h = Fnv(h, Game::stage.SizeX());
  h = Fnv(h, Game::stage.SizeY());
  for (int y = 0; y < Game::stage.SizeY(); ++y)
    for (int x = 0; x < Game::stage.SizeX(); ++x) h = Fnv(h, Game::stage(x, y));
  h = Fnv(h, Game::score);
  h = Fnv(h, Game::escaper);
  h = Fnv(h, Game::nowStage);
  return h;
}

std::string FormatReplay(const Replay& r) {
  std::string out = std::string(HEADER) + "\n";
  out += fmt::format("version {}\nseed {}\n", r.version, r.seed);
  if (r.stage > 0) out += fmt::format("stage {}\n", r.stage);
  out += fmt::format("scene {}\nscreen {}x{}\n", r.scene, r.width, r.height);
  // The settings file on one line: a newline inside JSON is only ever whitespace.
  std::string prefs = r.prefs;
  std::replace(prefs.begin(), prefs.end(), '\n', ' ');
  out += "prefs " + prefs + "\n";
  // Nine significant digits are enough to read a float back exactly, so playback gets the very
  // frame times that were recorded.
  for (const auto& [seconds, count] : r.frameTimes)
    out += fmt::format("dt {:.9g} {}\n", seconds, count);
  for (const auto& [frame, e] : r.events)
    out += fmt::format("ev {} {} {:.9g} {:.9g} {} {} {:.9g}\n", frame,
                       TYPE_NAMES[static_cast<int>(e.type)], e.position.x, e.position.y, e.button,
                       static_cast<int>(e.key), e.scroll);
  out += fmt::format("frames {}\nscore {}\nhash {:016x}\nend\n", r.frames, r.score, r.hash);
  return out;
}

// Takes one item a line between the header and "end". r is reset first and after a failure holds
// what had been read by then, so it is usable only when the result is true. error may be null.
bool ParseReplay(const std::string& text, Replay& r, std::string* error) {
  r = Replay{};
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& what) {
    if (error) *error = fmt::format("line {}: {}", number, what);
    return false;
  };
  bool sawFrames = false, sawHash = false, sawEnd = false, sawPrefs = false;
  while (std::getline(lines, line)) {
    ++number;
    while (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1) {
      if (line != HEADER) return fail("not an Emberfall replay (expected \"" + std::string(HEADER) + "\")");
      continue;
    }
    if (sawEnd) return fail("text after \"end\"");
    std::istringstream words(line);
    std::string key;
    words >> key;
    auto rest = [&] {
      std::string s;
      std::getline(words >> std::ws, s);
      return s;
    };
    auto done = [&] {
      std::string extra;
      return !(words >> extra);
    };
    if (key == "version") {
      r.version = rest();
    } else if (key == "seed") {
      if (!(words >> r.seed) || !done()) return fail("expected a seed");
    } else if (key == "stage") {
      if (!(words >> r.stage) || !done() || r.stage < 1 || r.stage > Game::MAX_STAGE)
        return fail("expected a stage from 1 to 5");
    } else if (key == "scene") {
      r.scene = rest();
      if (r.scene.empty()) return fail("expected a scene name");
    } else if (key == "screen") {
      char x = 0;
      if (!(words >> r.width >> x >> r.height) || x != 'x' || !done() ||
          r.width < App::MIN_SCREEN_WIDTH || r.width > App::MAX_SCREEN_WIDTH ||
          r.height < App::MIN_SCREEN_HEIGHT || r.height > App::MAX_SCREEN_HEIGHT)
        return fail("expected a screen size WxH");
    } else if (key == "prefs") {
      r.prefs = rest();
      sawPrefs = true;
    } else if (key == "dt") {
      float seconds = 0;
      long count = 0;
      // The range is written as a negated "within", so a NaN would fail too. A count may only fill
      // what is left of MAX_FRAMES, tested by subtraction so that the sum can't overflow.
      if (!(words >> seconds >> count) || !done() || !(seconds >= 0.0f && seconds <= 1.0f) ||
          count < 1 || count > MAX_FRAMES - r.TimedFrames())
        return fail("expected a frame time of 0 to 1 s and a count");
      r.frameTimes.emplace_back(seconds, count);
    } else if (key == "ev") {
      long frame = 0;
      std::string type;
      InputEvent e;
      int key = 0;
      if (!(words >> frame >> type >> e.position.x >> e.position.y >> e.button >> key >>
            e.scroll) ||
          !done())
        return fail("expected an event: frame, type, x, y, button, key, scroll");
      auto t = std::find(std::begin(TYPE_NAMES), std::end(TYPE_NAMES), type);
      if (t == std::end(TYPE_NAMES)) return fail("unknown event type '" + type + "'");
      // Several events may share a frame, but none may go back: PollInput stops at the first event
      // of a later frame, which would hold up an earlier one behind it.
      if (frame < 0 || frame > MAX_FRAMES || (!r.events.empty() && frame < r.events.back().first))
        return fail("event frames must rise from 0");
      if (key < 0 || key >= static_cast<int>(KeyCode::Count) || e.button < 0 || e.button > 15)
        return fail("a key or button out of range");
      e.type = static_cast<InputEvent::Type>(t - std::begin(TYPE_NAMES));
      e.key = static_cast<KeyCode>(key);
      r.events.emplace_back(frame, e);
    } else if (key == "frames") {
      if (!(words >> r.frames) || !done() || r.frames < 1 || r.frames > MAX_FRAMES)
        return fail("expected a frame count");
      sawFrames = true;
    } else if (key == "score") {
      if (!(words >> r.score) || !done()) return fail("expected a score");
    } else if (key == "hash") {
      if (!(words >> std::hex >> r.hash) || !done()) return fail("expected a hash");
      sawHash = true;
    } else if (key == "end") {
      sawEnd = true;
    } else {
      return fail("unknown item '" + key + "'");
    }
  }
  if (number == 0) return fail("empty file");
  if (!sawEnd || !sawFrames || !sawHash || !sawPrefs)
    return fail("the replay is cut short (no frames, hash or end)");
  if (r.TimedFrames() != r.frames)
    return fail(fmt::format("{} frame times for {} frames", r.TimedFrames(), r.frames));
  // Frames rise, so the last event has the highest; with 100 frames, numbered from 0, it may be 99
  // at most.
  if (!r.events.empty() && r.events.back().first >= r.frames)
    return fail("an event after the last frame");
  (void)TYPE_COUNT;
  return true;
}

// --- recording ------------------------------------------------------------------------------

void ReplayRecorder::Init(App& app) {
  app_ = &app;
  replay_ = Replay{};
  replay_.version = Application::version;
  replay_.seed = app.options().seed;
  if (auto it = app.options().extra.find("stage"); it != app.options().extra.end())
    replay_.stage = std::atoi(it->second.c_str());
  replay_.scene = app.options().scene;
  replay_.width = Screen::width;
  replay_.height = Screen::height;
  std::string text;
  // The settings as they are on disk at the start; "{}" keeps the prefs item valid JSON when the
  // file cannot be read.
  replay_.prefs = ReadFile(Prefs::File(), text, file_limit::PREFS) ? text : "{}";
  // Each event is stamped with the frame counter that PollInput later compares. The observer holds
  // this, so the recorder has to live as long as events are posted.
  Input::SetPostObserver([this](const InputEvent& e) {
    replay_.events.emplace_back(app_ ? app_->FramesRun() : 0, e);
  });
}

void ReplayRecorder::PostUpdate() {
  // Runs of equal frame times: a headless game is one run, and no frame allocates.
  const float dt = Time::unscaledDeltaTime;
  // Exact comparison is meant: only identical times may share an entry. 600 frames of 1/60 s
  // become the single line "dt 0.0166666675 600".
  if (!replay_.frameTimes.empty() && replay_.frameTimes.back().first == dt)
    ++replay_.frameTimes.back().second;
  else
    replay_.frameTimes.emplace_back(dt, 1);
  const int scene = Game::scene;
  // Only the step into GAMEOVER writes, not each frame spent there. This frame's time was added
  // above, so it is among the recorded frames. replay_ is not emptied, so the file of a second
  // game in the same run holds the first as well.
  if (scene == Game::GAMEOVER && lastScene_ != Game::GAMEOVER) Write();
  lastScene_ = scene;
}

void ReplayRecorder::Write() {
  if (Prefs::IsReadOnly() || Prefs::File().empty()) return;
  replay_.frames = replay_.TimedFrames();
  replay_.score = Game::score;
  replay_.hash = GameHash();
  fs::path dir = fs::path(Prefs::File()).parent_path() / "replays";
  std::error_code ec;
  fs::create_directories(dir, ec);
  const int stage = Game::nowStage;
  // The stage's range is tested before it indexes highScore. A score equal to the high score
  // counts as the record, and its file takes the place of the stage's previous one.
  const bool record = stage >= 1 && stage <= Game::MAX_STAGE && Game::score > 0 &&
                      Game::score == Game::highScore[stage];
  std::string name;
  if (record) {
    name = fmt::format("record-stage{}.replay", stage);
  } else {
    // Numbered, so the oldest are the first by name.
    std::vector<std::string> games;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
      std::string f = it->path().filename().string();
      if (f.rfind("game-", 0) == 0 && f.size() == 19 && f.substr(f.size() - 7) == ".replay")
        games.push_back(f);
    }
    std::sort(games.begin(), games.end());
    // Zero padding makes the last name the highest number: after "game-0000012.replay" comes 13.
    long next = games.empty() ? 1 : std::atol(games.back().substr(5, 7).c_str()) + 1;
    name = fmt::format("game-{:07}.replay", next);
    // Leaves MAX_KEPT - 1 numbered files, so that the new one makes MAX_KEPT. Record files are not
    // in the list and stay.
    for (size_t i = 0; i + MAX_KEPT <= games.size(); ++i) fs::remove(dir / games[i], ec);
  }
  std::string file = (dir / name).string();
  if (WriteAtomically(file, FormatReplay(replay_)))
    lastWritten_ = file;
  else
    Debug::LogError("Replay: cannot write {}", file);
}

// --- playing back -----------------------------------------------------------------------------

void ReplayPlayer::Init(App& app) {
  app_ = &app;
  runEnd_ = replay_.frameTimes.empty() ? 0 : replay_.frameTimes[0].second;
  app.SetFrameClock([this] {
    const long f = app_->FramesRun();
    // runEnd_ is the first frame beyond the current run. With runs of 3 and 2 frames it is 3, and
    // at frame 3 the loop moves to the second run and makes it 5. The last run's time holds beyond
    // its end.
    while (run_ < replay_.frameTimes.size() && f >= runEnd_ && run_ + 1 < replay_.frameTimes.size())
      runEnd_ += replay_.frameTimes[++run_].second;
    return run_ < replay_.frameTimes.size() ? replay_.frameTimes[run_].first : 1.0f / 60.0f;
  });
}

void ReplayPlayer::PollInput() {
  const long frame = app_->FramesRun();
  while (next_ < replay_.events.size() && replay_.events[next_].first <= frame)
    Input::Post(replay_.events[next_++].second);
}

void ReplayPlayer::PostUpdate() {
  // The + 1 counts the current frame, so a replay of 100 frames ends when FramesRun is 99. The
  // hash is taken before Quit, in the same step of the frame as the recorder's.
  if (ended_ || app_->FramesRun() + 1 < replay_.frames) return;
  ended_ = true;
  hash_ = GameHash();
  score_ = Game::score;
  Application::Quit(0);
}

// Returns 0 for a match, REPLAY_UNREADABLE when the run cannot be set up and REPLAY_DIFFERS for
// another ending. The comparison is made without verify too; verify forces headless and prints the
// success line.
int RunReplay(const AppOptions& base, const std::string& file, bool verify) {
  std::string text, why;
  Replay r;
  if (!ReadFile(file, text, MAX_REPLAY_BYTES, &why)) {
    std::fprintf(stderr, "replay '%s': cannot read it: %s\n", file.c_str(), why.c_str());
    return REPLAY_UNREADABLE;
  }
  if (!ParseReplay(text, r, &why)) {
    std::fprintf(stderr, "replay '%s': %s\n", file.c_str(), why.c_str());
    return REPLAY_UNREADABLE;
  }
  // The settings the game started with, in a folder of its own.
  std::string tmpl = (fs::temp_directory_path() / "emberfall-replay-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable buffer with its own terminating
  // zero.
  std::vector<char> dir(tmpl.begin(), tmpl.end());
  dir.push_back('\0');
  if (!mkdtemp(dir.data())) {
    std::fprintf(stderr, "replay '%s': cannot make a temporary data folder\n", file.c_str());
    return REPLAY_UNREADABLE;
  }
  {
    // The stream is a temporary that closes at the end of the statement, so the file is written
    // before the App starts.
    std::ofstream(std::string(dir.data()) + "/prefs.json") << r.prefs;
  }
  // The caller's options stay for what the recording does not hold. Scripts, a stage and a frame
  // limit from the command line are removed, since they would lead the game away from the
  // recording.
  AppOptions o = base;
  o.headless = verify || base.headless;
  o.seed = r.seed;
  o.scene = r.scene;
  o.width = r.width;
  o.height = r.height;
  o.frames = -1;
  o.inputScript.clear();
  o.dataDir = dir.data();
  o.extra.erase("script");
  o.extra.erase("stage");
  if (r.stage > 0) o.extra["stage"] = std::to_string(r.stage);
  o.extra["replaying"] = "1";
  bool ended = false;
  uint64_t hash = 0;
  int score = 0;
  {
    App app(o);
    common::RegisterCommonModule(app);
    RegisterGameModule(app);
    auto player = std::make_unique<ReplayPlayer>(r);
    // The App owns the player after the move, so the results are read through this pointer before
    // the block ends and destroys both. The App is thus also gone before its data folder is
    // removed.
    ReplayPlayer* p = player.get();
    app.AddModule(std::move(player));
    app.Start();
    app.Run();
    ended = p->Ended();
    hash = p->Hash();
    score = p->Score();
  }
  std::error_code ec;
  fs::remove_all(dir.data(), ec);
  if (!ended) {
    std::fprintf(stderr, "replay '%s': the game stopped before frame %ld\n", file.c_str(), r.frames);
    return REPLAY_DIFFERS;
  }
  if (hash != r.hash || score != r.score) {
    std::fprintf(stderr,
                 "replay '%s': the game ends otherwise than recorded (score %d, recorded %d; "
                 "board hash %016llx, recorded %016llx)\n",
                 file.c_str(), score, r.score, static_cast<unsigned long long>(hash),
                 static_cast<unsigned long long>(r.hash));
    return REPLAY_DIFFERS;
  }
  if (verify)
    std::printf("replay '%s': verified (%ld frames, score %d)\n", file.c_str(), r.frames, score);
  return 0;
}

}  // namespace game

#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/engine_module.h"
#include "engine/input/input.h"

namespace game {

// A finished game as the App saw it from its first frame: how it was started (seed,
// stage, scene, screen size, the settings file), the time of every frame, every input
// event with the frame it was posted for, and a hash of how it ended. The game is
// deterministic in these, so playing them back ends the same way.
//
// The text form, one item a line ("emberfall-replay 1" first, "end" last):
//   version 0.1.0 | seed N | stage N (none: from the title) | scene NAME | screen WxH
//   prefs JSON | dt SECONDS COUNT (a run of equal frame times) | ev FRAME TYPE X Y BUTTON KEY
//   frames N | score N | hash HEX
struct Replay {
  std::string version;
  uint64_t seed = 1;
  int stage = 0;  // 0: from the title
  std::string scene = "Main";
  int width = 1280, height = 720;
  std::string prefs = "{}";
  // Frame times as runs of equal ones: (seconds, frames).
  std::vector<std::pair<float, long>> frameTimes;
  long TimedFrames() const;
  std::vector<std::pair<long, ember::InputEvent>> events;
  long frames = 0;
  int score = 0;
  uint64_t hash = 0;
};

std::string FormatReplay(const Replay& replay);
// False, with *error naming the line and what is wrong, for a malformed or truncated text.
bool ParseReplay(const std::string& text, Replay& out, std::string* error);
// Of the board, score, rescued count and stage as they are now.
uint64_t GameHash();

// Keeps the running session's input and frame times; at every game over writes a
// replay into <data folder>/replays: "record-stage<N>.replay" when the game set the
// stage's record (replacing that stage's old one), else "game-<number>.replay", of which
// the last MAX_KEPT stay. Nothing is written when the settings store is read-only.
class ReplayRecorder : public ember::EngineModule {
 public:
  static constexpr int MAX_KEPT = 20;
  const char* Name() const override { return "ReplayRecorder"; }
  void Init(ember::App& app) override;
  void PostUpdate() override;
  // The replay of the session so far (tests).
  const Replay& Current() const { return replay_; }
  const std::string& LastWritten() const { return lastWritten_; }

 private:
  void Write();
  ember::App* app_ = nullptr;
  Replay replay_;
  int lastScene_ = -100;
  std::string lastWritten_;
};

// Plays a replay back: its frame times and its events at their frames; at the recorded
// last frame it takes the hash and asks the App to quit.
class ReplayPlayer : public ember::EngineModule {
 public:
  explicit ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}
  const char* Name() const override { return "ReplayPlayer"; }
  void Init(ember::App& app) override;
  void PollInput() override;
  void PostUpdate() override;
  bool Ended() const { return ended_; }
  uint64_t Hash() const { return hash_; }
  int Score() const { return score_; }

 private:
  ember::App* app_ = nullptr;
  Replay replay_;
  size_t next_ = 0;
  size_t run_ = 0;     // the frame-time run of the current frame
  long runEnd_ = 0;    // the first frame after it
  bool ended_ = false;
  uint64_t hash_ = 0;
  int score_ = 0;
};

// Exit statuses of --verify-replay.
constexpr int REPLAY_UNREADABLE = 1;  // missing, malformed or truncated
constexpr int REPLAY_DIFFERS = 3;     // the game ends otherwise than recorded

// --replay FILE (in a window unless --headless) and --verify-replay FILE (headless): the
// exit status, with one line on stderr for a failure.
int RunReplay(const ember::AppOptions& base, const std::string& file, bool verify);

}  // namespace game

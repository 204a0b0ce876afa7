// Fuzz target: replay files. A replay that parses writes out to a text that parses to
// the same replay.
#include "game/replay.h"
#include "tests/fuzz/fuzz_support.h"

static int FuzzReplayFile(const uint8_t* data, size_t size) {
  game::Replay r, again;
  std::string error;
  if (!game::ParseReplay(ember::fuzz::Text(data, size), r, &error)) {
    if (error.find("line ") != 0) ember::fuzz::Fail("an error that names no line: " + error);
    return 0;
  }
  std::string text = game::FormatReplay(r);
  if (!game::ParseReplay(text, again, &error)) ember::fuzz::Fail("a written replay does not read: " + error);
  if (game::FormatReplay(again) != text) ember::fuzz::Fail("a replay changes when written and read");
  return 0;
}

EMBERFALL_FUZZ_TARGET(replay_file, FuzzReplayFile)

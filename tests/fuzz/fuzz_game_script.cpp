// Fuzz target: the command-line script (--script). Every command read has its line.
#include "game/game_script.h"
#include "tests/fuzz/fuzz_support.h"

static int FuzzGameScript(const uint8_t* data, size_t size) {
  auto commands = game::GameScript::Parse(ember::fuzz::Text(data, size), "fuzz");
  int last = 0;
  for (const auto& c : commands) {
    if (c.line <= last) ember::fuzz::Fail("commands out of line order");
    using K = game::GameScript::Command::Kind;
    if (c.kind == K::WaitFrames && c.x < 0) ember::fuzz::Fail("a negative wait");
    // Both kinds use text as their name, so an empty one must not come out of Parse.
    if ((c.kind == K::Click || c.kind == K::Screenshot) && c.text.empty())
      ember::fuzz::Fail("a click or screenshot without its name");
    last = c.line;
  }
  return 0;
}

EMBERFALL_FUZZ_TARGET(game_script, FuzzGameScript)

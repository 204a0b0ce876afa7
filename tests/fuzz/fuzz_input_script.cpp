// Fuzz target: the headless input script (--input). Events come sorted by frame, every
// frame within the documented range.
#include "engine/input/input_script.h"
#include "tests/fuzz/fuzz_support.h"

static int FuzzInputScript(const uint8_t* data, size_t size) {
  auto events = ember::InputScript::Parse(ember::fuzz::Text(data, size), "fuzz");
  long last = 0;
  for (const auto& [frame, event] : events) {
    if (frame < last) ember::fuzz::Fail("events out of order");
    if (frame < 0 || frame > 1000000001L) ember::fuzz::Fail("a frame outside 0..10^9 + 1");
    if (event.button < 0 || event.button > 15) ember::fuzz::Fail("a finger outside 0..15");
    last = frame;
  }
  return 0;
}

EMBERFALL_FUZZ_TARGET(input_script, FuzzInputScript)

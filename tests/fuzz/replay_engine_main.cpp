// Runs one of the engine fuzz targets over files (or every file below folders), without
// libFuzzer: replay_engine TARGET PATH...
#include <cstdio>

#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/replay_inputs.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: replay_engine TARGET PATH...\n");
    return 2;
  }
  auto entry = ember::fuzz::Find(argv[1]);
  if (!entry) {
    std::fprintf(stderr, "replay: no target %s\n", argv[1]);
    return 2;
  }
  return ember::fuzz::ReplayInputs(2, argc, argv, argv[1], entry);
}

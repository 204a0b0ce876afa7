// Runs a fuzz target over files (or every file below folders) given on the command line,
// without libFuzzer: the seed and regression inputs become an ordinary quick test.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/replay_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  return ember::fuzz::ReplayInputs(1, argc, argv, "", LLVMFuzzerTestOneInput);
}

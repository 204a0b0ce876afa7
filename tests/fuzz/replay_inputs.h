#pragma once

// The replay drivers' shared half: every file named (or below a folder named) on the
// command line from argv[first] on, each fed to run whole. Returns the exit status.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ember::fuzz {

template <typename Run>
int ReplayInputs(int first, int argc, char** argv, const char* label, Run run) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (int i = first; i < argc; ++i) {
    std::error_code ec;
    if (fs::is_directory(argv[i], ec)) {
      for (const auto& e : fs::recursive_directory_iterator(argv[i]))
        if (e.is_regular_file()) files.push_back(e.path());
    } else if (fs::is_regular_file(argv[i], ec)) {
      files.emplace_back(argv[i]);
    } else {
      std::fprintf(stderr, "replay: %s is neither a file nor a folder\n", argv[i]);
      return 2;
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "replay: no inputs\n");
    return 2;
  }
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("replay%s%s: %zu inputs ran clean\n", *label ? " " : "", label, files.size());
  return 0;
}

}  // namespace ember::fuzz

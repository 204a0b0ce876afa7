#pragma once

#include <array>
#include <string>
#include <vector>

namespace common {

// The button lists of a menu's Setup, read alone (no engine, so the fuzzer builds
// it by itself): icon prefix ("#" both sides, "@" centre, "{" left, "}" right), key, label
// mark "_", line height "(n)" and line end "|"; "-" is a separator line.
class ButtonListParser {
 public:
  enum class ICON { NON = 0, LEFT = 1, RIGHT = 2, LEFT_RIGHT = 3, CENTER = 4 };
  static constexpr int MAX_LINES = 10;
  static constexpr int SEPARATOR_HEIGHT = 10;
  static constexpr int MAX_HEIGHT = 4096;

  struct Entry {
    std::string key;
    std::string caption;  // filled by the caller (the localized key)
    ICON icon = ICON::NON;
    bool label = false;
    bool lineEnd = false;
    bool separator = false;
    int line = 0;  // the line the entry lands in
  };
  struct List {
    std::vector<Entry> entries;
    std::array<int, MAX_LINES> lineEntries{};  // entries per line
    std::array<int, MAX_LINES> lineHeight{};   // preferred height, 0 = none
  };
  using Warnings = std::vector<std::string>;

  // Malformed entries are read as well as they can be, with a warning each.
  static List Read(const std::vector<std::string>& btn, Warnings& warnings);
};

}  // namespace common

// Fuzz target: the button lists of a menu. Input: entries separated by newlines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/ui/button_list_parser.h"

using common::ButtonListParser;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> entries;
  size_t start = 0;
  // The loop runs one step past the end so that the last piece is stored without a closing
  // newline. Empty input gives one empty entry, and a trailing newline adds an empty one.
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == '\n') {
      entries.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  ButtonListParser::Warnings warnings;
  const ButtonListParser::List list = ButtonListParser::Read(entries, warnings);
  if (list.entries.size() != entries.size()) std::abort();
  int counted = 0, lastLine = 0;
  for (const auto& e : list.entries) {
    if (e.line < lastLine) std::abort();  // lines only go forwards
    lastLine = e.line;
    // Entries past the last line stay in the list but have no slot in lineEntries, so they are
    // left out of the number compared with total.
    if (e.line < ButtonListParser::MAX_LINES) ++counted;
    if (e.separator && !e.lineEnd) std::abort();
  }
  int total = 0;
  for (int i = 0; i < ButtonListParser::MAX_LINES; ++i) {
    total += list.lineEntries[i];
    if (list.lineHeight[i] < 0 || list.lineHeight[i] > ButtonListParser::MAX_HEIGHT) std::abort();
  }
  if (total != counted) std::abort();
  return 0;
}

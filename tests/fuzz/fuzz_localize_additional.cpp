// Fuzz target: the additional-text loader. Input: one byte choosing the field, then the
// file text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/system/localize_parser.h"

using common::LocalizeParser;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int field = static_cast<int>(data[0] % 10) - 1;  // -1 and 8 lie outside the fields
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  LocalizeParser::Warnings warnings;
  auto list = LocalizeParser::ParseAdditional(text, "fuzz", field, warnings);
  // One entry per line at most, and never a field separator inside one.
  if (list.size() > LocalizeParser::SplitLines(text).size()) std::abort();
  for (const auto& entry : list)
    if (entry.find('|') != std::string::npos) std::abort();
  return 0;
}

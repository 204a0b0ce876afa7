// Fuzz target: the language-file loader (records, duplicate keys, references and
// placeholders). Input: one byte choosing the file kind and column, then the file text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "common/system/localize_parser.h"

using common::LocalizeParser;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool multi = (data[0] & 1) != 0;
  const int column = (data[0] >> 1) % 10;  // 0 and 9 are outside the columns on purpose
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  std::vector<LocalizeParser::Entry> entries;
  LocalizeParser::Warnings warnings;
  if (multi)
    LocalizeParser::ParseMulti(text, "fuzz", column, entries, warnings);
  else
    LocalizeParser::ParsePrimary(text, "fuzz", column == 1, entries, warnings);
  std::map<std::string, std::string> table;
  LocalizeParser::AddEntries(table, entries, warnings);
  if (table.size() > entries.size()) std::abort();

  for (const auto& [key, value] : table)
    if (value.find('\t') != std::string::npos) std::abort();  // a text never holds a tab
  // Resolved twice over, in place, as the service does across its tables: expansion stays
  // bounded however often it runs.
  for (int pass = 0; pass < 2; ++pass)
    for (auto& [key, value] : table) {
      const size_t before = value.size();
      value = LocalizeParser::ResolveReferences(value, table);
      if (value.size() > std::max<size_t>(before, 16 * 1024)) std::abort();
    }
  // The first record's key and text double as a replacement list.
  if (!entries.empty()) {
    bool odd = false;
    for (const auto& [key, value] : table)
      (void)LocalizeParser::ApplyReplacements(
          value, entries.front().key + "," + entries.front().text, odd);
  }
  return 0;
}

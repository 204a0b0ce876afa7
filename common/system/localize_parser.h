#pragma once

#include <map>
#include <string>
#include <vector>

namespace common {

// The pure part of the language files: splitting, records, references and placeholders.
// Nothing here logs or touches the engine; content errors are returned as warnings that
// name the source and line, so the loader logs them and tests and fuzzers can read them.
class LocalizeParser {
 public:
  struct Entry {
    std::string key;
    std::string text;
    std::string source;  // resource path, for warnings
    int line = 0;        // 1-based
  };
  using Warnings = std::vector<std::string>;

  // Lines split at LF, CR or CR LF. A final empty piece after the last line break is
  // not a line. A UTF-8 byte-order mark at the start is dropped.
  static std::vector<std::string> SplitLines(const std::string& text);
  static std::vector<std::string> SplitFields(const std::string& line, char separator);
  // Backslash-n becomes a line break; there is no other escape.
  static std::string Unescape(const std::string& text);

  // Primary file (no header): field 1 when japanese, else field 2. Records too short are
  // skipped with a warning.
  static void ParsePrimary(const std::string& text, const std::string& source, bool japanese,
                           std::vector<Entry>& out, Warnings& warnings);
  // Multi-language file (first line a header): field column, or field 2 when that one is
  // empty. A record without the column falls back to field 2 (warned); without field 2
  // either it is skipped.
  static void ParseMulti(const std::string& text, const std::string& source, int column,
                         std::vector<Entry>& out, Warnings& warnings);
  // Additional text: one entry per line not starting with "//", fields split at "|",
  // field `field` or field 1 when that is missing or empty. A line with fewer than two
  // fields is warned and yields what it has (field 0, or "" for an empty line), so the
  // positions of later lines stay.
  static std::vector<std::string> ParseAdditional(const std::string& text,
                                                  const std::string& source, int field,
                                                  Warnings& warnings);

  // Adds entries to table, keeping the first text of a key given twice (warned with
  // the file and line of the second).
  static void AddEntries(std::map<std::string, std::string>& table,
                         const std::vector<Entry>& entries, Warnings& warnings);

  // Replaces every "<%key%>" in text whose key is in table by that key's text, itself
  // resolved in turn. Unknown keys stay as written, and so does a reference inside its
  // own expansion (a cycle), one nested too deep or one that would grow the text past
  // 16 KiB (or its own length, when longer).
  static std::string ResolveReferences(const std::string& text,
                                       const std::map<std::string, std::string>& table);
  // Fills "<%%name>" placeholders from a comma-separated list of name, value pairs. An
  // odd list ignores its last item and sets oddList.
  static std::string ApplyReplacements(const std::string& text, const std::string& repList,
                                       bool& oddList);
};

}  // namespace common

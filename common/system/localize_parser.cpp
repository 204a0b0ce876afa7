/*
 * Turns the raw text of language files into records and lists, and fills the references and
 * placeholders inside single texts. Each Parse function cuts the file with SplitLines, passes over
 * comment lines, cuts a record with SplitFields and runs Unescape last, on the chosen field.
 * ParsePrimary and ParseMulti append to the caller's Entry list, which AddEntries merges into a
 * map of the kind ResolveReferences looks keys up in. Nothing is kept between calls, and malformed
 * records end up as warnings in a list the caller owns.
 */
#include "common/system/localize_parser.h"

#include <algorithm>

namespace common {

namespace {

bool IsComment(const std::string& line) {
  return line.compare(0, 2, "//") == 0;
}

std::string Where(const std::string& source, int line) {
  return source + ":" + std::to_string(line);
}

}  // namespace

// Blank lines stay in the result, so index + 1 is the line number in the file: "a\n\nb" gives "a",
// "" and "b". The warnings depend on this.
std::vector<std::string> LocalizeParser::SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  // rfind from position 0 tests only the start of the text. A mark left in place would become part
  // of the first key, which a lookup by the plain key would then miss.
  size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  size_t i = start;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n' || c == '\r') {
      lines.push_back(text.substr(start, i - start));
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Returns at least one field, even for an empty line, so callers read fields[0] unchecked. Empty
// fields are kept: "a||b" gives "a", "" and "b".
std::vector<std::string> LocalizeParser::SplitFields(const std::string& line, char separator) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t at; (at = line.find(separator, start)) != std::string::npos; start = at + 1)
    fields.push_back(line.substr(start, at - start));
  fields.push_back(line.substr(start));
  return fields;
}

std::string LocalizeParser::Unescape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

void LocalizeParser::ParsePrimary(const std::string& text, const std::string& source, bool japanese,
                                  std::vector<Entry>& out, Warnings& warnings) {
  const size_t field = japanese ? 1 : 2;
  const auto lines = SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty() || IsComment(line)) continue;
    const int lineNo = static_cast<int>(i) + 1;
    auto fields = SplitFields(line, '\t');
    if (fields.size() <= field) {
      warnings.push_back(Where(source, lineNo) + ": record '" + fields[0] + "' has " +
                         std::to_string(fields.size()) + " fields, needs " +
                         std::to_string(field + 1) + "; skipped");
      continue;
    }
    out.push_back({fields[0], Unescape(fields[field]), source, lineNo});
  }
}

void LocalizeParser::ParseMulti(const std::string& text, const std::string& source, int column,
                                std::vector<Entry>& out, Warnings& warnings) {
  constexpr size_t ENGLISH = 2;
  // Column 0 would hand out the key as the text and a negative one would turn into a huge index,
  // so both become English.
  const auto col = static_cast<size_t>(column < 1 ? ENGLISH : column);
  const auto lines = SplitLines(text);
  // Line 0 is the header, whatever it holds.
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty() || IsComment(line)) continue;
    const int lineNo = static_cast<int>(i) + 1;
    auto fields = SplitFields(line, '\t');
    const bool hasColumn = fields.size() > col;
    // With column 5, a record of four fields gets English and a warning, while one of six fields
    // whose last is empty gets English silently.
    if (hasColumn && !fields[col].empty()) {
      out.push_back({fields[0], Unescape(fields[col]), source, lineNo});
      continue;
    }
    if (fields.size() > ENGLISH) {
      if (!hasColumn)
        warnings.push_back(Where(source, lineNo) + ": record '" + fields[0] + "' has no column " +
                           std::to_string(col) + "; using English");
      out.push_back({fields[0], Unescape(fields[ENGLISH]), source, lineNo});
    } else {
      warnings.push_back(Where(source, lineNo) + ": record '" + fields[0] + "' has " +
                         std::to_string(fields.size()) + " fields, needs " +
                         std::to_string(col + 1) + "; skipped");
    }
  }
}

std::vector<std::string> LocalizeParser::ParseAdditional(const std::string& text,
                                                         const std::string& source, int field,
                                                         Warnings& warnings) {
  constexpr size_t ENGLISH = 1;
  std::vector<std::string> list;
  const auto lines = SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Empty lines are not skipped here as in the other parsers, because each must hold its
    // position in the list. Comment lines take no position.
    if (IsComment(line)) continue;
    auto fields = SplitFields(line, '|');
    if (fields.size() <= ENGLISH) {
      warnings.push_back(Where(source, static_cast<int>(i) + 1) +
                         (line.empty() ? ": empty line" : ": line has no English field"));
      list.push_back(Unescape(fields[0]));
      continue;
    }
    const auto f = static_cast<size_t>(field < 0 ? ENGLISH : field);
    const std::string& chosen =
        (f < fields.size() && !fields[f].empty()) ? fields[f] : fields[ENGLISH];
    list.push_back(Unescape(chosen));
  }
  return list;
}

void LocalizeParser::AddEntries(std::map<std::string, std::string>& table,
                                const std::vector<Entry>& entries, Warnings& warnings) {
  // emplace leaves an existing key alone, so keys from earlier calls win too and the order in
  // which files are added matters.
  for (const Entry& e : entries)
    if (!table.emplace(e.key, e.text).second)
      warnings.push_back(Where(e.source, e.line) + ": key '" + e.key +
                         "' is given twice; the first text is kept");
}

namespace {

// Chains are followed (a referenced text may refer on), so the outcome does not depend
// on the order of the table. A key already being expanded (a cycle) or a chain deeper
// than MAX_DEPTH stays as written. Expansion works within a budget: a reference is only
// replaced when the whole text still fits, so a result is never longer than
// max(its source, MAX_LENGTH), however often tables are resolved again.
constexpr int MAX_DEPTH = 16;
// The depth limit alone would not bound the size: texts that each refer twice to the next give
// 2^16 = 65536 copies after 16 levels.
constexpr size_t MAX_LENGTH = 16 * 1024;

// Appends text to out with its references expanded, using at most budget characters.
void Expand(const std::string& text, const std::map<std::string, std::string>& table,
            std::vector<const std::string*>& stack, size_t budget, std::string& out) {
  const size_t base = out.size();
  size_t pos = 0;
  while (true) {
    const size_t open = text.find("<%", pos);
    if (open == std::string::npos) break;
    const size_t close = text.find("%>", open + 2);
    if (close == std::string::npos) break;
    auto it = table.find(text.substr(open + 2, close - open - 2));
    out.append(text, pos, open - pos);
    // What stays around the reference: the text so far and the rest of this one.
    const size_t fixed = out.size() - base + (text.size() - close - 2);
    bool expandable = it != table.end() && static_cast<int>(stack.size()) < MAX_DEPTH &&
                      fixed + it->second.size() <= budget;
    // The starting text has no key on the stack, so "x<%a%>" stored under a expands once, to
    // "xx<%a%>", before the cycle check stops it.
    for (const std::string* k : stack) expandable = expandable && *k != it->first;
    if (!expandable) {
      // Not a reference (a placeholder "<%%Name>", an unknown key) or one that must
      // stay: keep the "<%" and look again right after it.
      out.append("<%");
      // In "<%%Name> <%k%>" the first "<%" pairs with the far "%>" and gives an unknown key;
      // resuming here still finds the reference to k.
      pos = open + 2;
      continue;
    }
    stack.push_back(&it->first);
    // budget - fixed cannot wrap, since expandable required fixed plus the new text to fit.
    Expand(it->second, table, stack, budget - fixed, out);
    stack.pop_back();
    pos = close + 2;
  }
  out.append(text, pos, std::string::npos);
}

}  // namespace

std::string LocalizeParser::ResolveReferences(const std::string& text,
                                              const std::map<std::string, std::string>& table) {
  if (text.find("<%") == std::string::npos) return text;
  std::vector<const std::string*> stack;
  std::string out;
  Expand(text, table, stack, std::max(text.size(), MAX_LENGTH), out);
  return out;
}

std::string LocalizeParser::ApplyReplacements(const std::string& text, const std::string& repList,
                                              bool& oddList) {
  oddList = false;
  if (repList.empty()) return text;
  const auto items = SplitFields(repList, ',');
  oddList = items.size() % 2 != 0;
  std::string out = text;
  // Pairs apply in list order, so a value may hold a placeholder that a later pair fills. A value
  // cannot contain a comma.
  for (size_t i = 0; i + 1 < items.size(); i += 2) {
    const std::string placeholder = "<%%" + items[i] + ">";
    const std::string& value = items[i + 1];
    // Stepping over the inserted value keeps one that contains its own placeholder from being
    // replaced forever.
    for (size_t at = 0; (at = out.find(placeholder, at)) != std::string::npos; at += value.size())
      out.replace(at, placeholder.size(), value);
  }
  return out;
}

}  // namespace common

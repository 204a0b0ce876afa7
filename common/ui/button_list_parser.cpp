/*
 * Turns the strings of a button list into entries by peeling marks off in a fixed order: the line
 * end, the height before it, the icon prefix and last the label mark; the rest is the key. A line
 * counter runs along, so the order of the strings decides the layout.
 */
#include "common/ui/button_list_parser.h"

#include <charconv>

namespace common {

ButtonListParser::List ButtonListParser::Read(const std::vector<std::string>& btn,
                                              Warnings& warnings) {
  List list;
  int line = 0;
  int col = 0;
  bool tooMany = false;
  // Entries past the last slot stay in the list with their real line number, so code that indexes
  // the per-line arrays by e.line must check it against MAX_LINES first. The warning comes once
  // per list.
  auto count = [&](Entry& e) {
    e.line = line;
    if (line < MAX_LINES) {
      ++list.lineEntries[line];
    } else if (!tooMany) {
      tooMany = true;
      warnings.push_back("the button list has more than " + std::to_string(MAX_LINES) +
                         " lines; '" + (e.separator ? std::string("-") : e.key) +
                         "' and later are not shown");
    }
  };
  for (const std::string& raw : btn) {
    Entry e;
    if (raw == "-") {
      if (col > 0) {
        warnings.push_back("a separator must stand alone in its line; the line before it ends there");
        ++line;
        col = 0;
      }
      e.separator = true;
      e.lineEnd = true;
      count(e);
      if (line < MAX_LINES) list.lineHeight[line] = SEPARATOR_HEIGHT;
      list.entries.push_back(std::move(e));
      ++line;
      continue;
    }
    std::string t = raw;
    int height = 0;
    if (!t.empty() && t.back() == '|') {
      e.lineEnd = true;
      t.pop_back();
      const size_t close = t.size();
      // For "Go_(40)|" the text is now "Go_(40)": 40 is parsed, the erase leaves "Go_" and the
      // label step leaves "Go". Empty brackets stay in the key.
      if (close > 0 && t[close - 1] == ')') {
        const size_t open = t.rfind('(', close - 1);
        if (open != std::string::npos && close - 1 > open + 1) {
          const char* first = t.data() + open + 1;
          const char* last = t.data() + close - 1;
          auto [ptr, ec] = std::from_chars(first, last, height);
          // Comparing ptr with last refuses trailing characters, as in 40px; the bracket is cut
          // off even when its number is refused.
          if (ec != std::errc() || ptr != last || height < 0 || height > MAX_HEIGHT) {
            warnings.push_back("button entry '" + raw + "': the line height '" +
                               std::string(first, last) + "' is not a number from 0 to " +
                               std::to_string(MAX_HEIGHT) + "; ignored");
            height = 0;
          }
          t.erase(open);
        }
      }
    }
    if (!t.empty()) {
      switch (t.front()) {
        case '#': e.icon = ICON::LEFT_RIGHT; break;
        case '@': e.icon = ICON::CENTER; break;
        case '{': e.icon = ICON::LEFT; break;
        case '}': e.icon = ICON::RIGHT; break;
        default: break;
      }
      if (e.icon != ICON::NON) t.erase(0, 1);
    }
    if (!t.empty() && t.back() == '_') {
      e.label = true;
      t.pop_back();
    }
    if (t.empty()) warnings.push_back("button entry '" + raw + "' has no key");
    e.key = t;
    count(e);
    if (e.lineEnd && height > 0 && line < MAX_LINES) list.lineHeight[line] = height;
    const bool ends = e.lineEnd;
    list.entries.push_back(std::move(e));
    if (ends) {
      ++line;
      col = 0;
    } else {
      ++col;
    }
  }
  return list;
}

}  // namespace common

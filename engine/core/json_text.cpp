/*
 * Scans the text for nesting depth in a flat loop before parsing it, so text that is too deep
 * never reaches the parser. Both kinds of failure come back as a discarded value.
 */
#include "engine/core/json_text.h"

#include <fmt/format.h>

namespace ember {

size_t FindJsonTooDeep(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With maxDepth 2, "[[[" returns 2, the offset of the third bracket.
      if (++depth > maxDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::string_view::npos;
}

nlohmann::json ParseJsonBounded(const std::string& text, std::string* why, int maxDepth) {
  if (size_t at = FindJsonTooDeep(text, maxDepth); at != std::string_view::npos) {
    if (why) *why = fmt::format("nested deeper than {} levels at byte {}", maxDepth, at);
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() && why) *why = "not valid JSON";
  return j;
}

}  // namespace ember

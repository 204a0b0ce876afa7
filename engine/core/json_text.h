#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace ember {

// Copying, comparing and printing a parsed tree recurse once per level of nesting, so
// text from outside is refused before parsing when it nests deeper than this. The
// game's own files nest a dozen levels at most.
inline constexpr int MAX_JSON_DEPTH = 64;

// The byte offset of the first '[' or '{' (outside strings) that opens a level deeper
// than maxDepth, or npos when the text stays within it.
size_t FindJsonTooDeep(std::string_view text, int maxDepth = MAX_JSON_DEPTH);

// Parses text without exceptions. A discarded value (with *why set) when the text is
// not JSON or nests too deeply.
nlohmann::json ParseJsonBounded(const std::string& text, std::string* why = nullptr,
                                int maxDepth = MAX_JSON_DEPTH);

}  // namespace ember

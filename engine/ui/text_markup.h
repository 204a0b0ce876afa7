#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture2d.h"
#include "engine/ui/text_settings.h"

namespace ember {

// A piece of text with one look.
struct TextRun {
  std::string text;
  int size = 14;
  FontStyle style = FontStyle::Normal;
  bool hasColor = false;  // a <color> tag set it
  Color32 color{255, 255, 255, 255};
};

// Rich-text tags and UTF-8 helpers for the text layout.
class TextMarkup {
 public:
  // Splits text at <b>, <i>, <color=...>, <size=n> and their closing tags into runs.
  // Tags that are not understood (or closing tags without an opening) stay as text.
  static void Parse(const std::string& text, int baseSize, FontStyle baseStyle,
                    std::vector<TextRun>& out);
  // The text without the tags Parse understands.
  static std::string StripTags(const std::string& text);
  // "#rrggbb", "#rrggbbaa" or a colour name ("red", "white", ...).
  static bool ParseColor(const std::string& value, Color32& out);
  // One code point at i (i advances); an invalid byte gives U+FFFD and advances by one.
  static char32_t DecodeUtf8(const std::string& s, size_t& i);
  static size_t CodePointCount(const std::string& s);
  // ASCII case-insensitive comparisons (tags, colour names, language tags).
  static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
  static bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix);
};

}  // namespace ember

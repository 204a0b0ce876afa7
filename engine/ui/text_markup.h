#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture2d.h"
#include "engine/ui/text_settings.h"

namespace ember {

// A piece of text with one look. text views the string given to Parse, so it lives as
// long as that string and its contents stay.
struct TextRun {
  std::string_view text;
  int size = 14;
  FontStyle style = FontStyle::Normal;
  bool hasColor = false;  // a <color> tag set it
  Color32 color{255, 255, 255, 255};
};

// Rich-text tags and UTF-8 helpers for the text layout.
class TextMarkup {
 public:
  // Splits text at <b>, <i>, <color=...>, <size=n> and their closing tags into runs,
  // appended to out. Tags that are not understood (or closing tags without an opening)
  // stay as text. Allocates nothing once out (and the tag stacks) have grown.
  static void Parse(std::string_view text, int baseSize, FontStyle baseStyle,
                    std::vector<TextRun>& out);
  // The text without the tags Parse understands.
  static std::string StripTags(std::string_view text);
  // "#rrggbb", "#rrggbbaa" or a colour name ("red", "white", ...).
  static bool ParseColor(std::string_view value, Color32& out);
  // One code point at i (i advances); an invalid byte gives U+FFFD and advances by one.
  static char32_t DecodeUtf8(std::string_view s, size_t& i);
  static size_t CodePointCount(std::string_view s);
  // ASCII case-insensitive comparisons (tags, colour names, language tags).
  static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
  static bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix);
};

}  // namespace ember

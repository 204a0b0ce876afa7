#pragma once

#include <string>

#include "engine/render/gui.h"

namespace ember {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// TextAnchor (nine-way alignment) is shared with the immediate-mode GUI's styles.
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// Everything that decides the pixels of a rendered text; equal settings give equal
// pictures, which is how texts are cached.
struct TextSettings {
  std::string text;
  std::string font;   // a fontconfig family; "" = the face of the current language
  int fontSize = 14;  // pixels
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;  // lines align left / centre / right
  float lineSpacing = 1.0f;
  bool richText = true;
  float wrapWidth = 0.0f;  // pixels; 0 = no wrapping
  float maxHeight = 0.0f;  // pixels; lines below it are dropped; 0 = no limit
  std::string language;    // the face's language when font is "" (filled by TextSystem)

  bool operator==(const TextSettings&) const = default;
};

// 0 = left / upper, 1 = centre / middle, 2 = right / lower.
inline int HorizontalIndex(TextAnchor a) {
  return static_cast<int>(a) % 3;
}
inline int VerticalIndex(TextAnchor a) {
  return static_cast<int>(a) / 3;
}

}  // namespace ember

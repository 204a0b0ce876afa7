/*
 * Cuts a string with rich-text tags into runs of one look each, and supplies case-insensitive
 * comparing and UTF-8 decoding. Parse walks the string once: at each '<' ReadTag decides whether a
 * usable tag starts there, the text before it is flushed with the look in force, and Apply then
 * changes the look. ReadTag refuses closing tags that have nothing open, which lets Apply
 * decrement and pop without checking.
 */
#include "engine/ui/text_markup.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

using namespace ember;

namespace {

// The tags open at the current point. Bold and italic only need a count, while colours and sizes
// are stacks so that a closing tag brings back the enclosing value. Each kind is tracked apart, so
// tags of different kinds may overlap instead of nesting.
struct Look {
  int bold = 0;
  int italic = 0;
  std::vector<Color32> colors;
  std::vector<int> sizes;
};

// What a tag does to the look.
struct Tag {
  enum Kind { Bold, Italic, EndBold, EndItalic, Color, EndColor, Size, EndSize } kind = Bold;
  Color32 color{255, 255, 255, 255};
  int size = 0;
  size_t length = 0;  // '<' to '>'
};

// Tags only add to the base style: a bold tag over an italic base gives BoldAndItalic, and closing
// it returns to Italic.
FontStyle StyleOf(const Look& look, FontStyle base) {
  bool b = look.bold > 0 || base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
  bool i = look.italic > 0 || base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
  return b && i ? FontStyle::BoldAndItalic
         : b    ? FontStyle::Bold
         : i    ? FontStyle::Italic
                : FontStyle::Normal;
}

std::string_view Unquote(std::string_view v) {
  // The size check keeps a lone quote from counting as both opening and closing mark.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return v;
}

// A whole decimal size as strtol reads it (leading blanks and a sign allowed); false when
// anything follows the number.
bool ReadSize(std::string_view v, long& n) {
  if (v.empty()) return false;
  char small[32];
  std::string large;
  const char* digits = small;
  // strtol needs a terminating NUL, which a view does not promise, so the value is copied; only
  // one of 32 or more characters goes to the string.
  if (v.size() < sizeof small) {
    std::memcpy(small, v.data(), v.size());
    small[v.size()] = '\0';
  } else {
    large.assign(v);
    digits = large.c_str();
  }
  char* stop = nullptr;
  n = std::strtol(digits, &stop, 10);
  return *stop == '\0';
}

// Reads the tag at text[pos] (which is '<') without applying it; false when it is not a
// tag we understand or closes one that is not open.
bool ReadTag(std::string_view text, size_t pos, const Look& look, Tag& tag) {
  // The first '>' ends the name, whatever lies between. In "a < c <b>" the first '<' gives the
  // name " c <b", which matches nothing, so Parse moves on one character and finds the tag at the
  // second '<'.
  const size_t end = text.find('>', pos);
  if (end == std::string_view::npos) return false;
  const std::string_view name = text.substr(pos + 1, end - pos - 1);
  tag.length = end - pos + 1;
  auto is = [&](std::string_view s) { return TextMarkup::EqualsIgnoreCase(name, s); };
  if (is("b")) return tag.kind = Tag::Bold, true;
  if (is("i")) return tag.kind = Tag::Italic, true;
  // The comma sets the kind, then returns the test after it: a closing tag counts only while its
  // kind is open.
  if (is("/b")) return tag.kind = Tag::EndBold, look.bold > 0;
  if (is("/i")) return tag.kind = Tag::EndItalic, look.italic > 0;
  if (is("/color")) return tag.kind = Tag::EndColor, !look.colors.empty();
  if (is("/size")) return tag.kind = Tag::EndSize, !look.sizes.empty();
  if (TextMarkup::StartsWithIgnoreCase(name, "color=")) {
    tag.kind = Tag::Color;
    return TextMarkup::ParseColor(Unquote(name.substr(6)), tag.color);
  }
  if (TextMarkup::StartsWithIgnoreCase(name, "size=")) {
    long n = 0;
    // strtol clamps a number too big for long, so that fails the range check too, and the cast to
    // int below loses nothing.
    if (!ReadSize(Unquote(name.substr(5)), n) || n <= 0 || n > 1000) return false;
    tag.kind = Tag::Size;
    tag.size = static_cast<int>(n);
    return true;
  }
  return false;
}

void Apply(const Tag& tag, Look& look) {
  switch (tag.kind) {
    case Tag::Bold: ++look.bold; break;
    case Tag::Italic: ++look.italic; break;
    case Tag::EndBold: --look.bold; break;
    case Tag::EndItalic: --look.italic; break;
    case Tag::Color: look.colors.push_back(tag.color); break;
    case Tag::EndColor: look.colors.pop_back(); break;
    case Tag::Size: look.sizes.push_back(tag.size); break;
    case Tag::EndSize: look.sizes.pop_back(); break;
  }
}

char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char l = Lower(c);
  return l >= 'a' && l <= 'f' ? l - 'a' + 10 : -1;
}

}  // namespace

void TextMarkup::Parse(std::string_view text, int baseSize, FontStyle baseStyle,
                       std::vector<TextRun>& out) {
  // The tag stacks keep their memory from text to text (texts are laid out on one thread).
  static Look look;
  // The previous text may have left tags open; without this reset its look would carry over into
  // this one.
  look.bold = look.italic = 0;
  look.colors.clear();
  look.sizes.clear();
  size_t runStart = 0;
  auto flush = [&](size_t end) {
    if (end == runStart) return;
    TextRun run;
    run.text = text.substr(runStart, end - runStart);
    run.size = look.sizes.empty() ? baseSize : look.sizes.back();
    run.style = StyleOf(look, baseStyle);
    run.hasColor = !look.colors.empty();
    if (run.hasColor) run.color = look.colors.back();
    out.push_back(run);
  };
  for (size_t i = 0; i < text.size();) {
    Tag tag;
    if (text[i] == '<' && ReadTag(text, i, look, tag)) {
      flush(i);  // the text so far keeps the look it had before the tag
      Apply(tag, look);
      i += tag.length;
      runStart = i;
      continue;
    }
    ++i;
  }
  // The text after the last tag is still pending here; tags left unclosed apply up to the end.
  flush(text.size());
}

std::string TextMarkup::StripTags(std::string_view text) {
  std::vector<TextRun> runs;
  Parse(text, 14, FontStyle::Normal, runs);
  std::string out;
  for (auto& r : runs) out += r.text;
  return out;
}

bool TextMarkup::ParseColor(std::string_view value, Color32& out) {
  static const std::pair<const char*, Color32> kNames[] = {
      {"black", {0, 0, 0, 255}},       {"white", {255, 255, 255, 255}},
      {"red", {255, 0, 0, 255}},       {"green", {0, 128, 0, 255}},
      {"lime", {0, 255, 0, 255}},      {"blue", {0, 0, 255, 255}},
      {"yellow", {255, 255, 0, 255}},  {"cyan", {0, 255, 255, 255}},
      {"magenta", {255, 0, 255, 255}}, {"orange", {255, 165, 0, 255}},
      {"purple", {128, 0, 128, 255}},  {"grey", {128, 128, 128, 255}},
      {"gray", {128, 128, 128, 255}},  {"brown", {165, 42, 42, 255}},
  };
  if (!value.empty() && value[0] == '#') {
    const std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    uint32_t v = 0;
    for (char c : hex) {
      const int d = HexDigit(c);
      if (d < 0) return false;
      // Eight digits of four bits fill v exactly. "#ff8000" gives 0xFF8000, and the shift below
      // adds full alpha: 0xFF8000FF, split into 255, 128, 0, 255.
      v = (v << 4) | static_cast<uint32_t>(d);
    }
    if (hex.size() == 6) v = (v << 8) | 0xFF;
    out = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
           static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    return true;
  }
  for (auto& [name, c] : kNames)
    if (EqualsIgnoreCase(value, name)) return out = c, true;
  return false;
}

bool TextMarkup::EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithIgnoreCase(a, b);
}

bool TextMarkup::StartsWithIgnoreCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (Lower(s[i]) != Lower(prefix[i])) return false;
  return true;
}

// Needs i < s.size(). Every path moves i on by at least one byte, so loops over malformed text
// still end.
char32_t TextMarkup::DecodeUtf8(std::string_view s, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte's top bits give the length: 110 means 2 bytes, 1110 means 3, 11110 means 4; a
  // stray continuation byte gives 0.
  const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead byte's own bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E4 B8 AD
  // gives 4, then 0x138, then 0x4E2D.
  char32_t cp = len == 1 ? c : c & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    const unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += len;
  return cp;
}

size_t TextMarkup::CodePointCount(std::string_view s) {
  size_t n = 0;
  // Counts one per DecodeUtf8 call, invalid bytes included, so SplitWord can size its list by this
  // and then decode just as many times.
  for (size_t i = 0; i < s.size(); ++n) DecodeUtf8(s, i);
  return n;
}

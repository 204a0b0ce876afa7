#include "engine/ui/text_markup.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

using namespace ember;

namespace {

struct Look {
  int bold = 0;
  int italic = 0;
  std::vector<Color32> colors;
  std::vector<int> sizes;
};

FontStyle StyleOf(const Look& look, FontStyle base) {
  bool b = look.bold > 0 || base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
  bool i = look.italic > 0 || base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
  return b && i ? FontStyle::BoldAndItalic
         : b    ? FontStyle::Bold
         : i    ? FontStyle::Italic
                : FontStyle::Normal;
}

std::string Unquote(std::string v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return v;
}

// Applies the tag at text[pos] (which is '<'); returns its length, or 0 when it is not
// a tag we understand.
size_t ApplyTag(const std::string& text, size_t pos, Look& look) {
  const size_t end = text.find('>', pos);
  if (end == std::string::npos) return 0;
  std::string tag = text.substr(pos + 1, end - pos - 1);
  const size_t len = end - pos + 1;
  std::string lower = tag;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (lower == "b") return ++look.bold, len;
  if (lower == "i") return ++look.italic, len;
  if (lower == "/b") return look.bold > 0 ? (--look.bold, len) : 0;
  if (lower == "/i") return look.italic > 0 ? (--look.italic, len) : 0;
  if (lower == "/color") return look.colors.empty() ? 0 : (look.colors.pop_back(), len);
  if (lower == "/size") return look.sizes.empty() ? 0 : (look.sizes.pop_back(), len);
  if (lower.rfind("color=", 0) == 0) {
    Color32 c;
    if (!TextMarkup::ParseColor(Unquote(tag.substr(6)), c)) return 0;
    look.colors.push_back(c);
    return len;
  }
  if (lower.rfind("size=", 0) == 0) {
    std::string v = Unquote(tag.substr(5));
    char* stop = nullptr;
    long n = std::strtol(v.c_str(), &stop, 10);
    if (v.empty() || *stop != '\0' || n <= 0 || n > 1000) return 0;
    look.sizes.push_back(static_cast<int>(n));
    return len;
  }
  return 0;
}

}  // namespace

void TextMarkup::Parse(const std::string& text, int baseSize, FontStyle baseStyle,
                       std::vector<TextRun>& out) {
  Look look;
  std::string current;
  auto flush = [&] {
    if (current.empty()) return;
    TextRun run;
    run.text = std::move(current);
    run.size = look.sizes.empty() ? baseSize : look.sizes.back();
    run.style = StyleOf(look, baseStyle);
    run.hasColor = !look.colors.empty();
    if (run.hasColor) run.color = look.colors.back();
    out.push_back(std::move(run));
    current.clear();
  };
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      Look before = look;
      size_t len = ApplyTag(text, i, look);
      if (len > 0) {
        // The text so far keeps the look it had before the tag.
        Look after = look;
        look = before;
        flush();
        look = after;
        i += len;
        continue;
      }
    }
    current += text[i++];
  }
  flush();
}

std::string TextMarkup::StripTags(const std::string& text) {
  std::vector<TextRun> runs;
  Parse(text, 14, FontStyle::Normal, runs);
  std::string out;
  for (auto& r : runs) out += r.text;
  return out;
}

bool TextMarkup::ParseColor(const std::string& value, Color32& out) {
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
    const std::string hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    if (!std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); }))
      return false;
    unsigned long v = std::strtoul(hex.c_str(), nullptr, 16);
    if (hex.size() == 6) v = (v << 8) | 0xFF;
    out = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
           static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    return true;
  }
  std::string lower = value;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  for (auto& [name, c] : kNames)
    if (lower == name) return out = c, true;
  return false;
}

char32_t TextMarkup::DecodeUtf8(const std::string& s, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = len == 1 ? c : c & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    const unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += len;
  return cp;
}

size_t TextMarkup::CodePointCount(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) DecodeUtf8(s, i);
  return n;
}

bool TextMarkup::EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithIgnoreCase(a, b);
}

bool TextMarkup::StartsWithIgnoreCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

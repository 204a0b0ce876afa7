#include "engine/ui/text_system.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/core/debug.h"
#include "engine/ui/font.h"
#include "engine/ui/text_markup.h"
#include "engine/ui/ui_vertex.h"

using namespace ember;

namespace {

long gRenderCount = 0;

// A word (or a CJK character with the closing marks after it), a space or a line break:
// bytes [begin, end) of its run's text.
struct Atom {
  enum Kind { Word, Space, Break } kind = Word;
  int run = 0;
  size_t begin = 0;
  size_t end = 0;
  float width = 0.0f;
};

// The atoms of one run on one line, drawn as one piece: bytes [begin, end) of the run's
// text, copied to Layout::chars at text (tabs as spaces, NUL-terminated for SDL_ttf).
struct Segment {
  int run = 0;
  size_t begin = 0;
  size_t end = 0;
  size_t text = 0;
  float x = 0.0f;
  float width = 0.0f;
};

struct Line {
  size_t firstSegment = 0;  // in Layout::segments
  size_t segmentCount = 0;
  float width = 0.0f;
  float ascent = 0.0f;
  float height = 0.0f;   // glyph box height
  float advance = 0.0f;  // line skip times spacing
};

// Width of a NUL-terminated UTF-8 string in f.
float MeasureRun(TTF_Font* f, const char* s) {
  if (!f || !*s) return 0.0f;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, s, &w, &h) != 0) return 0.0f;
  return static_cast<float>(w);
}

// Widths of the strings measured lately, by face, size and bytes. A screen's words come
// back frame after frame, and shaping one again costs microseconds and a HarfBuzz buffer.
// Fixed storage, emptied when full, so it allocates nothing once grown.
class WidthCache {
 public:
  // The width of s (NUL-terminated after length bytes) in face, already set to size.
  float Measure(TTF_Font* face, int size, const char* s, size_t length) {
    if (!face || length == 0) return MeasureRun(face, s);
    const std::string_view text(s, length);
    if (slots_.empty()) {
      slots_.resize(kSlots);
      chars_.reserve(kMaxChars);
    }
    const size_t hash = std::hash<std::string_view>{}(text) ^
                        (std::hash<const void*>{}(face) + static_cast<size_t>(size) * 0x9E3779B9u);
    size_t i = hash & (kSlots - 1);
    for (; slots_[i].face; i = (i + 1) & (kSlots - 1)) {
      const Entry& e = slots_[i];
      if (e.face == face && e.size == size && e.length == length &&
          chars_.compare(e.text, length, text) == 0)
        return e.width;
    }
    const float width = MeasureRun(face, s);
    if (count_ >= kSlots / 2 || chars_.size() + length > kMaxChars) {
      Clear();
      i = hash & (kSlots - 1);
    }
    slots_[i] = {face, size, chars_.size(), length, width};
    chars_.append(text);
    ++count_;
    return width;
  }
  void Clear() {
    std::fill(slots_.begin(), slots_.end(), Entry{});
    chars_.clear();
    count_ = 0;
  }

 private:
  static constexpr size_t kSlots = 1024;  // a power of two, at most half used
  static constexpr size_t kMaxChars = 16384;
  struct Entry {
    TTF_Font* face = nullptr;  // none: a free slot
    int size = 0;
    size_t text = 0;  // in chars_
    size_t length = 0;
    float width = 0.0f;
  };
  std::vector<Entry> slots_;
  std::string chars_;
  size_t count_ = 0;
};

// Everything one text's layout and picture need. One is kept for the process and
// cleared for each text (clearing keeps the memory), so laying out and drawing allocate
// nothing once the buffers have grown to the texts shown. Runs view the text of the
// settings being laid out.
struct Layout {
  std::vector<TextRun> runs;
  std::vector<TTF_Font*> fonts;  // per run; faces are shared between sizes, so every use
                                 // goes through Font() to set the run's size
  int baseSize = 0;
  TTF_Font* Font(int run) const { return ember::Font::AtSize(fonts[run], runs[run].size); }
  std::vector<Atom> atoms;
  std::vector<size_t> lineAtoms;  // the atoms of the line being filled
  std::vector<Segment> segments;
  std::vector<Line> lines;
  std::string chars;  // the segments' texts
  std::string word;   // one atom's text, for measuring
  std::vector<Color32> canvas;
  float width = 0.0f;
  float height = 0.0f;
  WidthCache widths;  // kept from text to text (Clear leaves it)

  // The width of bytes [0, length) of s, NUL-terminated there, in a run's face and size.
  float Measure(int run, const char* s, size_t length) {
    return widths.Measure(Font(run), runs[run].size, s, length);
  }

  void Clear() {
    runs.clear();
    fonts.clear();
    atoms.clear();
    lineAtoms.clear();
    segments.clear();
    lines.clear();
    chars.clear();
    width = height = 0.0f;
  }
  std::string_view AtomText(const Atom& a) const {
    return std::string_view(runs[a.run].text).substr(a.begin, a.end - a.begin);
  }
  const char* Text(const Segment& s) const { return chars.data() + s.text; }
};

Layout& Scratch() {
  static Layout layout;
  layout.Clear();
  return layout;
}

// Appends bytes with tabs as spaces (a tab is shown as one space).
void AppendShown(std::string& out, std::string_view bytes) {
  for (char c : bytes) out += c == '\t' ? ' ' : c;
}

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing marks that must not begin a line; they stay with the character before.
bool NoLineStart(char32_t c) {
  static const std::u32string kMarks =
      U"、。，．・：；？！ー）」』】〕〉》’”ゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
      U"!),.:;?]}…";
  return kMarks.find(c) != std::u32string::npos;
}

float MeasureAtom(Layout& L, const Atom& a) {
  L.word.clear();
  AppendShown(L.word, L.AtomText(a));
  return L.Measure(a.run, L.word.c_str(), L.word.size());
}

void SplitAtoms(Layout& L) {
  std::vector<Atom>& atoms = L.atoms;
  for (int r = 0; r < static_cast<int>(L.runs.size()); ++r) {
    const std::string_view s = L.runs[r].text;
    bool inWord = false;
    for (size_t i = 0; i < s.size();) {
      const size_t start = i;
      const char32_t cp = TextMarkup::DecodeUtf8(s, i);
      // A word's bytes follow on from the atom before when it is of the same run.
      const bool extends =
          !atoms.empty() && atoms.back().kind == Atom::Word && atoms.back().run == r;
      if (cp == '\n') {
        atoms.push_back({Atom::Break, r, start, i, 0});
        inWord = false;
      } else if (cp == ' ' || cp == '\t') {
        atoms.push_back({Atom::Space, r, start, i, 0});
        inWord = false;
      } else if (NoLineStart(cp) && extends) {
        atoms.back().end = i;
      } else if (IsCjk(cp)) {
        atoms.push_back({Atom::Word, r, start, i, 0});
        inWord = false;
      } else {
        if (inWord && extends)
          atoms.back().end = i;
        else
          atoms.push_back({Atom::Word, r, start, i, 0});
        inWord = true;
      }
    }
  }
}

// Splits a word wider than the line into single characters.
void SplitWord(Layout& L, size_t index) {
  const Atom word = L.atoms[index];
  const std::string_view text = L.AtomText(word);
  const size_t parts = TextMarkup::CodePointCount(text);
  L.atoms.insert(L.atoms.begin() + static_cast<long>(index) + 1, parts - 1, word);
  size_t at = word.begin;
  for (size_t p = 0, i = 0; p < parts; ++p) {
    TextMarkup::DecodeUtf8(text, i);
    L.atoms[index + p] = {Atom::Word, word.run, at, word.begin + i, 0};
    at = word.begin + i;
  }
}

void FinishLine(Layout& L, const TextSettings& st, TTF_Font* baseFont) {
  std::vector<size_t>& atoms = L.lineAtoms;
  while (!atoms.empty() && L.atoms[atoms.back()].kind == Atom::Space) atoms.pop_back();
  Line line;
  line.firstSegment = L.segments.size();
  // The atoms of a line are consecutive, so each run's share is one stretch of its text.
  for (size_t index : atoms) {
    const Atom& a = L.atoms[index];
    if (line.segmentCount > 0 && L.segments.back().run == a.run) {
      L.segments.back().end = a.end;
    } else {
      L.segments.push_back({a.run, a.begin, a.end, 0, 0, 0});
      ++line.segmentCount;
    }
  }
  float x = 0.0f;
  float skip = 0.0f;
  for (size_t i = line.firstSegment; i < L.segments.size(); ++i) {
    Segment& seg = L.segments[i];
    seg.text = L.chars.size();
    AppendShown(L.chars, L.runs[seg.run].text.substr(seg.begin, seg.end - seg.begin));
    L.chars += '\0';
    TTF_Font* f = L.Font(seg.run);
    seg.x = x;
    seg.width = L.Measure(seg.run, L.Text(seg), seg.end - seg.begin);
    x += seg.width;
    if (f) {
      line.ascent = std::max(line.ascent, static_cast<float>(TTF_FontAscent(f)));
      line.height = std::max(line.height, static_cast<float>(TTF_FontHeight(f)));
      skip = std::max(skip, static_cast<float>(TTF_FontLineSkip(f)));
    }
  }
  if (line.segmentCount == 0 && baseFont) {
    Font::AtSize(baseFont, L.baseSize);
    line.ascent = static_cast<float>(TTF_FontAscent(baseFont));
    line.height = static_cast<float>(TTF_FontHeight(baseFont));
    skip = static_cast<float>(TTF_FontLineSkip(baseFont));
  }
  line.width = x;
  line.advance = skip * std::max(0.0f, st.lineSpacing);
  L.lines.push_back(line);
  atoms.clear();
}

bool BuildLayout(const TextSettings& st, Layout& L) {
  if (st.text.empty()) return false;
  if (st.richText)
    TextMarkup::Parse(st.text, st.fontSize, st.fontStyle, L.runs);
  else
    L.runs.push_back({st.text, st.fontSize, st.fontStyle, false, {255, 255, 255, 255}});
  // A named family that lacks a character of the text gives way to the UI face.
  static const std::string kUiFace;
  const std::string& family =
      (!st.font.empty() &&
       Font::ForText(st.font, st.language, st.text, st.fontSize, FontStyle::Normal) !=
           Font::Get(st.font, st.language, st.fontSize, FontStyle::Normal))
          ? kUiFace
          : st.font;
  TTF_Font* baseFont = Font::Get(family, st.language, st.fontSize, st.fontStyle);
  if (!baseFont) return false;
  L.baseSize = st.fontSize;
  for (const TextRun& r : L.runs)
    L.fonts.push_back(Font::Get(family, st.language, r.size, r.style));

  SplitAtoms(L);
  const bool wrap = st.wrapWidth > 0.0f;
  float lineWidth = 0.0f;
  bool softBreak = false;
  for (size_t i = 0; i < L.atoms.size(); ++i) {
    Atom& a = L.atoms[i];
    if (a.kind == Atom::Break) {
      FinishLine(L, st, baseFont);
      lineWidth = 0.0f;
      softBreak = false;
      continue;
    }
    if (a.kind == Atom::Space && softBreak && L.lineAtoms.empty()) continue;
    if (!wrap) {  // widths only decide where lines wrap
      L.lineAtoms.push_back(i);
      continue;
    }
    a.width = MeasureAtom(L, a);
    if (a.kind == Atom::Word && a.width > st.wrapWidth && a.end - a.begin > 1 &&
        TextMarkup::CodePointCount(L.AtomText(a)) > 1) {
      SplitWord(L, i);
      --i;
      continue;
    }
    if (a.kind == Atom::Word && !L.lineAtoms.empty() && lineWidth + a.width > st.wrapWidth) {
      FinishLine(L, st, baseFont);
      lineWidth = 0.0f;
      softBreak = true;
    }
    L.lineAtoms.push_back(i);
    lineWidth += a.width;
  }
  FinishLine(L, st, baseFont);

  // Lines that do not fit the height are dropped, but the first always shows.
  float y = 0.0f;
  size_t keep = 0;
  for (size_t i = 0; i < L.lines.size(); ++i) {
    const float bottom = y + L.lines[i].height;
    if (st.maxHeight > 0.0f && i > 0 && bottom > st.maxHeight + 0.5f) break;
    keep = i + 1;
    L.height = bottom;
    y += L.lines[i].advance;
  }
  L.lines.resize(keep);
  for (const Line& line : L.lines) L.width = std::max(L.width, line.width);
  return L.width > 0.0f || !L.lines.empty();
}

// Straight-alpha "over" of an ARGB8888 glyph surface into the RGBA canvas, whose row 0 is
// the bottom row (as in a texture); oy counts from the top.
void Composite(std::vector<Color32>& canvas, int cw, int ch, SDL_Surface* s, int ox, int oy,
               float alphaScale) {
  SDL_Surface* conv = s;
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888)
    conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!conv) return;
  SDL_LockSurface(conv);
  for (int y = 0; y < conv->h; ++y) {
    const int cy = oy + y;
    if (cy < 0 || cy >= ch) continue;
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) +
                                                        y * conv->pitch);
    Color32* out = &canvas[static_cast<size_t>(ch - 1 - cy) * cw];
    for (int x = 0; x < conv->w; ++x) {
      const int cx = ox + x;
      if (cx < 0 || cx >= cw) continue;
      const uint32_t p = row[x];
      const float sa = ((p >> 24) & 0xFF) / 255.0f * alphaScale;
      if (sa <= 0.0f) continue;
      Color32& d = out[cx];
      if (d.a == 0) {  // over nothing the source shows as it is (the "over" below gives the same)
        d = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, std::lround(sa * 255.0f)};
        continue;
      }
      const float da = d.a / 255.0f;
      const float oa = sa + da * (1.0f - sa);
      auto mix = [&](float sc, float dc) {
        return static_cast<uint8_t>(std::lround((sc * sa + dc * da * (1.0f - sa)) / oa));
      };
      d = {mix((p >> 16) & 0xFF, d.r), mix((p >> 8) & 0xFF, d.g), mix(p & 0xFF, d.b),
           static_cast<uint8_t>(std::lround(oa * 255.0f))};
    }
  }
  SDL_UnlockSurface(conv);
  if (conv != s) SDL_FreeSurface(conv);
}

// Draws the layout into target, or into a new texture when target is none. A target of
// another size is resized, which reuses its pixel memory when that is big enough.
std::shared_ptr<Texture2D> RenderLayout(const TextSettings& st, Layout& L,
                                        const glm::vec4* baseColor, Texture2D* target = nullptr) {
  // Beyond this a texture may not upload; such a text is cut, not dropped.
  constexpr int kMaxSide = 8192;
  int w = std::max(1, static_cast<int>(std::ceil(L.width)));
  int h = std::max(1, static_cast<int>(std::ceil(L.height)));
  if (w > kMaxSide || h > kMaxSide) {
    Debug::LogWarning("Text: a {}x{} picture is cut to {} pixels a side", w, h, kMaxSide);
    w = std::min(w, kMaxSide);
    h = std::min(h, kMaxSide);
  }
  const size_t count = static_cast<size_t>(w) * h;
  // Doubling, as a vector grows, so a text that keeps getting a little wider fits.
  if (count > L.canvas.capacity()) L.canvas.reserve(std::max(count, L.canvas.capacity() * 2));
  L.canvas.assign(count, Color32(0, 0, 0, 0));
  const int hIndex = HorizontalIndex(st.alignment);
  float y = 0.0f;
  for (const Line& line : L.lines) {
    const float x0 = hIndex == 0 ? 0.0f : hIndex == 1 ? (w - line.width) * 0.5f : w - line.width;
    for (size_t i = line.firstSegment; i < line.firstSegment + line.segmentCount; ++i) {
      const Segment& seg = L.segments[i];
      if (!L.fonts[seg.run] || seg.begin == seg.end) continue;
      TTF_Font* f = L.Font(seg.run);
      const TextRun& run = L.runs[seg.run];
      Color32 c = run.color;
      float alpha = c.a / 255.0f;
      if (baseColor && !run.hasColor) {
        c = ToColor32(*baseColor);
        alpha = baseColor->a;
      }
      SDL_Color sc{c.r, c.g, c.b, 255};
      SDL_Surface* surf = TTF_RenderUTF8_Blended(f, L.Text(seg), sc);
      if (!surf) continue;
      const int oy = static_cast<int>(std::lround(y + line.ascent - TTF_FontAscent(f)));
      Composite(L.canvas, w, h, surf, static_cast<int>(std::lround(x0 + seg.x)), oy, alpha);
      SDL_FreeSurface(surf);
    }
    y += line.advance;
  }
  ++gRenderCount;
  std::shared_ptr<Texture2D> made;
  if (!target) {
    made = std::make_shared<Texture2D>(w, h);
    target = made.get();
  } else if (target->width() != w || target->height() != h) {
    target->Resize(w, h);
  }
  target->SetPixels32(L.canvas);
  target->Apply();
  return made;
}

}  // namespace

std::shared_ptr<Texture2D> TextSystem::Render(const TextSettings& settings) {
  Layout& L = Scratch();
  if (!BuildLayout(settings, L)) return nullptr;
  return RenderLayout(settings, L, nullptr);
}

bool TextSystem::RenderInto(const TextSettings& settings, Texture2D& target) {
  Layout& L = Scratch();
  if (!BuildLayout(settings, L)) return false;
  RenderLayout(settings, L, nullptr, &target);
  return true;
}

glm::vec2 TextSystem::Measure(const TextSettings& settings) {
  Layout& L = Scratch();
  if (!BuildLayout(settings, L)) return glm::vec2(0.0f);
  return {L.width, L.height};
}

std::shared_ptr<Texture2D> TextSystem::RasterizeLabel(const std::string& text, int size,
                                                      glm::vec4 color) {
  TextSettings st;
  st.text = text;
  st.fontSize = size;
  st.richText = false;
  Layout& L = Scratch();
  if (!BuildLayout(st, L)) return nullptr;
  return RenderLayout(st, L, &color);
}

void TextSystem::PrepareFace(const std::string& language) {
  Font::Get("", language, 16, FontStyle::Normal);
}

long TextSystem::RenderCount() {
  return gRenderCount;
}

void TextSystem::Reset() {
  Scratch().widths.Clear();
}

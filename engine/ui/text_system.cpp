#include "engine/ui/text_system.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "engine/core/debug.h"
#include "engine/ui/font.h"
#include "engine/ui/text_markup.h"
#include "engine/ui/ui_vertex.h"

using namespace ember;

namespace {

long gRenderCount = 0;

struct Atom {
  enum Kind { Word, Space, Break } kind = Word;
  int run = 0;
  std::string text;
  float width = 0.0f;
};

struct Segment {
  int run = 0;
  std::string text;
  float x = 0.0f;
  float width = 0.0f;
};

struct Line {
  std::vector<Segment> segments;
  float width = 0.0f;
  float ascent = 0.0f;
  float height = 0.0f;   // glyph box height
  float advance = 0.0f;  // line skip times spacing
};

struct Layout {
  std::vector<TextRun> runs;
  std::vector<TTF_Font*> fonts;  // per run; faces are shared between sizes, so every use
                                 // goes through Font() to set the run's size
  int baseSize = 0;
  TTF_Font* Font(int run) const { return ember::Font::AtSize(fonts[run], runs[run].size); }
  std::vector<Line> lines;
  float width = 0.0f;
  float height = 0.0f;
};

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

float MeasureRun(TTF_Font* f, const std::string& s) {
  if (!f || s.empty()) return 0.0f;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0.0f;
  return static_cast<float>(w);
}

void SplitAtoms(const std::vector<TextRun>& runs, std::vector<Atom>& atoms) {
  for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
    const std::string& s = runs[r].text;
    bool inWord = false;
    for (size_t i = 0; i < s.size();) {
      size_t start = i;
      char32_t cp = TextMarkup::DecodeUtf8(s, i);
      std::string bytes = s.substr(start, i - start);
      if (cp == '\n') {
        atoms.push_back({Atom::Break, r, "", 0});
        inWord = false;
      } else if (cp == ' ' || cp == '\t') {
        atoms.push_back({Atom::Space, r, " ", 0});
        inWord = false;
      } else if (NoLineStart(cp) && !atoms.empty() && atoms.back().kind == Atom::Word &&
                 atoms.back().run == r) {
        atoms.back().text += bytes;
      } else if (IsCjk(cp)) {
        atoms.push_back({Atom::Word, r, bytes, 0});
        inWord = false;
      } else {
        if (inWord && !atoms.empty() && atoms.back().run == r)
          atoms.back().text += bytes;
        else
          atoms.push_back({Atom::Word, r, bytes, 0});
        inWord = true;
      }
    }
  }
}

// Splits a word wider than the line into single characters.
void SplitWord(std::vector<Atom>& atoms, size_t index) {
  Atom word = atoms[index];
  std::vector<Atom> parts;
  for (size_t i = 0; i < word.text.size();) {
    size_t start = i;
    TextMarkup::DecodeUtf8(word.text, i);
    parts.push_back({Atom::Word, word.run, word.text.substr(start, i - start), 0});
  }
  atoms.erase(atoms.begin() + static_cast<long>(index));
  atoms.insert(atoms.begin() + static_cast<long>(index), parts.begin(), parts.end());
}

void FinishLine(Layout& L, const std::vector<Atom>& all, std::vector<size_t>& atoms,
                const TextSettings& st, TTF_Font* baseFont) {
  while (!atoms.empty() && all[atoms.back()].kind == Atom::Space) atoms.pop_back();
  Line line;
  for (size_t index : atoms) {
    const Atom* a = &all[index];
    if (!line.segments.empty() && line.segments.back().run == a->run)
      line.segments.back().text += a->text;
    else
      line.segments.push_back({a->run, a->text, 0, 0});
  }
  float x = 0.0f;
  float skip = 0.0f;
  for (Segment& seg : line.segments) {
    TTF_Font* f = L.Font(seg.run);
    seg.x = x;
    seg.width = MeasureRun(f, seg.text);
    x += seg.width;
    if (f) {
      line.ascent = std::max(line.ascent, static_cast<float>(TTF_FontAscent(f)));
      line.height = std::max(line.height, static_cast<float>(TTF_FontHeight(f)));
      skip = std::max(skip, static_cast<float>(TTF_FontLineSkip(f)));
    }
  }
  if (line.segments.empty() && baseFont) {
    Font::AtSize(baseFont, L.baseSize);
    line.ascent = static_cast<float>(TTF_FontAscent(baseFont));
    line.height = static_cast<float>(TTF_FontHeight(baseFont));
    skip = static_cast<float>(TTF_FontLineSkip(baseFont));
  }
  line.width = x;
  line.advance = skip * std::max(0.0f, st.lineSpacing);
  L.lines.push_back(std::move(line));
  atoms.clear();
}

bool BuildLayout(const TextSettings& st, Layout& L) {
  if (st.text.empty()) return false;
  if (st.richText)
    TextMarkup::Parse(st.text, st.fontSize, st.fontStyle, L.runs);
  else
    L.runs.push_back({st.text, st.fontSize, st.fontStyle, false, {255, 255, 255, 255}});
  // A named family that lacks a character of the text gives way to the UI face.
  const std::string family =
      (!st.font.empty() &&
       Font::ForText(st.font, st.language, st.text, st.fontSize, FontStyle::Normal) !=
           Font::Get(st.font, st.language, st.fontSize, FontStyle::Normal))
          ? std::string()
          : st.font;
  TTF_Font* baseFont = Font::Get(family, st.language, st.fontSize, st.fontStyle);
  if (!baseFont) return false;
  L.baseSize = st.fontSize;
  for (const TextRun& r : L.runs)
    L.fonts.push_back(Font::Get(family, st.language, r.size, r.style));

  std::vector<Atom> atoms;
  SplitAtoms(L.runs, atoms);
  const bool wrap = st.wrapWidth > 0.0f;
  std::vector<size_t> current;
  float lineWidth = 0.0f;
  bool softBreak = false;
  for (size_t i = 0; i < atoms.size(); ++i) {
    Atom& a = atoms[i];
    if (a.kind == Atom::Break) {
      FinishLine(L, atoms, current, st, baseFont);
      lineWidth = 0.0f;
      softBreak = false;
      continue;
    }
    if (a.kind == Atom::Space && softBreak && current.empty()) continue;
    a.width = MeasureRun(L.Font(a.run), a.text);
    if (wrap && a.kind == Atom::Word && a.width > st.wrapWidth && a.text.size() > 1 &&
        TextMarkup::CodePointCount(a.text) > 1) {
      SplitWord(atoms, i);
      --i;
      continue;
    }
    if (wrap && a.kind == Atom::Word && !current.empty() && lineWidth + a.width > st.wrapWidth) {
      FinishLine(L, atoms, current, st, baseFont);
      lineWidth = 0.0f;
      softBreak = true;
    }
    current.push_back(i);
    lineWidth += a.width;
  }
  FinishLine(L, atoms, current, st, baseFont);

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

// Straight-alpha "over" of an ARGB8888 glyph surface into the RGBA canvas (top row first).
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
    for (int x = 0; x < conv->w; ++x) {
      const int cx = ox + x;
      if (cx < 0 || cx >= cw) continue;
      const uint32_t p = row[x];
      const float sa = ((p >> 24) & 0xFF) / 255.0f * alphaScale;
      if (sa <= 0.0f) continue;
      Color32& d = canvas[static_cast<size_t>(cy) * cw + cx];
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

// Draws the layout into target, or into a new texture when target is none.
std::shared_ptr<Texture2D> RenderLayout(const TextSettings& st, const Layout& L,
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
  std::vector<Color32> canvas(static_cast<size_t>(w) * h, Color32(0, 0, 0, 0));
  const int hIndex = HorizontalIndex(st.alignment);
  float y = 0.0f;
  for (const Line& line : L.lines) {
    const float x0 = hIndex == 0 ? 0.0f : hIndex == 1 ? (w - line.width) * 0.5f : w - line.width;
    for (const Segment& seg : line.segments) {
      if (!L.fonts[seg.run] || seg.text.empty()) continue;
      TTF_Font* f = L.Font(seg.run);
      const TextRun& run = L.runs[seg.run];
      Color32 c = run.color;
      float alpha = c.a / 255.0f;
      if (baseColor && !run.hasColor) {
        c = ToColor32(*baseColor);
        alpha = baseColor->a;
      }
      SDL_Color sc{c.r, c.g, c.b, 255};
      SDL_Surface* surf = TTF_RenderUTF8_Blended(f, seg.text.c_str(), sc);
      if (!surf) continue;
      const int oy = static_cast<int>(std::lround(y + line.ascent - TTF_FontAscent(f)));
      Composite(canvas, w, h, surf, static_cast<int>(std::lround(x0 + seg.x)), oy, alpha);
      SDL_FreeSurface(surf);
    }
    y += line.advance;
  }
  // The texture's row 0 is the bottom row.
  std::vector<Color32> flipped(canvas.size());
  for (int row = 0; row < h; ++row)
    std::memcpy(&flipped[static_cast<size_t>(h - 1 - row) * w],
                &canvas[static_cast<size_t>(row) * w], sizeof(Color32) * w);
  ++gRenderCount;
  std::shared_ptr<Texture2D> made;
  if (!target) {
    made = std::make_shared<Texture2D>(w, h);
    target = made.get();
  } else if (target->width() != w || target->height() != h) {
    target->Resize(w, h);
  }
  target->SetPixels32(flipped);
  target->Apply();
  return made;
}

TextSettings WithLanguage(const TextSettings& s) {
  TextSettings out = s;
  if (out.language.empty()) out.language = Font::Language();
  return out;
}

}  // namespace

std::shared_ptr<Texture2D> TextSystem::Render(const TextSettings& settings) {
  const TextSettings st = WithLanguage(settings);
  Layout L;
  if (!BuildLayout(st, L)) return nullptr;
  return RenderLayout(st, L, nullptr);
}

bool TextSystem::RenderInto(const TextSettings& settings, Texture2D& target) {
  const TextSettings st = WithLanguage(settings);
  Layout L;
  if (!BuildLayout(st, L)) return false;
  RenderLayout(st, L, nullptr, &target);
  return true;
}

glm::vec2 TextSystem::Measure(const TextSettings& settings) {
  const TextSettings st = WithLanguage(settings);
  Layout L;
  if (!BuildLayout(st, L)) return glm::vec2(0.0f);
  return {L.width, L.height};
}

std::shared_ptr<Texture2D> TextSystem::RasterizeLabel(const std::string& text, int size,
                                                      glm::vec4 color) {
  TextSettings st;
  st.text = text;
  st.fontSize = size;
  st.richText = false;
  st.language = Font::Language();
  Layout L;
  if (!BuildLayout(st, L)) return nullptr;
  return RenderLayout(st, L, &color);
}

void TextSystem::PrepareGlyphs(const std::string& utf8, const std::string& language) {
  // Shaping the text once loads its glyphs into each face's cache.
  for (int size : {16, 24, 32}) {
    TTF_Font* f = Font::Get("", language, size, FontStyle::Normal);
    if (!f) return;
    MeasureRun(f, utf8.substr(0, std::min<size_t>(utf8.size(), 4096)));
  }
}

long TextSystem::RenderCount() {
  return gRenderCount;
}

void TextSystem::Reset() {}

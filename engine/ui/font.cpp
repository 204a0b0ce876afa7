#include "engine/ui/font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "engine/core/debug.h"
#include "engine/core/resources.h"
#include "engine/ui/text_markup.h"

using namespace ember;

namespace {

struct Resolved {
  bool ok = false;
  std::string file;
  int index = 0;
  bool bold = false;  // the file is a real bold face
};

struct State {
  std::string language = "en";
  int languageVersion = 0;
  bool ttfReady = false;
  // (family, bold) -> file; misses are remembered so they are logged once.
  std::map<std::pair<std::string, bool>, Resolved> resolved;
  // (file, index, style) -> open face, at the size it was last set to. Faces stay open
  // for the process: opening costs milliseconds and they hold no game state.
  std::map<std::tuple<std::string, int, int>, TTF_Font*> open;
  std::map<const TTF_Font*, int> sizes;
  std::set<std::string> loggedMisses;

  // At process exit, so leak checkers see every face and fontconfig's tables freed.
  ~State() {
    for (auto& [key, font] : open)
      if (font) TTF_CloseFont(font);
    if (ttfReady) TTF_Quit();
    if (fcReady) FcFini();
  }
  bool fcReady = false;
};

State& S() {
  static State s;
  return s;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool EnsureFontconfig() {
  if (!S().fcReady) S().fcReady = FcInit() == FcTrue;
  return S().fcReady;
}

Resolved ResolveStyled(const std::string& family, bool bold) {
  auto key = std::make_pair(family, bold);
  auto& cache = S().resolved;
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  Resolved r;
  if (EnsureFontconfig()) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (bold) FcPatternAddInteger(pat, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    if (match) {
      FcChar8* file = nullptr;
      FcChar8* fam = nullptr;
      int index = 0, weight = FC_WEIGHT_REGULAR;
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
      bool familyOk = true;
      // fontconfig always returns something; for a named CJK face only that face will
      // do (a generic match may be a font without these glyphs).
      if (Lower(family).rfind("noto sans cjk", 0) == 0) {
        familyOk = false;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &fam) == FcResultMatch; ++i)
          if (Lower(reinterpret_cast<const char*>(fam)) == Lower(family)) familyOk = true;
      }
      if (familyOk && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        r.ok = true;
        r.file = reinterpret_cast<const char*>(file);
        r.index = index;
        r.bold = weight >= FC_WEIGHT_BOLD;
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
  }
  cache[key] = r;
  return r;
}

bool EnsureTtf() {
  if (S().ttfReady) return true;
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    Debug::LogError("Font: SDL_ttf could not start: {}", TTF_GetError());
    return false;
  }
  S().ttfReady = true;
  return true;
}

}  // namespace

void Font::SetLanguage(const std::string& language) {
  if (language == S().language) return;
  S().language = language;
  ++S().languageVersion;
}

const std::string& Font::Language() {
  return S().language;
}
int Font::LanguageVersion() {
  return S().languageVersion;
}

std::string Font::FamilyForLanguage(const std::string& language) {
  const std::string l = Lower(language);
  if (l == "ko" || l.rfind("ko-", 0) == 0 || l.rfind("ko_", 0) == 0 || l == "korean")
    return "Noto Sans CJK KR";
  if (l == "zh-hant" || l == "zh-tw" || l == "zh-hk" || l == "zh_tw" || l == "zh_hk" ||
      l == "chinesetraditional")
    return "Noto Sans CJK TC";
  if (l.rfind("zh", 0) == 0 || l == "chinese" || l == "chinesesimplified")
    return "Noto Sans CJK SC";
  return "Noto Sans CJK JP";
}

bool Font::Resolve(const std::string& family, std::string& file, int& faceIndex) {
  Resolved r = ResolveStyled(family, false);
  file = r.file;
  faceIndex = r.index;
  return r.ok;
}

TTF_Font* Font::Get(const std::string& family, const std::string& language, int pixelSize,
                    FontStyle style) {
  if (!EnsureTtf()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 1000);
  const std::string fam =
      family.empty() ? FamilyForLanguage(language.empty() ? S().language : language) : family;
  const bool wantBold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
  const bool wantItalic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
  Resolved r = ResolveStyled(fam, wantBold);
  if (!r.ok) {
    if (S().loggedMisses.insert(fam).second)
      Debug::LogError("Font: fontconfig finds no font '{}'; using sans-serif", fam);
    r = ResolveStyled("sans-serif", wantBold);
    if (!r.ok) return nullptr;
  }
  const int ttfStyle =
      (wantBold && !r.bold ? TTF_STYLE_BOLD : 0) | (wantItalic ? TTF_STYLE_ITALIC : 0);
  auto key = std::make_tuple(r.file, r.index, ttfStyle);
  auto& open = S().open;
  if (auto it = open.find(key); it != open.end()) return AtSize(it->second, pixelSize);
  std::string why;
  TTF_Font* f = CheckRegularFile(r.file, file_limit::FONT, &why)
                    ? TTF_OpenFontIndex(r.file.c_str(), pixelSize, r.index)
                    : nullptr;
  if (!f) {
    if (S().loggedMisses.insert(r.file).second)
      Debug::LogError("Font: cannot open '{}' face {}: {}", r.file, r.index,
                      why.empty() ? TTF_GetError() : why.c_str());
    open[key] = nullptr;
    return nullptr;
  }
  TTF_SetFontStyle(f, ttfStyle);
  open[key] = f;
  S().sizes[f] = pixelSize;
  return f;
}

TTF_Font* Font::AtSize(TTF_Font* font, int pixelSize) {
  if (!font) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 1000);
  int& current = S().sizes[font];
  if (current != pixelSize && TTF_SetFontSize(font, pixelSize) == 0) current = pixelSize;
  return font;
}

bool Font::Covers(TTF_Font* font, const std::string& utf8) {
  if (!font) return false;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t cp = TextMarkup::DecodeUtf8(utf8, i);
    if (cp < 0x20 || cp == 0xFFFD) continue;
    if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) return false;
  }
  return true;
}

TTF_Font* Font::ForText(const std::string& family, const std::string& language,
                        const std::string& utf8, int pixelSize, FontStyle style) {
  if (family.empty()) return Get("", language, pixelSize, style);
  TTF_Font* f = Get(family, language, pixelSize, style);
  return Covers(f, utf8) ? f : Get("", language, pixelSize, style);
}

int Font::OpenCount() {
  int n = 0;
  for (auto& [k, f] : S().open) n += f ? 1 : 0;
  return n;
}

void Font::Reset() {
  // Faces stay open (see State); only the language returns to its default.
  S().language = "en";
  ++S().languageVersion;
}

#include "engine/ui/font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string_view>
#include <tuple>

#include "engine/core/debug.h"
#include "engine/core/resources.h"
#include "engine/ui/text_markup.h"

using namespace ember;

namespace {

struct Resolved {
  bool looked = false;  // fontconfig was asked
  bool ok = false;
  std::string file;
  int index = 0;
  bool bold = false;  // the file is a real bold face
  // The open face for each SDL_ttf style (bold and italic bits) once it has been asked
  // for, so finding a face again allocates nothing.
  std::array<TTF_Font*, 4> faces{};
  std::array<bool, 4> facesLooked{};
};

struct State {
  std::string language = "en";
  int languageVersion = 0;
  bool ttfReady = false;
  // family -> (regular, bold) file; misses are remembered so they are logged once.
  std::map<std::string, std::array<Resolved, 2>, std::less<>> resolved;
  // (file, index, style) -> open face, at the size it was last set to. Faces stay open
  // for the process: opening costs milliseconds and they hold no game state.
  std::map<std::tuple<std::string, int, int>, TTF_Font*> open;
  std::map<const TTF_Font*, int> sizes;
  std::set<std::string, std::less<>> loggedMisses;

  // At process exit, so leak checkers see every face and fontconfig's tables freed.
  ~State() {
    // Faces must be closed before TTF_Quit shuts the library down. Null entries are failed opens.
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

// True the first time what is given (a family or a file) is missed, so each is logged once.
bool FirstMiss(std::string_view what) {
  if (S().loggedMisses.find(what) != S().loggedMisses.end()) return false;
  S().loggedMisses.emplace(what);
  return true;
}

bool EnsureFontconfig() {
  if (!S().fcReady) S().fcReady = FcInit() == FcTrue;
  return S().fcReady;
}

Resolved& ResolveStyled(std::string_view family, bool bold) {
  auto& cache = S().resolved;
  auto it = cache.find(family);
  if (it == cache.end()) it = cache.emplace(std::string(family), std::array<Resolved, 2>{}).first;
  Resolved& r = it->second[bold ? 1 : 0];
  if (r.looked) return r;
  r.looked = true;
  if (!EnsureFontconfig()) return r;
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(it->first.c_str()));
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
    if (TextMarkup::StartsWithIgnoreCase(family, "noto sans cjk")) {
      familyOk = false;
      for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &fam) == FcResultMatch; ++i)
        if (TextMarkup::EqualsIgnoreCase(reinterpret_cast<const char*>(fam), family))
          familyOk = true;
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
  return r;
}

// The open face of a resolved file in an SDL_ttf style, opened at pixelSize the first time.
TTF_Font* OpenFace(const Resolved& r, int ttfStyle, int pixelSize) {
  auto key = std::make_tuple(r.file, r.index, ttfStyle);
  auto& open = S().open;
  if (auto it = open.find(key); it != open.end()) return Font::AtSize(it->second, pixelSize);
  std::string why;
  TTF_Font* f = CheckRegularFile(r.file, file_limit::FONT, &why)
                    ? TTF_OpenFontIndex(r.file.c_str(), pixelSize, r.index)
                    : nullptr;
  if (!f) {
    if (FirstMiss(r.file))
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

// The language's CJK face name (see Font::FamilyForLanguage).
std::string_view FamilyName(std::string_view language) {
  auto is = [&](std::string_view s) { return TextMarkup::EqualsIgnoreCase(language, s); };
  auto starts = [&](std::string_view s) { return TextMarkup::StartsWithIgnoreCase(language, s); };
  if (is("ko") || starts("ko-") || starts("ko_") || is("korean")) return "Noto Sans CJK KR";
  if (is("zh-hant") || is("zh-tw") || is("zh-hk") || is("zh_tw") || is("zh_hk") ||
      is("chinesetraditional"))
    return "Noto Sans CJK TC";
  if (starts("zh") || is("chinese") || is("chinesesimplified")) return "Noto Sans CJK SC";
  return "Noto Sans CJK JP";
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
  return std::string(FamilyName(language));
}

bool Font::Resolve(const std::string& family, std::string& file, int& faceIndex) {
  const Resolved& r = ResolveStyled(family, false);
  file = r.file;
  faceIndex = r.index;
  return r.ok;
}

TTF_Font* Font::Get(const std::string& family, const std::string& language, int pixelSize,
                    FontStyle style) {
  if (!EnsureTtf()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 1000);
  const std::string_view fam =
      family.empty() ? FamilyName(language.empty() ? S().language : language) : family;
  const bool wantBold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
  const bool wantItalic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
  Resolved* r = &ResolveStyled(fam, wantBold);
  if (!r->ok) {
    if (FirstMiss(fam)) Debug::LogError("Font: fontconfig finds no font '{}'; using sans-serif", fam);
    r = &ResolveStyled("sans-serif", wantBold);
    if (!r->ok) return nullptr;
  }
  const int ttfStyle =
      (wantBold && !r->bold ? TTF_STYLE_BOLD : 0) | (wantItalic ? TTF_STYLE_ITALIC : 0);
  if (!r->facesLooked[ttfStyle]) {
    r->faces[ttfStyle] = OpenFace(*r, ttfStyle, pixelSize);
    r->facesLooked[ttfStyle] = true;
    return r->faces[ttfStyle];
  }
  return AtSize(r->faces[ttfStyle], pixelSize);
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
  // The loop has no step of its own; DecodeUtf8 moves i forward. Control characters and U+FFFD
  // need no glyph, so an empty text is covered by any open font.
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
  // One missing glyph switches the whole text to the language's font, so a string never mixes two
  // faces. A null face counts as not covering.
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
  // Raised even if the language was already "en", unlike in SetLanguage.
  ++S().languageVersion;
}

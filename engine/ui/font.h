#pragma once

#include <string>

#include "engine/ui/text_settings.h"

typedef struct _TTF_Font TTF_Font;

namespace ember {

// The faces texts are drawn with, found through fontconfig and opened with SDL_ttf.
// The UI's own face is Noto Sans CJK, one collection with a face per region; the
// current language picks it ("ja" and every non-CJK language: JP, "ko": KR,
// "zh-Hans": SC, "zh-Hant": TC), so Han characters take the forms of the language and
// a CJK string never lands on a Latin-only font. Each (face, size, style) is opened
// once and kept until Reset (opening costs milliseconds).
class Font {
 public:
  // Called by localization when the language changes. Cached texts re-render.
  static void SetLanguage(const std::string& language);
  static const std::string& Language();
  // "Noto Sans CJK JP" / "KR" / "SC" / "TC" for a language.
  static std::string FamilyForLanguage(const std::string& language);

  // The face of family ("" = the language's CJK face) at a pixel size; none (logged
  // once) when no font file can be found or opened. One face serves every size (a CJK
  // face costs megabytes each time it is opened), so the result holds that size only
  // until the next Get or AtSize of the same face: code that keeps several sizes at once
  // calls AtSize before each use.
  static TTF_Font* Get(const std::string& family, const std::string& language, int pixelSize,
                       FontStyle style);
  // Sets a face from Get to a pixel size (a no-op when it has it); returns it.
  static TTF_Font* AtSize(TTF_Font* font, int pixelSize);
  // family when it has every character of utf8, else the language's CJK face.
  static TTF_Font* ForText(const std::string& family, const std::string& language,
                           const std::string& utf8, int pixelSize, FontStyle style);
  // The face has a glyph for every character of utf8 (controls aside).
  static bool Covers(TTF_Font* font, const std::string& utf8);
  // The font file and face index fontconfig gives for a family ("" when none).
  static bool Resolve(const std::string& family, std::string& file, int& faceIndex);
  // Bumped by SetLanguage, so texts can tell their picture is stale.
  static int LanguageVersion();
  static int OpenCount();  // faces opened (each serves all sizes)
  // Closes every face (statics reset and shutdown).
  static void Reset();
};

}  // namespace ember

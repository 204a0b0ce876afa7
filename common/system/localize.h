#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/platform/application.h"

namespace common {

// Every text the player reads. Two tables loaded from the language files under
// "Localize/": the primary one (Japanese, or English for every other language) and the
// multi-language one (a column per language). A lookup tries the multi-language table
// first. The language is chosen once per run (LoadLanguageFile(false)).
//
// The static state belongs to the service; the component itself (Instance) only marks
// that the service lives in the scene, on the node "Localizer".
class Localize : public ember::Component {
  EMBER_COMPONENT(Localize)

 public:
  // Columns of the multi-language files.
  static constexpr int LANGUAGE_JAPANESE = 1;
  static constexpr int LANGUAGE_ENGLISH = 2;
  static constexpr int LANGUAGE_SPANISH = 3;
  static constexpr int LANGUAGE_INDONESIAN = 4;
  static constexpr int LANGUAGE_CHINESE_CN = 5;
  static constexpr int LANGUAGE_CHINESE_TW = 6;
  static constexpr int LANGUAGE_KOREAN = 7;
  static constexpr int LANGUAGE_FRENCH = 8;
  static constexpr int LANGUAGE_GERMAN = 9;

  using Table = std::map<std::string, std::string>;

  static inline std::optional<Table> textTable;       // none until the first load
  static inline std::optional<Table> textTableMulti;  // none until the first load
  static inline ember::SystemLanguage language = ember::SystemLanguage::Unknown;
  static inline std::string footer;       // "" for Japanese primary texts, else "(Eng)"
  static inline std::string footerMulti;  // "", "(Eng)", "(ES)", "(ID)", "(CN)", ...
  static inline bool initialized = false;
  static inline ember::Handle<Localize> instance;

  // Chooses the language and loads both tables; does nothing when they are loaded and
  // flgFrc is false. The choice: MUI's TestLanguage when running in the editor, else the
  // setting "Language", else the device language; MUI's FixedLanguage overrides it.
  // The UI's fonts follow the language; in a window the glyphs of every text are loaded
  // at once.
  static void LoadLanguageFile(bool flgFrc);
  // Loads the primary table for lang and sets footer.
  static void LoadLanguageFile(ember::SystemLanguage lang);
  // Loads the multi-language table in the column of footerMulti.
  static void LoadLanguageFileMulti();

  // The text for key (multi-language table first, then the primary one), with the
  // "<%%name>" placeholders filled from repList ("Name,Bob,Age,3"). "" when missing.
  static std::string GetText(const std::string& key, const std::string& repList = "");
  // The same from the multi-language table only.
  static std::string GetTextMulti(const std::string& key, const std::string& repList = "");

  // The lines of "Localize/" + fileName in this language; none when it does not exist.
  // Chooses the language first (LoadLanguageFile(false)) when that has not happened.
  static std::optional<std::vector<std::string>> LoadAdditionalText(const std::string& fileName);

  // Prepares the glyphs of every primary text in font (a fontconfig family, "" = the
  // language's face) at size and style (ember::FontStyle as int), so drawing later does
  // not stall. Goes to the hook when one is set, else to the UI text layer.
  static void MakeFontCache(const std::string& font, int size, int style);
  // Every distinct character of the primary texts, in code-point order (UTF-8).
  static std::string FontCacheCharacters();
  // Takes MakeFontCache's work instead of the UI text layer (tools, tests). It is not
  // part of the service's state and survives Reset; none restores the text layer.
  using FontCacheHook =
      std::function<void(const std::string& font, int size, int style, const std::string& chars)>;
  static void SetFontCacheHook(FontCacheHook hook);

  // The component on the node "Localizer", made when there is none.
  static Localize* Instance();
  static Localize* GetInstance() { return Instance(); }

  // The suffix, column and additional-text field for a language.
  static std::string FooterMultiFor(ember::SystemLanguage lang);
  static int ColumnForFooter(const std::string& footerMulti);
  // "Japanese", "ChineseTraditional", "Chinese_TW", "ja_JP", "pt-BR"...; Unknown when
  // the name means nothing.
  static ember::SystemLanguage LanguageFromName(const std::string& name);
  // The value of the setting "Language" as a language; Unknown for "Default" and
  // anything else not listed.
  static ember::SystemLanguage LanguageFromSetting(const std::string& value);
  // The language tag the UI's fonts take ("ja", "ko", "zh-Hans", "zh-Hant", "en"...).
  static std::string LanguageTag(ember::SystemLanguage lang);
  // The enumerator's name ("ChineseTraditional"), for logs and scene files.
  static const char* LanguageName(ember::SystemLanguage lang);

  // Back to the state before the first load.
  static void Reset();
};

}  // namespace common

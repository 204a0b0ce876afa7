/*
 * Picks a language, fills the two static text tables from resource files and answers lookups from
 * them. A load runs in a fixed order: language, primary table, footerMulti, multi-language table,
 * then references across both tables, and last the font and window title, which need the finished
 * texts. LocalizeParser does the parsing and substitution, while the code here decides which
 * files, column and table it works on. Lookups never trigger a load, so they give "" until one has
 * run; LoadAdditionalText does start one.
 */
#include "common/system/localize.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>

#include "common/routine/utf8.h"
#include "common/system/localize_parser.h"
#include "common/system/mui.h"
#include "engine/core/debug.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "engine/platform/window.h"
#include "engine/ui/font.h"
#include "engine/ui/text_system.h"

using namespace ember;

namespace common {

namespace {

// Empty until SetFontCacheHook fills it; MakeFontCache tests it on each call.
Localize::FontCacheHook fontCacheHook;

// The text of a language file, or none (warned) when the resource does not exist.
std::optional<std::string> ReadLanguageFile(const std::string& path) {
  if (!Resources::Exists(path, TextAsset::Extensions())) {
    Debug::LogWarning("Localize: '{}' not found; skipped", path);
    return std::nullopt;
  }
  auto asset = Resources::Load<TextAsset>(path);
  if (!asset) return std::nullopt;  // unreadable: Resources has said so
  return asset->text;
}

void LogWarnings(const LocalizeParser::Warnings& warnings) {
  for (const auto& w : warnings) Debug::LogWarning("Localize: {}", w);
}

// Reads the secondary then the primary file of a table and resolves the references
// within it.
template <typename Parse>
Localize::Table LoadTable(const char* secondary, const char* primary, Parse parse) {
  // Entries of both files gather in one list, secondary ones first, and reach AddEntries in that
  // order. A missing file adds nothing, so the result may be an empty table but is still a table,
  // which lets LoadLanguageFile dereference the optionals without a test.
  std::vector<LocalizeParser::Entry> entries;
  LocalizeParser::Warnings warnings;
  for (const char* path : {secondary, primary})
    if (auto text = ReadLanguageFile(path)) parse(*text, path, entries, warnings);
  Localize::Table table;
  LocalizeParser::AddEntries(table, entries, warnings);
  // Logged after AddEntries so that its warnings are included with those of the parser.
  LogWarnings(warnings);
  for (auto& [key, text] : table) text = LocalizeParser::ResolveReferences(text, table);
  return table;
}

// Rewrites the values in place; the keys stay. When both arguments are the same table, texts early
// in key order are already resolved by the time later ones refer to them.
void ResolveAgainst(Localize::Table& texts, const Localize::Table& against) {
  for (auto& [key, text] : texts) text = LocalizeParser::ResolveReferences(text, against);
}

std::string Lookup(const std::optional<Localize::Table>& table, const std::string& key,
                   const std::string& repList) {
  // No table before the first load or after Reset: the same "" as for a missing key.
  if (!table) return "";
  auto it = table->find(key);
  if (it == table->end()) return "";
  bool odd = false;
  std::string text = LocalizeParser::ApplyReplacements(it->second, repList, odd);
  if (odd)
    Debug::LogWarning(
        "Localize: replacement list '{}' for '{}' has an odd number of items; "
        "the last is ignored",
        repList, key);
  return text;
}

std::string Lower(const std::string& s) {
  std::string out;
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // UTF-8 bytes above 0x7F have where char is signed.
  for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

void Localize::LoadLanguageFile(bool flgFrc) {
  if (initialized && !flgFrc) return;
  const MUI* mui = MUI::Find();
  SystemLanguage candidate = SystemLanguage::Unknown;
  if (Application::platform == RuntimePlatform::LinuxEditor && mui &&
      mui->TestLanguage != SystemLanguage::Unknown) {
    candidate = mui->TestLanguage;
  } else {
    candidate = LanguageFromSetting(Prefs::GetString("Language", "Default"));
    // "Default" is not in LanguageFromSetting's list, so both an absent setting and an unlisted
    // value end here with the device language.
    if (candidate == SystemLanguage::Unknown) candidate = Application::systemLanguage();
  }
  language = candidate;
  // Applied last, so a fixed language beats the test language, the setting and the device alike.
  if (mui && mui->FixedLanguage != SystemLanguage::Unknown) language = mui->FixedLanguage;

  LoadLanguageFile(language);
  initialized = true;
  // Must be set before the next call, which takes its column from footerMulti.
  footerMulti = FooterMultiFor(language);
  LoadLanguageFileMulti();

  // LoadTable has resolved each table within itself; these passes add references across the two.
  // The primary texts go first, so when the multi-language texts draw on them they already hold
  // what they took from the other table. The last pass covers references that this brought into
  // the multi-language texts.
  ResolveAgainst(*textTable, *textTable);
  ResolveAgainst(*textTable, *textTableMulti);
  ResolveAgainst(*textTableMulti, *textTable);
  ResolveAgainst(*textTableMulti, *textTableMulti);
  // Han characters take the forms of the language, and the first text shown does not
  // wait for its face. Headless runs draw no text worth the wait.
  Font::SetLanguage(LanguageTag(language));
  if (!Application::isHeadless) TextSystem::PrepareFace(LanguageTag(language));
  // The window's title is the game's name in the language.
  if (std::string title = GetText("AppTitle"); !title.empty()) Window::SetTitle(title);
  Debug::Log("Localize: {} (footer '{}', footerMulti '{}'), {} + {} texts", LanguageName(language),
             footer, footerMulti, textTable->size(), textTableMulti->size());
}

void Localize::LoadLanguageFile(SystemLanguage lang) {
  const bool japanese = lang == SystemLanguage::Japanese;
  textTable = LoadTable(
      "Localize/Secondary", "Localize/Primary",
      [&](const std::string& text, const std::string& path, auto& entries, auto& warnings) {
        LocalizeParser::ParsePrimary(text, path, japanese, entries, warnings);
      });
  // Follows the same Japanese-or-not choice as the parse above, so Korean, for example, reads the
  // English primary texts and gets "(Eng)".
  footer = japanese ? "" : "(Eng)";
}

void Localize::LoadLanguageFileMulti() {
  // "(KR)" gives column 7 and "(FR)" column 8. An empty footerMulti means Japanese, column 1, so
  // it has to be set before this runs.
  const int column = ColumnForFooter(footerMulti);
  textTableMulti = LoadTable(
      "Localize/SecondaryMulti", "Localize/PrimaryMulti",
      [&](const std::string& text, const std::string& path, auto& entries, auto& warnings) {
        LocalizeParser::ParseMulti(text, path, column, entries, warnings);
      });
}

std::string Localize::GetText(const std::string& key, const std::string& repList) {
  std::string text = GetTextMulti(key, repList);
  // An empty multi-language text counts as missing, so a blank entry there falls back to the
  // primary text.
  return text.empty() ? Lookup(textTable, key, repList) : text;
}

std::string Localize::GetTextMulti(const std::string& key, const std::string& repList) {
  return Lookup(textTableMulti, key, repList);
}

std::optional<std::vector<std::string>> Localize::LoadAdditionalText(const std::string& fileName) {
  // Without a load footerMulti would still be empty and select the Japanese field whatever the
  // player's language.
  if (!initialized) LoadLanguageFile(false);
  const std::string path = "Localize/" + fileName;
  auto text = ReadLanguageFile(path);
  if (!text) return std::nullopt;
  LocalizeParser::Warnings warnings;
  // The field index starts at 0 where the columns start at 1: Japanese is 1 - 1 = 0, "(KR)" is 7 -
  // 1 = 6.
  auto list =
      LocalizeParser::ParseAdditional(*text, path, ColumnForFooter(footerMulti) - 1, warnings);
  LogWarnings(warnings);
  return list;
}

std::string Localize::FontCacheCharacters() {
  // The set removes duplicates and keeps code-point order. Control characters such as line breaks
  // are left out below, and without a primary table the result is "".
  std::set<char32_t> chars;
  if (textTable)
    for (const auto& [key, text] : *textTable)
      for (char32_t c : Utf8::Decode(text))
        if (c >= 0x20) chars.insert(c);
  return Utf8::Encode(std::u32string(chars.begin(), chars.end()));
}

void Localize::MakeFontCache(const std::string& font, int size, int style) {
  const std::string chars = FontCacheCharacters();
  if (fontCacheHook) {
    fontCacheHook(font, size, style, chars);
    return;
  }
  // Laying the characters out once loads each glyph into the face's cache.
  TextSettings settings;
  settings.text = chars;
  settings.font = font;
  settings.fontSize = size;
  // Clamped before the cast to stay within 0..3: a style of 7 becomes 3, -1 becomes 0.
  settings.fontStyle = static_cast<FontStyle>(std::clamp(style, 0, 3));
  // Off so that characters such as "<" in the list are laid out as text and not read as markup.
  settings.richText = false;
  settings.language = LanguageTag(language);
  // The measured size is dropped; only the glyph loading matters.
  TextSystem::Measure(settings);
}

void Localize::SetFontCacheHook(FontCacheHook hook) {
  fontCacheHook = std::move(hook);
}

Localize* Localize::Instance() {
  // Tries the remembered component, then one already in the scene, then makes a node. Without a
  // scene it returns null and remembers nothing, so a later call tries again.
  if (instance) return instance.Get();
  Scene* scene = Scene::Current();
  if (!scene) return nullptr;
  Localize* found = scene->FindObjectOfType<Localize>();
  if (!found) found = scene->CreateNode("Localizer")->AddComponent<Localize>();
  instance = found;
  return found;
}

int Localize::ColumnForFooter(const std::string& suffix) {
  if (suffix == "(KR)") return LANGUAGE_KOREAN;
  if (suffix == "(TW)") return LANGUAGE_CHINESE_TW;
  if (suffix == "(ES)") return LANGUAGE_SPANISH;
  if (suffix == "(ID)") return LANGUAGE_INDONESIAN;
  if (suffix.empty()) return LANGUAGE_JAPANESE;
  if (suffix == "(CN)") return LANGUAGE_CHINESE_CN;
  if (suffix == "(FR)") return LANGUAGE_FRENCH;
  return LANGUAGE_ENGLISH;  // "(Eng)", and "(DE)": there is no German column
}

namespace {

// What the system knows of each language: its name, the tag of the UI's fonts and the
// suffix of language-specific resources.
struct LanguageInfo {
  SystemLanguage language;
  const char* name;
  const char* tag;
  const char* footerMulti;
};
// Unknown has to stay first, because Info falls back to entry 0. Languages without a column of
// their own borrow one through the suffix: Portuguese the Spanish, Italian and Russian the
// English.
constexpr LanguageInfo LANGUAGES[] = {
    {SystemLanguage::Unknown, "Unknown", "en", "(Eng)"},
    {SystemLanguage::Japanese, "Japanese", "ja", ""},
    {SystemLanguage::English, "English", "en", "(Eng)"},
    {SystemLanguage::Spanish, "Spanish", "es", "(ES)"},
    {SystemLanguage::Indonesian, "Indonesian", "id", "(ID)"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", "zh-Hans", "(CN)"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", "zh-Hant", "(TW)"},
    {SystemLanguage::Chinese, "Chinese", "zh-Hans", "(CN)"},
    {SystemLanguage::Korean, "Korean", "ko", "(KR)"},
    {SystemLanguage::French, "French", "fr", "(FR)"},
    {SystemLanguage::German, "German", "de", "(DE)"},
    {SystemLanguage::Italian, "Italian", "it", "(Eng)"},
    {SystemLanguage::Portuguese, "Portuguese", "pt", "(ES)"},
    {SystemLanguage::Russian, "Russian", "ru", "(Eng)"},
};

// Returns a reference into the constant table, so it stays valid for the whole run.
const LanguageInfo& Info(SystemLanguage lang) {
  for (const auto& l : LANGUAGES)
    if (l.language == lang) return l;
  return LANGUAGES[0];
}

struct NamedLanguage {
  const char* name;
  SystemLanguage language;
};

}  // namespace

std::string Localize::FooterMultiFor(SystemLanguage lang) {
  return Info(lang).footerMulti;
}

std::string Localize::LanguageTag(SystemLanguage lang) {
  return Info(lang).tag;
}

SystemLanguage Localize::LanguageFromName(const std::string& name) {
  const std::string lower = Lower(name);
  // Names are compared without regard to case. The setting's spellings need their own lines below,
  // since the locale pattern allows just two or three letters before the first separator and would
  // reject "chinese_cn".
  for (const auto& l : LANGUAGES)
    if (Lower(l.name) == lower) return l.language;
  if (lower == "chinese_cn") return SystemLanguage::ChineseSimplified;   // the setting's
  if (lower == "chinese_tw") return SystemLanguage::ChineseTraditional;  // spellings
  // A locale tag: "ja", "pt_BR", "zh-Hant", "de_DE.UTF-8".
  static const std::regex locale(R"([a-z]{2,3}([_-][a-z0-9]+)*(\.[a-z0-9-]+)?)");
  // The lower-cased tag is passed on: "de_DE.UTF-8" arrives as "de_de.utf-8", matched as "de",
  // "_de" and ".utf-8".
  if (std::regex_match(lower, locale)) return Application::LanguageFromLocale(lower);
  return SystemLanguage::Unknown;
}

SystemLanguage Localize::LanguageFromSetting(const std::string& value) {
  static const NamedLanguage SETTING[] = {
      {"German", SystemLanguage::German},
      {"English", SystemLanguage::English},
      {"Chinese_TW", SystemLanguage::ChineseTraditional},
      {"Chinese_CN", SystemLanguage::ChineseSimplified},
      {"French", SystemLanguage::French},
      {"Japanese", SystemLanguage::Japanese},
      {"Korean", SystemLanguage::Korean},
      {"Spanish", SystemLanguage::Spanish},
      {"Indonesian", SystemLanguage::Indonesian},
  };
  // An exact, case-sensitive comparison, unlike LanguageFromName: "french" gives Unknown here.
  for (const auto& s : SETTING)
    if (value == s.name) return s.language;
  return SystemLanguage::Unknown;
}

const char* Localize::LanguageName(SystemLanguage lang) {
  return Info(lang).name;
}

// Clearing initialized makes the next LoadLanguageFile(false) load again. The font language and
// window title set by the last load are not touched here.
void Localize::Reset() {
  textTable.reset();
  textTableMulti.reset();
  language = SystemLanguage::Unknown;
  footer.clear();
  footerMulti.clear();
  initialized = false;
  instance = nullptr;
}

}  // namespace common

// The language tables: language choice, file rules, references, placeholders, additional
// text and content errors, over the fixture files in tests/fixtures/localize.
#include "common/system/localize.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/common_module.h"
#include "common/system/mui.h"
#include "engine/core/debug.h"
#include "engine/core/node_template.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "engine/ui/font.h"
#include "tests/support/test_app.h"
#include "tests/support/source_paths.h"

namespace common {
namespace {

using ember::SystemLanguage;

// Loads fixture language files under a chosen device language and checks the texts, suffixes and
// warnings that come out. Most tests build a LocalizeApp, adjust its MUI fields or the stored
// setting, call LoadLanguageFile and then look texts up, since the load is what reads those
// choices. LogCapture collects warnings and errors from its construction to its destruction, so
// where it is declared decides which messages a test counts. Localize, Application, Font and Debug
// are used through static calls, so the tests work on shared state rather than on objects of their
// own.
class LogCapture {
 public:
  LogCapture() {
    ember::Debug::SetStderrEnabled(false);
    ember::Debug::SetCaptureSink([this](ember::LogLevel level, std::string_view m) {
      // Information messages are left out, so a check on lines.size() counts problems only.
      if (level >= ember::LogLevel::Warning) lines.emplace_back(m);
    });
  }
  ~LogCapture() {
    ember::Debug::SetCaptureSink(nullptr);
    ember::Debug::SetStderrEnabled(true);
  }
  // Counts lines, not occurrences: a line that contains the part twice adds one. Tests pass a
  // distinctive piece of a message, so the rest of the wording may change.
  int Count(const std::string& part) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  std::vector<std::string> lines;
};

// The set names a folder under localize. An empty set gives the localize folder itself, which
// MissingFilesLeaveEmptyTables uses as a root without language files.
ember::test::TestApp::Config Fixture(const char* set) {
  ember::test::TestApp::Config c;
  c.assetsDir = std::string(EMBERFALL_TEST_FIXTURES) + "/localize/" + set;
  return c;
}

// A headless app over a fixture folder, with the "System" node and its MUI, and the
// device language given.
struct LocalizeApp {
  // The app is built first because the MUI is created in its scene. Nothing is loaded here, so a
  // test can still change the MUI fields or the stored setting before its own LoadLanguageFile
  // call.
  explicit LocalizeApp(SystemLanguage device, const char* set = "basic") : app(Fixture(set)) {
    ember::Application::SetSystemLanguageOverride(device);
    mui = app.scene().CreateNode("System")->AddComponent<MUI>();
  }
  ember::test::TestApp app;
  MUI* mui;
};

struct KeyText {
  const char* key;
  const char* text;
};

void ExpectTexts(std::initializer_list<KeyText> cases) {
  // The key is added to the message because all the cases fail on this same line.
  for (const auto& c : cases) EXPECT_EQ(Localize::GetText(c.key), c.text) << c.key;
}

TEST(Localize, EverythingIsEmptyBeforeTheFirstLoad) {
  LocalizeApp t(SystemLanguage::English);
  EXPECT_FALSE(Localize::initialized);
  // Before a load the table is absent, not merely empty; after a load that finds no files it
  // exists and is empty. Lookups must cope with both.
  EXPECT_FALSE(Localize::textTable.has_value());
  EXPECT_EQ(Localize::GetText("AppTitle"), "");
  EXPECT_EQ(Localize::GetTextMulti("Shared"), "");
}

// The cases fix the order of precedence: FixedLanguage, then TestLanguage if running in the
// editor, then the stored setting, then the device. A setting of "Default" or an unlisted name
// falls through to the device.
TEST(Localize, ChoosesTheLanguage) {
  struct Case {
    const char* what;
    SystemLanguage device;
    const char* setting;  // nullptr: absent
    // An empty initializer stands for a field that is not set, so the choice passes on to the next
    // source.
    SystemLanguage fixed, test;
    bool editor;
    SystemLanguage language;
    // The primary table tells only Japanese from everything else: the suffix is empty for Japanese
    // and "(Eng)" in the other cases.
    const char* footer;
    // The multi-language suffix follows the language more closely. German gets "(DE)" although its
    // "Shared" text is the English one, while Italian gets "(Eng)".
    const char* footerMulti;
    const char* shared;  // multi-language text of "Shared"
    const char* title;   // primary text of "AppTitle"
  } cases[] = {
      {"Portuguese device",
       SystemLanguage::Portuguese,
       nullptr,
       {},
       {},
       false,
       SystemLanguage::Portuguese,
       "(Eng)",
       "(ES)",
       "Compartido",
       "Burning Wall"},
      {"German device: English column",
       SystemLanguage::German,
       nullptr,
       {},
       {},
       false,
       SystemLanguage::German,
       "(Eng)",
       "(DE)",
       "Shared",
       "Burning Wall"},
      {"Japanese device: no suffixes",
       SystemLanguage::Japanese,
       nullptr,
       {},
       {},
       false,
       SystemLanguage::Japanese,
       "",
       "",
       "共有",
       "燃える壁"},
      {"Italian device: English",
       SystemLanguage::Italian,
       nullptr,
       {},
       {},
       false,
       SystemLanguage::Italian,
       "(Eng)",
       "(Eng)",
       "Shared",
       "Burning Wall"},
      {"Indonesian",
       SystemLanguage::Indonesian,
       nullptr,
       {},
       {},
       false,
       SystemLanguage::Indonesian,
       "(Eng)",
       "(ID)",
       "Bagikan",
       "Burning Wall"},
      {"Chinese",
       SystemLanguage::Chinese,
       nullptr,
       {},
       {},
       false,
       SystemLanguage::Chinese,
       "(Eng)",
       "(CN)",
       "分享",
       "Burning Wall"},
      {"Chinese traditional",
       SystemLanguage::ChineseTraditional,
       nullptr,
       {},
       {},
       false,
       SystemLanguage::ChineseTraditional,
       "(Eng)",
       "(TW)",
       "分享（繁）",
       "Burning Wall"},
      {"Korean",
       SystemLanguage::Korean,
       nullptr,
       {},
       {},
       false,
       SystemLanguage::Korean,
       "(Eng)",
       "(KR)",
       "공유",
       "Burning Wall"},
      {"French",
       SystemLanguage::French,
       nullptr,
       {},
       {},
       false,
       SystemLanguage::French,
       "(Eng)",
       "(FR)",
       "Partager",
       "Burning Wall"},
      {"setting over the device",
       SystemLanguage::Japanese,
       "Korean",
       {},
       {},
       false,
       SystemLanguage::Korean,
       "(Eng)",
       "(KR)",
       "공유",
       "Burning Wall"},
      {"setting Chinese_TW",
       SystemLanguage::English,
       "Chinese_TW",
       {},
       {},
       false,
       SystemLanguage::ChineseTraditional,
       "(Eng)",
       "(TW)",
       "分享（繁）",
       "Burning Wall"},
      {"setting Default: the device",
       SystemLanguage::Japanese,
       "Default",
       {},
       {},
       false,
       SystemLanguage::Japanese,
       "",
       "",
       "共有",
       "燃える壁"},
      {"an unlisted setting: the device",
       SystemLanguage::French,
       "Klingon",
       {},
       {},
       false,
       SystemLanguage::French,
       "(Eng)",
       "(FR)",
       "Partager",
       "Burning Wall"},
      {"FixedLanguage over the setting",
       SystemLanguage::English,
       "Korean",
       SystemLanguage::Japanese,
       {},
       false,
       SystemLanguage::Japanese,
       "",
       "",
       "共有",
       "燃える壁"},
      {"TestLanguage in the editor",
       SystemLanguage::English,
       "Korean",
       {},
       SystemLanguage::French,
       true,
       SystemLanguage::French,
       "(Eng)",
       "(FR)",
       "Partager",
       "Burning Wall"},
      {"TestLanguage outside the editor is ignored",
       SystemLanguage::English,
       nullptr,
       {},
       SystemLanguage::French,
       false,
       SystemLanguage::English,
       "(Eng)",
       "(Eng)",
       "Shared",
       "Burning Wall"},
      {"FixedLanguage over TestLanguage", SystemLanguage::English, nullptr, SystemLanguage::Spanish,
       SystemLanguage::French, true, SystemLanguage::Spanish, "(Eng)", "(ES)", "Compartido",
       "Burning Wall"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new app for each case also has to start with nothing loaded. Otherwise the unforced load
    // below would keep the language of the previous case.
    LocalizeApp t(c.device);
    if (c.setting) ember::Prefs::SetString("Language", c.setting);
    t.mui->FixedLanguage = c.fixed;
    t.mui->TestLanguage = c.test;
    // Set in both directions, so that an editor case does not leave its platform to the next one.
    ember::Application::platform =
        c.editor ? ember::RuntimePlatform::LinuxEditor : ember::RuntimePlatform::LinuxPlayer;
    Localize::LoadLanguageFile(false);
    EXPECT_TRUE(Localize::initialized);
    // The chosen language is kept even where the texts fall back: an Italian device reports
    // Italian but shows English.
    EXPECT_EQ(Localize::language, c.language);
    EXPECT_EQ(Localize::footer, c.footer);
    EXPECT_EQ(Localize::footerMulti, c.footerMulti);
    EXPECT_EQ(Localize::GetText("Shared"), c.shared);
    EXPECT_EQ(Localize::GetText("AppTitle"), c.title);
    // The font tag follows the chosen language, not the column the texts came from, so German
    // keeps its own tag while it shows English texts.
    EXPECT_EQ(ember::Font::Language(), Localize::LanguageTag(c.language));  // the UI's faces
  }
}

// The scene has no "System" node here, so the load must treat a missing MUI like one with neither
// field set. With no setting stored either, the Korean device decides.
TEST(Localize, WithoutAnMuiTheSettingAndDeviceDecide) {
  ember::test::TestApp app(Fixture("basic"));
  ember::Application::SetSystemLanguageOverride(SystemLanguage::Korean);
  Localize::LoadLanguageFile(false);
  EXPECT_EQ(Localize::footerMulti, "(KR)");
}

TEST(Localize, FileRulesAndLookups) {
  // Spanish makes the fallbacks visible: a Spanish text, an English text and a primary text are
  // all different, which an English device would not show.
  LocalizeApp t(SystemLanguage::Spanish);
  Localize::LoadLanguageFile(false);
  ExpectTexts({
      {"MultiOnly", "Multi ES"},
      {"EnglishOnly", "English only"},  // empty Spanish column: the English text
      {"Shared", "Compartido"},         // in both tables: the multi-language text
      {"EmptyMulti", "Primary text"},   // empty everywhere in multi: the primary text
      {"Greeting", "Hello\nWorld"},     // backslash-n: two lines
      {"Lines", "uno\ndos"},
      {"Unit", " people"},
      {"Extra", "Extra"},              // further fields are ignored
      {"QuitMenu", "Quit the game?"},  // CR LF file, no stray CR
      {"HeaderKey", ""},               // the header line of a multi file is skipped
      {"Commented", ""},               // "//" lines are skipped
      {"Key", ""},                     // the header of the CR-only file too
      {"NoSuchKey", ""},
      {"", ""},
  });
  // GetTextMulti does not fall back to the primary table, unlike GetText, which finds "AppTitle"
  // there.
  EXPECT_EQ(Localize::GetTextMulti("AppTitle"), "");  // primary only
  EXPECT_EQ(Localize::GetTextMulti("MultiOnly"), "Multi ES");
}

// A reference is written <%key%> and is replaced by the text of that key, from whichever table has
// it. "Chain" needs more than one step, since the text it refers to holds a reference itself.
TEST(Localize, ReferencesAreResolvedWithinAndAcrossTables) {
  LocalizeApp t(SystemLanguage::English);
  Localize::LoadLanguageFile(false);
  ExpectTexts({
      {"TitleRef", "Welcome to Burning Wall"},  // within the primary table
      {"Chain", "Welcome to Burning Wall"},     // a reference to a text with a reference
      {"CrossRef", "Multi!"},                   // primary to multi-language
      {"MultiRef", "Burning Wall (multi)"},     // multi-language to primary
      {"Dangling", "<%NoSuchKey%>"},            // an unknown key stays
  });
}

// The list alternates names and values, separated by commas: "Stage,3,Score,120" puts 3 for
// <%%Stage> and 120 for <%%Score>. Every occurrence of a name is filled, and a placeholder whose
// name is not in the list stays as it is.
TEST(Localize, PlaceholdersAreFilledFromTheReplacementList) {
  LocalizeApp t(SystemLanguage::English);
  Localize::LoadLanguageFile(false);
  struct Case {
    const char* key;
    const char* repList;
    const char* text;
  } cases[] = {
      {"Hello", "Name,Bob", "Hello Bob, hello Bob"},
      {"Hello", "", "Hello <%%Name>, hello <%%Name>"},
      {"Hello", "Other,X", "Hello <%%Name>, hello <%%Name>"},
      {"Hello", "Name,<%%Name>", "Hello <%%Name>, hello <%%Name>"},  // no endless loop
      {"TweetGameOver", "Stage,3,Score,120,Url,https://x.example",
       "Stage 3: 120 points! https://x.example"},
      {"AppTitle", "Name,Bob", "Burning Wall"},  // primary texts too
  };
  for (const auto& c : cases)
    EXPECT_EQ(Localize::GetText(c.key, c.repList), c.text) << c.key << " / " << c.repList;

  // Declared after the table of cases so that only the next call is counted.
  LogCapture log;
  // Three pieces make one pair and a leftover. The pair is still applied, and the leftover costs a
  // single warning.
  EXPECT_EQ(Localize::GetText("Hello", "Name,Bob,Stray"), "Hello Bob, hello Bob");
  EXPECT_EQ(log.Count("odd number"), 1);
}

TEST(Localize, LoadsOnceUnlessForced) {
  LocalizeApp t(SystemLanguage::English);
  Localize::LoadLanguageFile(false);
  EXPECT_EQ(Localize::footerMulti, "(Eng)");
  ember::Prefs::SetString("Language", "French");
  // The setting has changed, but the tables are already loaded, so this call does nothing and the
  // English suffix stays.
  Localize::LoadLanguageFile(false);
  EXPECT_EQ(Localize::footerMulti, "(Eng)");
  Localize::LoadLanguageFile(true);  // re-reads the setting
  EXPECT_EQ(Localize::footerMulti, "(FR)");
  EXPECT_EQ(Localize::GetText("Shared"), "Partager");
}

// Each line of an additional file holds one text in several languages, and the load picks one
// field per line. An empty choice falls back to English line by line: Spanish has its own first
// line and English for the other two.
TEST(Localize, AdditionalTextTakesTheLanguageField) {
  struct Case {
    SystemLanguage device;
    std::vector<std::string> lines;
  } cases[] = {
      {SystemLanguage::Japanese, {"日本語", "ただ日本語", "二行"}},
      {SystemLanguage::English, {"English", "Only English", "Two\nlines"}},
      {SystemLanguage::Spanish, {"Español", "Only English", "Two\nlines"}},
      {SystemLanguage::Korean, {"한국어", "Only English", "Two\nlines"}},
      {SystemLanguage::French, {"Français", "Only English", "Two\nlines"}},
      {SystemLanguage::German, {"English", "Only English", "Two\nlines"}},
  };
  for (const auto& c : cases) {
    // Lives for one pass only, so each language gets a fresh app and the previous one is gone
    // before the next starts.
    LocalizeApp t(c.device);
    Localize::LoadLanguageFile(false);
    auto lines = Localize::LoadAdditionalText("Tips");
    // Stops the test here if the file was not found, because the next line dereferences the
    // optional.
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, c.lines) << Localize::LanguageName(c.device);
  }
  // Built after the loop, when the app of the last pass has been destroyed.
  LocalizeApp t(SystemLanguage::English);
  LogCapture log;
  // A missing file gives no value rather than an empty list, so a caller can tell it from a file
  // without lines. The warning names the path with its folder.
  EXPECT_FALSE(Localize::LoadAdditionalText("NoSuchFile").has_value());
  EXPECT_EQ(log.Count("Localize/NoSuchFile"), 1);
}

TEST(Localize, ContentErrorsWarnOnceEachWithFileAndLineAndTheLoadGoesOn) {
  LocalizeApp t(SystemLanguage::English, "errors");
  // Declared after the app, so messages from starting it are not part of the total checked below.
  LogCapture log;
  Localize::LoadLanguageFile(false);
  EXPECT_EQ(log.Count("'Localize/Secondary' not found"), 1);
  EXPECT_EQ(log.Count("Localize/Primary:2: record 'Short'"), 1);
  EXPECT_EQ(log.Count("Localize/Primary:3: key 'Dup'"), 1);
  // The warning names the place of the repeated key, not of the first one. That it names
  // PrimaryMulti means SecondaryMulti was read before it.
  EXPECT_EQ(log.Count("Localize/PrimaryMulti:2: key 'Dup2'"), 1);  // also in SecondaryMulti
  EXPECT_EQ(log.Count("Localize/PrimaryMulti:3: record 'ShortMulti'"), 1);
  // The total proves that each problem is reported once and that nothing else is.
  EXPECT_EQ(log.lines.size(), 5u);
  // The first text of a duplicated key stays; the rest loads.
  EXPECT_EQ(Localize::GetText("Dup"), "One");
  // The text from SecondaryMulti, which is read first, wins over the one in PrimaryMulti.
  EXPECT_EQ(Localize::GetText("Dup2"), "Z");
  EXPECT_EQ(Localize::GetText("Good"), "Good");
  EXPECT_EQ(Localize::GetText("GoodMulti"), "Good multi");
  // A record with too few fields is dropped whole, so its key behaves like an unknown one.
  EXPECT_EQ(Localize::GetText("Short"), "");

  // Drops the five warnings of the table load, so the counts below belong to the additional text
  // alone.
  log.lines.clear();
  auto tips = Localize::LoadAdditionalText("Tips");
  ASSERT_TRUE(tips.has_value());
  // Short lines keep their place so later lines keep their index.
  EXPECT_EQ(*tips, (std::vector<std::string>{"OK", "", "onlyone", "Last"}));
  EXPECT_EQ(log.Count("Localize/Tips:2: empty line"), 1);
  EXPECT_EQ(log.Count("Localize/Tips:3:"), 1);
  EXPECT_EQ(log.lines.size(), 2u);
}

// A load without files still counts as done: initialized is set, so a later unforced load does not
// search again, and lookups give empty strings.
TEST(Localize, MissingFilesLeaveEmptyTables) {
  ember::test::TestApp app(Fixture(""));  // no Localize folder at its root
  LogCapture log;
  Localize::LoadLanguageFile(false);
  EXPECT_TRUE(Localize::initialized);
  EXPECT_TRUE(Localize::textTable->empty());
  EXPECT_TRUE(Localize::textTableMulti->empty());
  EXPECT_EQ(Localize::GetText("AppTitle"), "");
  // One warning for each table file: Primary, Secondary, PrimaryMulti and SecondaryMulti.
  EXPECT_EQ(log.Count("not found"), 4);
}

TEST(Localize, InstanceLivesOnTheLocalizerNode) {
  ember::test::TestApp app;
  // The scene has no "Localizer" node at this point, so the first call has to create it.
  // GetInstance must then return the same object.
  Localize* a = Localize::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->node()->name, "Localizer");
  EXPECT_EQ(Localize::GetInstance(), a);
  EXPECT_EQ(app.scene().Find("Localizer"), a->node());
  // Destroys the component together with its node. The next Instance call must notice that and
  // build a new one instead of returning the old pointer.
  ember::DestroyImmediate(a->node());
  Localize* b = Localize::Instance();
  ASSERT_NE(b, nullptr);
  // The test does not compare b with a, because new memory may reuse the old address. A live node
  // is the evidence that b is usable.
  EXPECT_NE(b->node(), nullptr);
}

TEST(Localize, MakeFontCacheHandsEveryPrimaryCharacterToTheTextLayer) {
  // Japanese, so that the primary texts contain characters well beyond ASCII for the cache to
  // collect.
  LocalizeApp t(SystemLanguage::Japanese);
  Localize::LoadLanguageFile(false);
  std::string font, chars;
  // The starting values differ from the arguments passed below, so the checks fail if the hook is
  // never called.
  int size = 0, style = -1;
  // The hook writes to locals of this test through references, so it must be removed before they
  // go out of scope.
  Localize::SetFontCacheHook([&](const std::string& f, int sz, int st, const std::string& c) {
    font = f, size = sz, style = st, chars = c;
  });
  Localize::MakeFontCache("Font/Main", 24, 1);
  // Also needed for the last call of this test, which is meant to run without a hook.
  Localize::SetFontCacheHook(nullptr);
  EXPECT_EQ(font, "Font/Main");
  EXPECT_EQ(size, 24);
  EXPECT_EQ(style, 1);
  // Each character once, in code-point order, no line breaks.
  for (const char* c : {"燃", "壁", "世", "界", "終", "？"})
    EXPECT_NE(chars.find(c), std::string::npos) << c;
  EXPECT_EQ(chars.find('\n'), std::string::npos);
  // First and last position being equal means the character occurs exactly once, although several
  // texts may use it.
  EXPECT_EQ(chars.find("燃"), chars.rfind("燃"));
  EXPECT_EQ(chars, Localize::FontCacheCharacters());
  // Without a hook the UI text layer does the work (and copes without font files).
  Localize::MakeFontCache("", 16, 7);
}

// Names match without regard to case, and locale tags match with "_" or "-" and with an encoding
// after them: "ja_JP.UTF-8" is Japanese. The region matters for Chinese, where "zh-Hant" gives the
// traditional form and "Chinese_CN" the simplified one.
TEST(Localize, LanguageNames) {
  struct Case {
    const char* name;
    SystemLanguage language;
  } cases[] = {
      {"Japanese", SystemLanguage::Japanese},
      {"korean", SystemLanguage::Korean},
      {"ChineseTraditional", SystemLanguage::ChineseTraditional},
      {"Chinese_CN", SystemLanguage::ChineseSimplified},
      {"German", SystemLanguage::German},
      {"pt_BR", SystemLanguage::Portuguese},
      {"zh-Hant", SystemLanguage::ChineseTraditional},
      {"ja_JP.UTF-8", SystemLanguage::Japanese},
      {"Klingon", SystemLanguage::Unknown},
      {"indigo", SystemLanguage::Unknown},  // a word, not a locale tag
      {"", SystemLanguage::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(Localize::LanguageFromName(c.name), c.language) << c.name;
  // The stored setting is matched more strictly than a name: "korean" passes above, but a
  // lower-case "japanese" is unknown here, and an unknown setting leaves the choice to the device.
  EXPECT_EQ(Localize::LanguageFromSetting("japanese"), SystemLanguage::Unknown);  // exact only
}

// The device language from the environment, in the POSIX order.
TEST(Localize, DeviceLanguageFollowsThePosixOrderOfTheEnvironment) {
  using Env = std::map<std::string, std::string>;
  // LANGUAGE is a colon-separated list tried first, and entries that name no known language are
  // skipped: "tlh:fr_FR:de" gives French. Then come LC_ALL, LC_MESSAGES and LANG, where an empty
  // value counts as unset. "C" in LC_ALL means English and ends the search, so LANG is not
  // consulted, whereas "C" inside LANGUAGE is merely passed over.
  struct Case {
    Env env;
    SystemLanguage language;
  } cases[] = {
      {{{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}}, SystemLanguage::Japanese},
      {{{"LANGUAGE", "ko:en"}, {"LANG", "en_US.UTF-8"}}, SystemLanguage::Korean},
      {{{"LANGUAGE", "tlh:fr_FR:de"}, {"LANG", "en_US.UTF-8"}}, SystemLanguage::French},
      {{{"LANGUAGE", "tlh"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, SystemLanguage::German},
      {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "zh_TW.UTF-8"}},
       SystemLanguage::ChineseTraditional},
      {{{"LC_MESSAGES", "es_ES"}, {"LANG", "ja_JP.UTF-8"}}, SystemLanguage::Spanish},
      {{{"LC_ALL", "C"}, {"LANG", "ja_JP.UTF-8"}}, SystemLanguage::English},
      {{{"LC_ALL", "POSIX"}}, SystemLanguage::English},
      {{{"LANG", "tlh_QO"}}, SystemLanguage::English},
      {{{"LANGUAGE", "C:ja"}}, SystemLanguage::Japanese},
      {{{"LANGUAGE", "::"}}, SystemLanguage::English},
      {{}, SystemLanguage::English},
  };
  for (const auto& c : cases) {
    // Stands in for getenv with the same contract, a null pointer for an unset variable, so the
    // real environment of the test run has no influence. The pointer stays valid because the map
    // in c outlives the call.
    auto get = [&](const char* var) -> const char* {
      auto it = c.env.find(var);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    std::string where;
    // Lists the variables of the case, so a failure shows which environment caused it.
    for (const auto& [k, v] : c.env) where += k + "=" + v + " ";
    EXPECT_EQ(ember::Application::LanguageFromEnvironment(get), c.language) << where;
  }
}

// "--language NAME" reaches FixedLanguage through the App options.
TEST(Localize, CommandLineLanguageFixesTheLanguage) {
  // Declared outside the inner block because the folder is removed only after the app in that
  // block has been destroyed.
  const std::string data = ember::test::MakeTempDir();
  {
    ember::AppOptions options;
    options.scene = "";
    options.assetsDir = std::string(EMBERFALL_TEST_FIXTURES) + "/localize/basic";
    options.dataDir = data;
    options.language = "Japanese";
    ember::App app(options);
    RegisterCommonModule(app);
    app.Start();
    // A different device language makes sure that Japanese can come only from the option.
    ember::Application::SetSystemLanguageOverride(SystemLanguage::Korean);
    auto* mui = app.scene().CreateNode("System")->AddComponent<MUI>();
    // Checked before any load: the component already carries the option's language as soon as it
    // has been added.
    EXPECT_EQ(mui->FixedLanguage, SystemLanguage::Japanese);
    Localize::LoadLanguageFile(false);
    EXPECT_EQ(Localize::language, SystemLanguage::Japanese);
    EXPECT_EQ(Localize::GetText("AppTitle"), "燃える壁");
  }
  // The app has ended with the block above, so it no longer uses the folder when it is deleted.
  std::filesystem::remove_all(data);
}

TEST(Localize, MuiLanguageFieldsComeFromTheScene) {
  ember::test::TestApp app;
  // Set up before the template is parsed, so the warning about the bad name is caught whether
  // parsing or instantiation reports it.
  LogCapture log;
  auto tpl = ember::NodeTemplate::FromText(R"({
    "name": "System",
    "components": [ { "type": "MUI", "tFrameRate": 30, "TestLanguage": "French",
                      "FixedLanguage": "Elvish" } ] })",
                                           "test");
  // Stops here if the JSON did not parse, since the next line dereferences the template.
  ASSERT_TRUE(tpl);
  ember::Node* system = ember::Instantiate(*tpl);
  ASSERT_NE(system, nullptr);
  auto* mui = system->GetComponent<MUI>();
  ASSERT_NE(mui, nullptr);
  // The bad language name must not spoil the rest of the component: the frame rate and
  // TestLanguage still arrive.
  EXPECT_EQ(mui->tFrameRate, 30);
  EXPECT_EQ(mui->TestLanguage, SystemLanguage::French);
  EXPECT_EQ(mui->FixedLanguage, SystemLanguage::Unknown);  // unknown name: not set, logged
  EXPECT_EQ(log.Count("Elvish"), 1);
  // Find must also work for a MUI that came from a template, not only for one added in code.
  EXPECT_EQ(MUI::Find(), mui);
}

}  // namespace
}  // namespace common

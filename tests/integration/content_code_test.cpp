// Every resource path and text key the game's and the library's code name: found by a
// plain scan of the sources (string literals, the calls that take a key, a sign name, a
// layout or a button list), each checked like the templates' names. Names the code forms
// at run time are listed below with what they expand to; a new one must be added there.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/resources.h"
#include "engine/core/node_template.h"
#include "game/game_audio_tables.h"
#include "tests/support/content_walk.h"
#include "tests/support/test_app.h"
#include "tests/support/source_paths.h"

namespace ember {
namespace {

using test::ContentNames;

// A source with its comments and character literals blanked (string literals kept), so
// a regular expression over it sees code only.
struct Source {
  std::string file;  // relative to the source folder
  std::string code;
  int Line(size_t pos) const { return 1 + static_cast<int>(std::count(code.begin(), code.begin() + pos, '\n')); }
  std::string At(size_t pos) const { return fmt::format("{}:{}", file, Line(pos)); }
};

std::string StripComments(const std::string& s) {
  std::string out = s;
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '"') {
      for (++i; i < s.size() && s[i] != '"'; ++i)
        if (s[i] == '\\') ++i;
      ++i;
    } else if (s[i] == '\'') {
      size_t j = i + 1;
      for (; j < s.size() && s[j] != '\''; ++j)
        if (s[j] == '\\') ++j;
      for (size_t k = i; k <= j && k < s.size(); ++k) out[k] = ' ';
      i = j + 1;
    } else if (s.compare(i, 2, "//") == 0) {
      for (; i < s.size() && s[i] != '\n'; ++i) out[i] = ' ';
    } else if (s.compare(i, 2, "/*") == 0) {
      size_t end = s.find("*/", i + 2);
      end = end == std::string::npos ? s.size() : end + 2;
      for (; i < end; ++i)
        if (out[i] != '\n') out[i] = ' ';
    } else {
      ++i;
    }
  }
  return out;
}

std::vector<Source> GameSources() {
  namespace fs = std::filesystem;
  const fs::path root = EMBERFALL_SOURCE_DIR;
  std::vector<Source> out;
  auto add = [&](const fs::path& p) {
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    out.push_back({fs::relative(p, root).string(), StripComments(text.str())});
  };
  for (const auto& e : fs::directory_iterator(root / "game"))
    if (e.path().extension() == ".cpp" || e.path().extension() == ".h") add(e.path());
  for (const auto& e : fs::recursive_directory_iterator(root / "common"))
    if (e.path().extension() == ".cpp" || e.path().extension() == ".h") add(e.path());
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.file < b.file; });
  return out;
}

// The arguments of the call whose "(" is at open, split at the commas of its own level.
std::vector<std::string> Arguments(const std::string& code, size_t open) {
  std::vector<std::string> args(1);
  int depth = 0;
  for (size_t i = open + 1; i < code.size(); ++i) {
    char c = code[i];
    if (c == '"') {
      size_t j = i;
      for (++j; j < code.size() && code[j] != '"'; ++j)
        if (code[j] == '\\') ++j;
      args.back() += code.substr(i, j - i + 1);
      i = j;
      continue;
    }
    if (c == '(' || c == '{' || c == '[') ++depth;
    if (c == ')' || c == '}' || c == ']') {
      if (depth == 0) break;
      --depth;
    }
    if (c == ',' && depth == 0) {
      args.emplace_back();
      continue;
    }
    args.back() += c;
  }
  for (auto& a : args) {
    a.erase(0, a.find_first_not_of(" \n\t"));
    a.erase(a.find_last_not_of(" \n\t") + 1);
  }
  return args;
}

// The string literals of a piece of code, in order.
std::vector<std::string> Literals(const std::string& code) {
  static const std::regex kLiteral(R"re("((?:[^"\\]|\\.)*)")re");
  std::vector<std::string> out;
  for (std::sregex_iterator it(code.begin(), code.end(), kLiteral), end; it != end; ++it)
    out.push_back((*it)[1]);
  return out;
}

bool FormsWithFooter(const std::string& code) {
  return code.find("footer") != std::string::npos;
}

// ---- names formed at run time ------------------------------------------------------

std::vector<std::string> Numbers(int from, int to) {
  std::vector<std::string> v;
  for (int i = from; i <= to; ++i) v.push_back(std::to_string(i));
  return v;
}

std::vector<std::string> SoundFiles() {
  std::vector<std::string> v = {"Decide", "Cancel", "Cursor", "Click",
                                "Pause",  "Tips",   "Beep",   "DispCapture"};
  for (int id = 0; id < static_cast<int>(game::SE::MAX); ++id)
    v.push_back(game::SoundFile(static_cast<game::SE>(id)));
  return v;
}

std::vector<std::string> MusicFiles() {
  std::vector<std::string> v;
  for (int id = 0; id < static_cast<int>(game::BGM::MAX); ++id)
    v.push_back(game::MusicFile(static_cast<game::BGM>(id)));
  return v;
}

// A literal the code completes with "+ ...": what it is completed with. An empty list
// names the scan that checks the completed names instead.
struct Formed {
  const char* file;
  const char* literal;
  std::vector<std::string> suffixes;
  const char* checkedBy = nullptr;
};

const std::vector<Formed>& FormedNames() {
  static const std::vector<Formed> kFormed = {
      {"game/game_flow.cpp", "PreFab/Soil/Soil_0", Numbers(1, 5)},
      {"game/game_flow.cpp", "PreFab/Wall/Wall_0", Numbers(1, 5)},
      // Only the two items have a tap effect.
      {"game/game.cpp", "Particle/", {"ItemDown2", "ItemDown1"}},
      {"game/game_view.cpp", "Power/FirePower_0", Numbers(1, 3)},
      {"common/audio/sound.cpp", "Sound/", SoundFiles()},
      {"common/audio/music.cpp", "Music/", MusicFiles()},
      // The telop's band, TelopSetup's default.
      {"common/system/mui_overlay.cpp", "PreFab/", {"Telop/Telop"}},
      {"game/game_view_menus.cpp", "Speedx{}", Numbers(1, 5)},
      {"common/system/mui_overlay.cpp", "Balloon", {}, "the game shows no balloon"},
      {"common/system/mui_overlay.cpp", "/", {}, "the balloon's picture"},
      {"common/system/localize.cpp", "Localize/", {}, "no additional text is used"},
      {"common/system/signboard.cpp", "Texture/Signboard/", {}, "the sign names"},
      {"common/ui/my_canvas_setup.cpp", "Texture/", {}, "the picture messages"},
      {"common/ui/my_canvas_setup.cpp", "Texture/Button/", {}, "the button lists"},
      {"common/system/mui_dialog.cpp", "Menu/", {}, "the dialog layouts"},
  };
  return kFormed;
}

const Formed* FindFormed(const std::string& file, const std::string& literal) {
  for (const Formed& f : FormedNames())
    if (file == f.file && literal == f.literal) return &f;
  return nullptr;
}

// Key arguments that are no literal: where their keys come from, checked elsewhere.
const std::set<std::pair<std::string, std::string>> kVariableKeys = {
    {"common/ui/my_button_cycle.cpp", "itemText[num]"},  // the template field, walked
    {"common/ui/toggle_image.cpp", "key"},               // textOn / textOff, walked
    {"common/ui/my_canvas_setup.cpp", "e.key"},          // the button lists
    {"common/ui/my_canvas_setup.cpp", "t->text"},        // the templates' texts, walked
    {"common/ui/my_canvas_setup.cpp", "rec.key"},        // the same, again
    {"common/ui/my_button.cpp", "key"},                  // Toast's callers pass literals
    {"game/game_view_menus.cpp", "key"},                 // TextOr's callers pass literals
    {"common/system/localize.cpp", "key"},               // GetText asks GetTextMulti
    {"game/game_settings.cpp", "key"},                   // Text's callers pass literals
    {"game/game_settings.cpp", "LanguageKey(v.language)"},  // listed in ScanSources
};

// ---- the scans -----------------------------------------------------------------------

struct Scan {
  ContentNames names;
  std::vector<std::string> unlisted;  // formed names and variable keys nobody listed
};

// Adds name (a literal at pos, followed in the code by what completes it) as prefix + name.
void AddFormed(const Source& src, size_t pos, const std::string& prefix, const std::string& lit,
               const std::string& after, bool key, Scan& out) {
  static const std::regex kPlus(R"(^\s*\+\s*([\w:.]+))");
  std::smatch m;
  const std::string where = src.At(pos);
  auto add = [&](const std::string& v) {
    (key ? out.names.keys : out.names.paths).push_back({prefix + v, where});
  };
  const bool fmtHole = lit.find("{}") != std::string::npos;
  if (!fmtHole && !std::regex_search(after, m, kPlus)) return add(lit);
  if (!fmtHole && FormsWithFooter(m[1])) {
    for (std::string footer : {"", "(Eng)"}) add(lit + footer);
    return;
  }
  const Formed* f = FindFormed(src.file, lit);
  if (!f) {
    out.unlisted.push_back(fmt::format("{}: \"{}\" completed at run time", where, lit));
    return;
  }
  for (const auto& s : f->suffixes) {
    std::string v = lit;
    if (fmtHole)
      v.replace(v.find("{}"), 2, s);
    else
      v += s;
    add(v);
  }
}

// Resource paths written out: "Texture/...", "PreFab/...", "Texture:..." picture messages.
void ScanPaths(const Source& src, Scan& out) {
  static const std::regex kPath(
      R"re("((?:Texture|Sound|Music|PreFab|Prefab|Menu|Particle|Material|Map|Localize|Audio|Scenes)/[^"\\]*|Texture:[^"\\]+)")re");
  for (std::sregex_iterator it(src.code.begin(), src.code.end(), kPath), end; it != end; ++it) {
    const size_t pos = it->position();
    std::string lit = (*it)[1];
    const std::string after = src.code.substr(pos + it->length(), 60);
    if (lit.rfind("Texture:", 0) == 0) lit = "Texture/" + lit.substr(8);
    // A folder loaded whole.
    const std::string before = src.code.substr(pos >= 40 ? pos - 40 : 0, pos >= 40 ? 40 : pos);
    if (before.find("LoadAll<") != std::string::npos) {
      if (Resources::ListFolder(lit, NodeTemplate::Extensions()).empty())
        out.unlisted.push_back(src.At(pos) + ": the folder \"" + lit + "\" holds no template");
      continue;
    }
    AddFormed(src, pos, "", lit, after, false, out);
  }
}

// Every call of fn: the position of its "(" and its arguments.
template <typename F>
void ForEachCall(const Source& src, const std::string& fn, F&& f) {
  const std::regex call("\\b" + fn + "\\s*\\(");
  for (std::sregex_iterator it(src.code.begin(), src.code.end(), call), end; it != end; ++it) {
    const size_t open = it->position() + it->length() - 1;
    f(it->position(), Arguments(src.code, open));
  }
}

// Each literal of arg with what follows it inside arg.
void ForEachLiteral(const std::string& arg, const std::function<void(const std::string&, const std::string&)>& f) {
  static const std::regex kLiteral(R"re("((?:[^"\\]|\\.)*)")re");
  for (std::sregex_iterator it(arg.begin(), arg.end(), kLiteral), end; it != end; ++it)
    f((*it)[1], arg.substr(it->position() + it->length()));
}

// Keys: the first argument of the lookups and of the wrappers that take a key.
void ScanKeys(const Source& src, Scan& out) {
  for (const char* fn : {"GetText", "GetTextMulti", "TextOr", "Toast", "Text"})
    ForEachCall(src, fn, [&](size_t pos, const std::vector<std::string>& args) {
      const std::string& a = args[0];
      if (a.empty() || a.rfind("const ", 0) == 0) return;  // a declaration or definition
      if (Literals(a).empty()) {
        if (!kVariableKeys.count({src.file, a}))
          out.unlisted.push_back(fmt::format("{}: {}({}) with a key from elsewhere", src.At(pos), fn, a));
        return;
      }
      ForEachLiteral(a, [&](const std::string& lit, const std::string& after) {
        AddFormed(src, pos, "", lit, after, true, out);
      });
    });
}

// Signboard pictures: SetTexture("Name"), the checkmate halves (always with the footer).
void ScanSigns(const Source& src, Scan& out) {
  ForEachCall(src, "SetTexture", [&](size_t pos, const std::vector<std::string>& args) {
    ForEachLiteral(args[0], [&](const std::string& lit, const std::string& after) {
      AddFormed(src, pos, "Texture/Signboard/", lit, after, false, out);
    });
  });
  ForEachCall(src, "BannerHalf", [&](size_t pos, const std::vector<std::string>& args) {
    if (args.size() < 2) return;
    for (const auto& lit : Literals(args[1]))
      for (std::string footer : {"", "(Eng)"})
        out.names.paths.push_back({"Texture/Signboard/" + lit + footer, src.At(pos)});
  });
}

// Dialogs: the layout (the argument before the button list, or MenuSetup's second) and
// the button lists, wherever a list of literals reads as one.
void ScanDialogs(const Source& src, Scan& out) {
  auto layout = [&](size_t pos, const std::string& arg) {
    ForEachLiteral(arg, [&](const std::string& lit, const std::string& after) {
      AddFormed(src, pos, "Menu/", lit, after, false, out);
    });
  };
  // The buttons come last: a list, or a call that builds one; a plain name is a wrapper
  // passing its own parameters on.
  for (const char* fn : {"DialogSetup", "OpenDialog"})
    ForEachCall(src, fn, [&](size_t pos, const std::vector<std::string>& args) {
      const std::string& last = args.back();
      if (args.size() < 4 || last.empty() || (last[0] != '{' && last.find('(') == std::string::npos))
        return;
      size_t l = args.size() - 2;
      auto plain = [](const std::string& a) {
        return std::all_of(a.begin(), a.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
      };
      while (l > 0 && plain(args[l]) && Literals(args[l]).empty()) --l;
      layout(pos, args[l]);
      if (last[0] == '{') test::AddButtonList(Literals(last), src.At(pos), out.names);
    });
  ForEachCall(src, "MenuSetup", [&](size_t pos, const std::vector<std::string>& args) {
    if (args.size() == 2) layout(pos, args[1]);
  });
  // Lists of literals elsewhere (built up before the call) that read as button lists.
  static const std::regex kList(R"re(\{\s*"[^"]*"(?:\s*,\s*"[^"]*")*\s*\})re");
  static const std::regex kSpec(R"(^([{}@#][A-Za-z]\w*|\w+_)(\(\d+\))?\|?$|^\w+\(\d+\)\|$)");
  for (std::sregex_iterator it(src.code.begin(), src.code.end(), kList), end; it != end; ++it) {
    auto items = Literals(it->str());
    if (std::none_of(items.begin(), items.end(), [](const std::string& s) { return std::regex_match(s, kSpec) && s.find('_') == std::string::npos; }))
      continue;
    test::AddButtonList(items, src.At(it->position()), out.names);
  }
}

Scan ScanSources() {
  Scan scan;
  for (const Source& src : GameSources()) {
    ScanPaths(src, scan);
    ScanKeys(src, scan);
    ScanSigns(src, scan);
    ScanDialogs(src, scan);
  }
  // Built up from pieces: the catalogue entry of the maker's menu (MIO::BrindleButtons).
  test::AddButtonList({"{BrindleCatalog(120)|", "{BrindleCatalogApp(120)|"},
                      "common/system/mio.cpp BrindleButtons", scan.names);
  // The settings dialog's language names, looked up through a table of settings.
  for (const char* k : {"LanguageSystem", "LanguageJapanese", "LanguageEnglish", "LanguageSpanish",
                        "LanguageIndonesian", "LanguageChineseSimplified",
                        "LanguageChineseTraditional", "LanguageKorean", "LanguageFrench"})
    scan.names.keys.push_back({k, "game/game_settings.cpp LanguageKey"});
  return scan;
}

bool Has(const std::vector<test::ContentName>& names, const std::string& value) {
  return std::any_of(names.begin(), names.end(), [&](const auto& n) { return n.value == value; });
}

class ContentCode : public ::testing::Test {
 protected:
  test::TestApp app;
};

TEST_F(ContentCode, EveryPathAndKeyTheCodeNamesExists) {
  Scan scan = ScanSources();
  // What the scan must reach: written-out paths, formed ones, both footer variants, the
  // picture messages, signs, layouts, icons, keys of lookups, wrappers and button lists.
  for (const char* p : {"PreFab/Block/Bomb", "PreFab/Soil/Soil_05", "Sound/Decide",
                        "Texture/Signboard/Title", "Texture/Signboard/Title(Eng)",
                        "Texture/Signboard/Checkmated/CheckmatedL(Eng)",
                        "Texture/Signboard/Power/FirePower_03", "Texture/Signboard/Ending",
                        "Menu/MyDialog", "Menu/MyHelp", "Menu/MyHelp(Eng)", "Texture/Button/Forward",
                        "Texture/Button/Review", "Texture/WaterMark/WaterMark"})
    EXPECT_TRUE(Has(scan.names.paths, p)) << p << " not reached";
  for (const char* k : {"QuitMenu", "ConfirmSuspendRemove", "StageLabel", "Speedx3",
                        "ToastRotateOff", "Yes", "CANCEL", "ReviewLater", "BrindleCatalogApp"})
    EXPECT_TRUE(Has(scan.names.keys, k)) << k << " not reached";

  EXPECT_TRUE(scan.names.problems.empty()) << "malformed button lists:"
                                          << test::JoinLines(scan.names.problems);
  EXPECT_TRUE(scan.unlisted.empty()) << "names formed at run time that no entry above lists:"
                                     << test::JoinLines(scan.unlisted);
  auto paths = test::PathProblems(scan.names.paths);
  EXPECT_TRUE(paths.empty()) << "paths that do not load:" << test::JoinLines(paths);
  auto keys = test::KeyProblems(scan.names.keys);
  EXPECT_TRUE(keys.empty()) << "keys without their texts:" << test::JoinLines(keys);
}

// The scan on a small piece of code: a written path, a footer pair, a formed name nobody
// listed, a misspelt key, a button list and a comment that names nothing.
TEST_F(ContentCode, TheScanReadsCallsListsAndFootersAndSkipsComments) {
  Source src{"game/example.cpp", StripComments(R"src(
    // "Texture/Menu/InAComment" is no use.
    auto t = Resources::Load<Texture2D>("Texture/Menu/Lock");
    s->SetTexture("Title" + common::Localize::footer);
    auto n = Instantiate("PreFab/Thing_0" + std::to_string(i));
    MUI::ShowToast(Localize::GetText("ToastSondOn"));
    char q = '"';
    game_view::OpenDialog(menu, "Key", Localize::GetText("Unlock"), "MyDialog", {"@Forward", "{No(120)|"});
  )src")};
  Scan scan;
  ScanPaths(src, scan);
  ScanKeys(src, scan);
  ScanSigns(src, scan);
  ScanDialogs(src, scan);
  EXPECT_FALSE(Has(scan.names.paths, "Texture/Menu/InAComment"));
  for (const char* p : {"Texture/Menu/Lock", "Texture/Signboard/Title", "Texture/Signboard/Title(Eng)",
                        "Menu/MyDialog", "Texture/Button/Forward", "Texture/Button/No"})
    EXPECT_TRUE(Has(scan.names.paths, p)) << p;
  for (const char* k : {"Unlock", "No"}) EXPECT_TRUE(Has(scan.names.keys, k)) << k;
  EXPECT_FALSE(Has(scan.names.keys, "Forward")) << "a centre icon shows no caption";
  ASSERT_EQ(scan.unlisted.size(), 1u) << test::JoinLines(scan.unlisted);
  EXPECT_EQ(scan.unlisted[0], "game/example.cpp:5: \"PreFab/Thing_0\" completed at run time");
  auto keys = test::KeyProblems(scan.names.keys);
  ASSERT_EQ(keys.size(), 1u) << test::JoinLines(keys);
  EXPECT_EQ(keys[0], "\"ToastSondOn\": no text in any language, named at game/example.cpp:6");
}

}  // namespace
}  // namespace ember

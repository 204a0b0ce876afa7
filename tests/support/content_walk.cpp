/*
 * Gathers the resource paths and text keys that node trees and button lists name, then tries them
 * against the real loaders. The walk goes down a tree node by node, follows templates into their
 * bases and appends to one ContentNames owned by the caller; a value that cannot be a path goes
 * straight to its problems. The checks run afterwards on the gathered lists, merge equal values
 * and return a line for each bad name. Checking keys rewrites the Language setting and reloads the
 * text tables, so the process is left in the last language tried.
 */
#include "tests/support/content_walk.h"

#include <fmt/format.h>

#include <map>
#include <set>

#include "common/system/localize.h"
#include "common/ui/button_list_parser.h"
#include "common/ui/my_canvas.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/node_template.h"
#include "engine/core/resources.h"
#include "engine/platform/prefs.h"
#include "engine/render/material.h"
#include "engine/render/texture2d.h"

namespace ember::test {

namespace {

using nlohmann::json;

// The closing slash is part of the match: it keeps "Textures/Menu/Lock" from passing as
// "Texture/". Case counts too, hence both PreFab and Prefab.
const char* const kRoots[] = {"Texture/", "Sound/",  "Music/",    "PreFab/", "Prefab/", "Particle/",
                              "Menu/",    "Material/", "Map/",    "Localize/", "Audio/", "Scenes/"};

bool StartsWith(const std::string& s, const char* p) {
  return s.rfind(p, 0) == 0;
}

// Fields that hold a resource path whatever their value looks like; a value there that is
// not one ("Textures/Menu/Lock", "Menu/") is a fault on its own.
bool IsPathField(const std::string& field) {
  static const std::set<std::string> kFields = {"texture", "material",     "clip",
                                                "template", "PfLin",       "ChipTemplate",
                                                "stageData", "audioMixer", "mixer"};
  return StartsWith(field, "sprite") || kFields.count(field) > 0;
}

// Values of these fields are taken as keys whatever they look like, while a Text's own text must
// first pass LooksLikeKey.
bool IsKeyField(const std::string& field) {
  return field == "textOn" || field == "textOff" || field == "itemText";
}

std::shared_ptr<NodeTemplate> LoadTree(const std::string& path) {
  return Resources::Load<NodeTemplate>(path);
}

void WalkNode(const json& node, const std::string& source, const std::string& path,
              bool localized, int depth, ContentNames& out);

// Looks only at strings and arrays of strings directly in a component; objects nested deeper are
// not searched. localized says whether a canvas above this node translates its texts.
void WalkComponents(const json& node, const std::string& source, const std::string& path,
                    bool localized, ContentNames& out) {
  auto comps = node.find("components");
  if (comps == node.end() || !comps->is_array()) return;
  for (const json& c : *comps) {
    if (!c.is_object()) continue;
    const std::string type = c.value("type", std::string("?"));
    for (auto it = c.begin(); it != c.end(); ++it) {
      if (it.key() == "type") continue;
      const std::string where = fmt::format("{}: {} {}.{}", source, path, type, it.key());
      std::vector<std::string> values;
      if (it->is_string()) values.push_back(it->get<std::string>());
      if (it->is_array())
        for (const json& e : *it)
          if (e.is_string()) values.push_back(e.get<std::string>());
      for (const std::string& v : values) {
        // The order decides: a key field is never read as a path, and any other field counts by
        // its value first. Only then does the field's name matter, so "Textures/Menu/Lock" is a
        // problem in "sprite" but is passed over in a field not known to hold paths.
        if (IsKeyField(it.key())) {
          if (!v.empty()) out.keys.push_back({v, where});
        } else if (IsResourcePath(v)) {
          out.paths.push_back({v, where});
        } else if (IsPathField(it.key()) && !v.empty()) {
          out.problems.push_back(where + " = \"" + v + "\" is no resource path");
        }
      }
      if ((type == "Text" || type == "RichText") && it.key() == "text" && localized &&
          it->is_string() && LooksLikeKey(it->get<std::string>()))
        out.keys.push_back({it->get<std::string>(), where});
    }
  }
}

// A MyCanvas without a doLocalize field counts as localizing; only an explicit false turns it off.
bool LocalizesBelow(const json& node) {
  auto comps = node.find("components");
  if (comps == node.end() || !comps->is_array()) return false;
  for (const json& c : *comps)
    if (c.is_object() && c.value("type", "") == "MyCanvas" && c.value("doLocalize", true))
      return true;
  return false;
}

void WalkNode(const json& node, const std::string& source, const std::string& path,
              bool localized, int depth, ContentNames& out) {
  if (!node.is_object()) return;
  if (auto t = node.find("template"); t != node.end() && t->is_string()) {
    const std::string tpl = t->get<std::string>();
    const std::string where = fmt::format("{}: {} template", source, path);
    if (!IsResourcePath(tpl)) {
      out.problems.push_back(where + " = \"" + tpl + "\" is no resource path");
    } else {
      // The path is recorded before the base is loaded, so a base that fails to load is still
      // there for PathProblems to report. depth counts steps from template to base, not levels of
      // children, and the limit of 8 ends the walk when templates name each other in a circle.
      out.paths.push_back({tpl, where});
      // The base's texts are localized by the canvas this node stands in.
      if (auto base = LoadTree(tpl); base && depth < 8)
        WalkNode(base->Json(), tpl, node.value("name", base->Json().value("name", "?")),
                 localized, depth + 1, out);
    }
  }
  // The node's own components get the flag from above, and only its children get the one that
  // includes this node's canvas. A Text beside the MyCanvas on one node is therefore not taken as
  // localized by it.
  WalkComponents(node, source, path, localized, out);
  const bool below = localized || LocalizesBelow(node);
  if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
    for (const json& child : *ch)
      WalkNode(child, source, path + "/" + child.value("name", std::string("?")), below,
               depth, out);
}

// Deduplicated by value: the first place it stands and how many more.
std::map<std::string, std::pair<std::string, int>> ByValue(const std::vector<ContentName>& names) {
  // A value named at three places keeps the first place and a count of 2. The map is sorted by
  // value, so reports come out in the same order whatever the order of the walk.
  std::map<std::string, std::pair<std::string, int>> m;
  for (const auto& n : names) {
    auto [it, fresh] = m.try_emplace(n.value, n.where, 0);
    if (!fresh) ++it->second.second;
  }
  return m;
}

std::string Place(const std::pair<std::string, int>& p) {
  return p.second ? fmt::format("{} (and {} more)", p.first, p.second) : p.first;
}

// Empty when path loads through the loader of its folder, else what is wrong.
std::string LoadProblem(const std::string& path) {
  // The folder picks the loader. Loading alone is not enough for pictures and clips: an empty one
  // loads but counts as a problem.
  auto starts = [&](const char* p) { return StartsWith(path, p); };
  if (starts("Texture/")) {
    auto tex = Resources::Load<Texture2D>(path);
    if (!tex) return "no picture";
    if (tex->width() <= 0 || tex->height() <= 0) return "a picture without pixels";
    return "";
  }
  if (starts("Sound/") || starts("Music/")) {
    auto clip = Resources::Load<AudioClip>(path);
    if (!clip) return "no clip";
    if (clip->samples() <= 0) return "a clip without samples";
    return "";
  }
  if (starts("Material/")) {
    auto m = Resources::Load<Material>(path);
    return m ? "" : "no material";
  }
  if (starts("Map/") || starts("Localize/")) return Resources::Load<TextAsset>(path) ? "" : "no text";
  if (starts("Audio/")) return Resources::Load<AudioMixer>(path) ? "" : "no mixer";
  // What is left are the folders of node trees: menus, prefabs, particles and scenes.
  return LoadTree(path) ? "" : "no template";
}

}  // namespace

void ContentNames::Add(const ContentNames& other) {
  paths.insert(paths.end(), other.paths.begin(), other.paths.end());
  keys.insert(keys.end(), other.keys.begin(), other.keys.end());
  problems.insert(problems.end(), other.problems.begin(), other.problems.end());
}

// Something must follow the folder, so "Menu/" alone is no path.
bool IsResourcePath(const std::string& s) {
  for (const char* r : kRoots)
    if (StartsWith(s, r) && s.size() > std::char_traits<char>::length(r)) return true;
  return false;
}

// "Stage_1" passes and "1Stage" does not. The characters go through unsigned char because the
// ctype functions are undefined for negative values, which bytes of UTF-8 text can be.
bool LooksLikeKey(const std::string& text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (unsigned char ch : text)
    if (!std::isalnum(ch) && ch != '_') return false;
  return true;
}

// A scene holds a "nodes" array of roots, while a template is itself the root node. Either way the
// walk starts unlocalized and at depth 0.
void WalkNodeTree(const json& tree, const std::string& source, ContentNames& out) {
  if (auto nodes = tree.find("nodes"); nodes != tree.end() && nodes->is_array()) {
    for (const json& n : *nodes) WalkNode(n, source, n.value("name", std::string("?")), false, 0, out);
    return;
  }
  WalkNode(tree, source, tree.value("name", std::string("?")), false, 0, out);
}

ContentNames WalkAssets() {
  ContentNames out;
  for (const char* folder : {"Menu", "PreFab", "Particle", "Scenes"})
    for (const auto& p : Resources::ListFolder(folder, NodeTemplate::Extensions())) {
      // A tree that does not parse becomes a problem and the walk goes on, so one run reports all
      // of them.
      auto tpl = LoadTree(p);
      if (!tpl) {
        out.problems.push_back(p + ": does not parse");
        continue;
      }
      WalkNodeTree(tpl->Json(), p, out);
    }
  return out;
}

void AddButtonList(const std::vector<std::string>& buttons, const std::string& where,
                   ContentNames& out) {
  using common::ButtonListParser;
  using common::MyCanvas;
  ButtonListParser::Warnings warnings;
  const auto specs = ButtonListParser::Read(buttons, warnings);
  // Warnings do not stop the reading; the entries the parser did return are still added below.
  for (const auto& w : warnings) out.problems.push_back(where + ": " + w);
  for (const auto& e : specs.entries) {
    if (e.separator || e.key.empty()) continue;
    const std::string at = where + " button \"" + e.key + "\"";
    // A centre icon has no caption; the others show the key's text.
    if (e.icon != ButtonListParser::ICON::CENTER) out.keys.push_back({e.key, at});
    // An entry with both caption and icon gives a key and a path, a centre icon only the path, and
    // one without an icon only the key.
    if (e.icon != ButtonListParser::ICON::NON)
      out.paths.push_back({"Texture/Button/" + MyCanvas::IconPicture(e.key), at});
  }
}

std::vector<std::string> PathProblems(const std::vector<ContentName>& paths) {
  std::vector<std::string> bad;
  for (const auto& [path, place] : ByValue(paths))
    if (std::string why = LoadProblem(path); !why.empty())
      bad.push_back(fmt::format("{}: {}, named at {}", path, why, Place(place)));
  return bad;
}

const std::vector<std::string>& LanguageSettings() {
  static const std::vector<std::string> kLanguages = {
      "Japanese", "English", "Spanish", "Indonesian", "Chinese_CN", "Chinese_TW", "Korean", "French"};
  return kLanguages;
}

std::vector<std::string> KeyProblems(const std::vector<ContentName>& keys) {
  using common::Localize;
  const auto byKey = ByValue(keys);
  std::map<std::string, std::vector<std::string>> missing;  // key -> languages
  // Languages form the outer loop so that the tables are loaded once per language, not once per
  // key. The setting is written before each load.
  for (const std::string& lang : LanguageSettings()) {
    Prefs::SetString("Language", lang);
    Localize::LoadLanguageFile(true);
    for (const auto& [key, place] : byKey)
      if (Localize::GetTextMulti(key).empty()) missing[key].push_back(lang);
  }
  std::vector<std::string> bad;
  for (const auto& [key, langs] : missing) {
    // A key missing in all eight reads "any language"; one missing in two reads like "Korean,
    // French".
    std::string list = langs.size() == LanguageSettings().size() ? "any language" : "";
    if (list.empty())
      for (const auto& l : langs) list += (list.empty() ? "" : ", ") + l;
    bad.push_back(fmt::format("\"{}\": no text in {}, named at {}", key, list, Place(byKey.at(key))));
  }
  return bad;
}

// Each entry brings its own line break in front, so the list can follow a message directly, and an
// empty list adds nothing.
std::string JoinLines(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += "\n  " + x;
  return s;
}

}  // namespace ember::test

#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace ember::test {

// One name the content gives: a resource path or a text key, with where it stands.
struct ContentName {
  std::string value;
  std::string where;  // "Menu/CanvasTitle: CanvasTitle/Panel/Text_Message Text.text"
};

// What node trees (templates, scenes) and sources name.
struct ContentNames {
  std::vector<ContentName> paths;
  std::vector<ContentName> keys;
  std::vector<std::string> problems;  // names that cannot be right whatever exists

  void Add(const ContentNames& other);
};

// The asset folders a resource path starts with ("Texture/...", "Prefab/..." too).
bool IsResourcePath(const std::string& s);
// A text that is a key rather than words shown as written: one identifier, no spaces
// ("SelectStage"); "STAGE 1", "0 pt" and "<" are placeholders the code overwrites.
bool LooksLikeKey(const std::string& text);

// Walks a template or scene (its JSON) for every string field whose value is a resource
// path, every template it builds on (walked in turn, inside the canvas it stands in), the
// text of each Text / RichText that a localizing MyCanvas above it translates, and the
// key fields of the menu widgets (textOn, textOff, itemText). source names the file.
void WalkNodeTree(const nlohmann::json& tree, const std::string& source, ContentNames& out);
// Every template under Menu/, PreFab/ and Particle/ and every scene under Scenes/.
ContentNames WalkAssets();

// The keys and icon pictures of a menu's button list ("{Yes", "@No(120)|", "Yes_").
void AddButtonList(const std::vector<std::string>& buttons, const std::string& where,
                   ContentNames& out);

// Each path that does not load through the loader of its folder (a picture with no
// pixels, a clip with no samples, a template that does not parse...), with where it stands.
std::vector<std::string> PathProblems(const std::vector<ContentName>& paths);
// Each key without a text in one of the eight languages, loaded in turn through the
// localization service (the multi-language tables, which hold every language's column).
std::vector<std::string> KeyProblems(const std::vector<ContentName>& keys);

// The eight languages as the setting "Language" spells them.
const std::vector<std::string>& LanguageSettings();

std::string JoinLines(const std::vector<std::string>& v);

}  // namespace ember::test

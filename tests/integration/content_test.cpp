// The shipped content: every resource path the game's tables and templates name must
// load, and every text key must be filled in every language. Each failure names the path
// or key, so a missing asset reads as a to-do line.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/node_template.h"
#include "engine/core/resources.h"
#include "engine/render/texture2d.h"
#include "tests/support/test_app.h"

namespace ember {
namespace {

const std::vector<std::string> kTemplateExt = {".json"};
const std::vector<std::string> kTextureExt = {".png", ".jpg", ".jpeg"};
const std::vector<std::string> kAudioExt = {".ogg", ".wav"};
const std::vector<std::string> kTextExt = {".txt"};

const std::vector<std::string> kBlockNames = {"Soil",      "Bomb",      "Wall",   "Survivor",
                                              "ItemDown2", "ItemDown1", "Corpse", "Dummy"};

class ContentTest : public ::testing::Test {
 protected:
  test::TestApp app;  // resets the resource index onto the project's assets

  static std::vector<std::string> MissingTemplates(const std::vector<std::string>& paths) {
    std::vector<std::string> missing;
    for (const auto& p : paths)
      if (!Resources::Load<NodeTemplate>(p)) missing.push_back(p);
    return missing;
  }
};

std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += "\n  " + x;
  return s;
}

// ---- resource cache of the game ----

TEST_F(ContentTest, EveryTemplateOfTheResourceCacheLoads) {
  std::vector<std::string> paths = {
      "PreFab/Block/Bomb",      "PreFab/Block/Survivor",  "PreFab/Block/Corpse",
      "PreFab/Block/ItemDown2", "PreFab/Block/ItemDown1", "PreFab/Escaper",
      "Particle/Cursor",        "PreFab/Popup/Escape",    "Prefab/GaugeFirePower",
      "Particle/Fire",          "Particle/Spark",         "Particle/ItemAppear"};
  // Tap effects: "Particle/" + block name; only the two items are ever used.
  paths.push_back("Particle/" + kBlockNames[4]);
  paths.push_back("Particle/" + kBlockNames[5]);
  for (int stage = 1; stage <= 5; ++stage) {
    paths.push_back("PreFab/Soil/Soil_0" + std::to_string(stage));
    paths.push_back("PreFab/Wall/Wall_0" + std::to_string(stage));
  }
  auto missing = MissingTemplates(paths);
  EXPECT_TRUE(missing.empty()) << "templates that do not load:" << Join(missing);
}

TEST_F(ContentTest, StageFoldersHoldOneTemplatePerStageInStageOrder) {
  for (std::string kind : {"Soil", "Wall"}) {
    auto list = Resources::ListFolder("PreFab/" + kind, kTemplateExt);
    ASSERT_EQ(list.size(), 5u) << "PreFab/" << kind << " must hold exactly the five stage looks";
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(list[i], "PreFab/" + kind + "/" + kind + "_0" + std::to_string(i + 1));
  }
}

TEST_F(ContentTest, EveryBlockKindHasItsCollapseEffectAndArt) {
  std::vector<std::string> paths;
  for (const auto& k : kBlockNames) paths.push_back("Particle/Collapse/" + k);
  auto missing = MissingTemplates(paths);
  for (int stage = 1; stage <= 5; ++stage)
    for (std::string kind : {"Soil_0", "Wall_0"}) {
      std::string name = kind + std::to_string(stage);
      if (!Resources::Exists("Texture/Block/" + name, kTextureExt))
        missing.push_back("Texture/Block/" + name);
      if (!Resources::Exists("Material/Block/" + name, kTemplateExt))
        missing.push_back("Material/Block/" + name);
    }
  for (std::string k : {"Bomb", "BombShine", "Survivor", "Escaper", "ItemDown2", "ItemDown1",
                        "Corpse", "Dummy", "Floor", "BG"}) {
    if (!Resources::Exists("Texture/Block/" + k, kTextureExt))
      missing.push_back("Texture/Block/" + k);
    if (!Resources::Exists("Material/Block/" + k, kTemplateExt))
      missing.push_back("Material/Block/" + k);
  }
  EXPECT_TRUE(missing.empty()) << "missing:" << Join(missing);
}

TEST_F(ContentTest, BoardSignPicturesExistForEveryPowerAndFooter) {
  std::vector<std::string> missing;
  for (int power = 1; power <= 3; ++power) {
    std::string p = "Texture/Power/FirePower_0" + std::to_string(power);
    if (!Resources::Exists(p, kTextureExt)) missing.push_back(p);
  }
  // The checkmate banner is chosen by the language footer: "" (Japanese) or "(Eng)".
  for (std::string half : {"Checkmated", "CheckmatedL"})
    for (std::string footer : {"", "(Eng)"}) {
      std::string p = "Texture/Checkmated/" + half + footer;
      if (!Resources::Exists(p, kTextureExt)) missing.push_back(p);
    }
  EXPECT_TRUE(missing.empty()) << "missing:" << Join(missing);
}

TEST_F(ContentTest, SpriteSheetsHaveTheirFrameGrids) {
  struct Sheet {
    std::string path;
    int columns;
  };
  for (const Sheet& s : {Sheet{"Texture/Block/Survivor", 4}, Sheet{"Texture/Block/Escaper", 2}}) {
    auto tex = Resources::Load<Texture2D>(s.path);
    ASSERT_TRUE(tex) << s.path;
    EXPECT_EQ(tex->width(), tex->height() * s.columns) << s.path << " must hold square frames";
  }
  // Block faces and the floor are drawn on cubes and tiled: power-of-two sizes.
  for (const auto& p : Resources::ListFolder("Texture/Block", kTextureExt)) {
    auto tex = Resources::Load<Texture2D>(p);
    ASSERT_TRUE(tex) << p;
    auto pow2 = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
    EXPECT_TRUE(pow2(tex->width()) && pow2(tex->height()))
        << p << " is " << tex->width() << "x" << tex->height();
  }
}

// ---- references inside templates and materials ----

// Walks a template or material and reports each path it names that does not exist.
void CheckReferences(const nlohmann::json& j, const std::string& where,
                     std::vector<std::string>& bad) {
  static const std::set<std::string> kMeshes = {"Cube", "Quad"};
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const auto& v = it.value();
      if (v.is_string()) {
        std::string s = v.get<std::string>();
        auto starts = [&](const char* p) { return s.rfind(p, 0) == 0; };
        bool ok = true;
        if (it.key() == "mesh")
          ok = kMeshes.count(s) > 0;
        else if (it.key() == "material" || starts("Material/")) {
          ok = Resources::Exists(s, kTemplateExt);
          if (ok) {
            std::string text;
            ReadFile(Resources::FindFile(s, kTemplateExt), text);
            auto m = nlohmann::json::parse(text, nullptr, false);
            ok = !m.is_discarded();
            if (ok) CheckReferences(m, s, bad);
          }
        } else if (it.key() == "texture" || starts("Texture/"))
          ok = Resources::Exists(s, kTextureExt);
        else if (it.key() == "template" || starts("PreFab/") || starts("Prefab/") ||
                 starts("Particle/"))
          ok = static_cast<bool>(Resources::Load<NodeTemplate>(s));
        else if (starts("Sound/") || starts("Music/"))
          ok = Resources::Exists(s, kAudioExt);
        if (!ok) bad.push_back(where + ": " + it.key() + " = \"" + s + "\"");
      } else {
        CheckReferences(v, where, bad);
      }
    }
  } else if (j.is_array()) {
    for (const auto& e : j) CheckReferences(e, where, bad);
  }
}

TEST_F(ContentTest, EveryPathNamedInsideTemplatesAndMaterialsExists) {
  std::vector<std::string> bad;
  int walked = 0;
  for (std::string folder : {"PreFab", "Particle"})
    for (const auto& p : Resources::ListFolder(folder, kTemplateExt)) {
      auto tpl = Resources::Load<NodeTemplate>(p);
      if (!tpl) {
        bad.push_back(p + ": does not parse");
        continue;
      }
      CheckReferences(tpl->Json(), p, bad);
      ++walked;
    }
  for (const auto& p : Resources::ListFolder("Material", kTemplateExt)) {
    std::string text;
    ReadFile(Resources::FindFile(p, kTemplateExt), text);
    auto m = nlohmann::json::parse(text, nullptr, false);
    if (m.is_discarded() || !m.contains("shader"))
      bad.push_back(p + ": not a material");
    else
      CheckReferences(m, p, bad);
  }
  EXPECT_GT(walked, 0);
  EXPECT_TRUE(bad.empty()) << "broken references:" << Join(bad);
}

// Collects every component of a node tree: (node path, component json).
void Components(const nlohmann::json& node, const std::string& path,
                std::vector<std::pair<std::string, nlohmann::json>>& out) {
  for (const auto& c : node.value("components", nlohmann::json::array())) out.push_back({path, c});
  for (const auto& ch : node.value("children", nlohmann::json::array()))
    Components(ch, path + "/" + ch.value("name", "?"), out);
}

TEST_F(ContentTest, OneShotEffectsRemoveThemselvesAndOutliveTheirLayers) {
  std::vector<std::string> bad;
  for (const auto& p : Resources::ListFolder("Particle", kTemplateExt)) {
    auto tpl = Resources::Load<NodeTemplate>(p);
    ASSERT_TRUE(tpl) << p;
    std::vector<std::pair<std::string, nlohmann::json>> comps;
    Components(tpl->Json(), "", comps);
    bool rootDestructs = false, looping = false;
    float rootLife = 0, longestChild = 0;
    for (const auto& [where, c] : comps) {
      std::string type = c.value("type", "");
      if (type == "AutoDestruct" && where.empty()) rootDestructs = true;
      if (type != "ParticleSystem") continue;
      looping |= c.value("looping", false);
      float life = c.value("startDelay", 0.0f) + c["startLifetime"][1].get<float>();
      if (where.empty())
        rootLife = life;
      else
        longestChild = std::max(longestChild, life);
    }
    if (!rootDestructs) bad.push_back(p + ": no AutoDestruct on the root");
    // AutoDestruct watches the root's system; a longer-lived layer would be cut off.
    if (!looping && longestChild > rootLife + 1e-4f)
      bad.push_back(p + ": a child outlives the root's particles");
  }
  EXPECT_TRUE(bad.empty()) << Join(bad);
}

TEST_F(ContentTest, GaugePipCarriesTheGaugeTag) {
  auto tpl = Resources::Load<NodeTemplate>("Prefab/GaugeFirePower");
  ASSERT_TRUE(tpl);
  EXPECT_EQ(tpl->Json().value("tag", ""), "Gauge");
}

// ---- audio tables ----

struct Decoded {
  bool ok = false;
  std::string error;
  int channels = 0;
  std::vector<float> samples;  // interleaved
};

Decoded Decode(const std::string& file) {
  Decoded d;
  SF_INFO info{};
  SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
  if (!f) {
    d.error = sf_strerror(nullptr);
    return d;
  }
  d.channels = info.channels;
  d.samples.resize(static_cast<size_t>(info.frames) * info.channels);
  sf_count_t got = sf_readf_float(f, d.samples.data(), info.frames);
  sf_close(f);
  d.ok = got == info.frames && info.frames > 0;
  if (!d.ok) d.error = "no frames decoded";
  return d;
}

std::vector<std::string> UndecodableAudio(const std::vector<std::string>& paths) {
  std::vector<std::string> bad;
  for (const auto& p : paths) {
    std::string file = Resources::FindFile(p, kAudioExt);
    if (file.empty()) {
      bad.push_back(p + ": missing");
      continue;
    }
    Decoded d = Decode(file);
    if (!d.ok) bad.push_back(p + ": " + d.error);
  }
  return bad;
}

TEST_F(ContentTest, EverySoundEffectOfBothTablesDecodes) {
  const char* game[] = {"Bomb",      "Burn",         "Collapse",     "DeathCry",    "Help",
                        "Escape",    "Combo",        "BeepWall",     "BeepHost",    "Vanish",
                        "Stack",     "ItemAppearD2", "ItemAppearD1", "GetItemDown", "GetItemDown",
                        "TitleCall", "GameStart",    "GameOver",     "CheckMate",   "NewRecord",
                        "Pause",     "Unlock"};
  const char* system[] = {"Decide", "Cancel", "Cursor", "Click",
                          "Pause",  "Tips",   "Beep",   "DispCapture"};
  std::vector<std::string> paths;
  for (const char* f : game) paths.push_back(std::string("Sound/") + f);
  for (const char* f : system) paths.push_back(std::string("Sound/") + f);
  ASSERT_EQ(paths.size(), 30u);
  auto bad = UndecodableAudio(paths);
  EXPECT_TRUE(bad.empty()) << Join(bad);
}

TEST_F(ContentTest, MusicDecodesAndLoopingTracksWrapWithoutAJump) {
  struct Track {
    const char* file;
    bool loop;
  };
  const Track tracks[] = {{"Title", true},
                          {"Bgm", true},
                          {"CheckMate", true},
                          {"StageClear", false},
                          {"HighScore", false}};
  for (const auto& t : tracks) {
    std::string path = std::string("Music/") + t.file;
    std::string file = Resources::FindFile(path, kAudioExt);
    ASSERT_FALSE(file.empty()) << path << " missing";
    Decoded d = Decode(file);
    ASSERT_TRUE(d.ok) << path << ": " << d.error;
    if (!t.loop) continue;
    // At the wrap the last frame is followed by the first. A track cut without its tail
    // folded back jumps there by a third of its largest step or more; a seamless one by a
    // tenth or less.
    size_t frames = d.samples.size() / d.channels;
    float biggestStep = 0;
    for (size_t i = 1; i < frames; ++i)
      for (int c = 0; c < d.channels; ++c)
        biggestStep = std::max(biggestStep, std::fabs(d.samples[i * d.channels + c] -
                                                      d.samples[(i - 1) * d.channels + c]));
    for (int c = 0; c < d.channels; ++c) {
      float wrap = std::fabs(d.samples[c] - d.samples[(frames - 1) * d.channels + c]);
      EXPECT_LE(wrap, 0.2f * biggestStep) << path << " clicks where it loops (channel " << c << ")";
    }
  }
}

// ---- language files ----

// A small reader of the language file format: tab-separated records, "//" comments and
// empty lines skipped, the first line of a multi-language file a header.
struct LanguageFile {
  std::map<std::string, std::vector<std::string>> records;
  std::vector<std::string> problems;
};

LanguageFile ReadLanguageFile(const std::string& path, bool multi) {
  LanguageFile out;
  std::string file = Resources::FindFile(path, kTextExt);
  std::string text;
  if (file.empty() || !ReadFile(file, text)) {
    out.problems.push_back(path + ": missing");
    return out;
  }
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == '\r' || ch == '\n') {
      lines.push_back(cur);
      cur.clear();
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur += ch;
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  for (size_t n = multi ? 1 : 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (line.empty() || line.rfind("//", 0) == 0) continue;
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    std::string key = fields[0];
    if (out.records.count(key)) out.problems.push_back(path + ": key " + key + " given twice");
    out.records[key] = std::vector<std::string>(fields.begin() + 1, fields.end());
  }
  return out;
}

std::vector<std::string> GameKeys() {
  std::vector<std::string> keys = {"AppTitle",
                                   "Unit",
                                   "QuitMenu",
                                   "ResetRecord",
                                   "ConfirmGiveup",
                                   "ConfirmSuspend",
                                   "ConfirmSuspendRemove",
                                   "Unlock",
                                   "TweetGameOver",
                                   "ReviewFooter",
                                   "ReviewFooterPortrait",
                                   "ReviewFooterLandscape",
                                   "ToastSoundOn",
                                   "ToastSoundOff",
                                   "ToastMusicOn",
                                   "ToastMusicOff",
                                   "ToastRotateOn",
                                   "ToastRotateOff"};
  for (int i = 1; i <= 5; ++i) keys.push_back("Speedx" + std::to_string(i));
  return keys;
}

TEST_F(ContentTest, EveryKeyIsFilledInEveryLanguageOfBothTables) {
  struct Table {
    const char* first;
    const char* second;
    bool multi;
    size_t columns;
  };
  const char* names[] = {"Japanese",
                         "English",
                         "Spanish",
                         "Indonesian",
                         "Chinese (simplified)",
                         "Chinese (traditional)",
                         "Korean",
                         "French"};
  for (const Table& t : {Table{"Localize/Secondary", "Localize/Primary", false, 2},
                         Table{"Localize/SecondaryMulti", "Localize/PrimaryMulti", true, 8}}) {
    LanguageFile a = ReadLanguageFile(t.first, t.multi);
    LanguageFile b = ReadLanguageFile(t.second, t.multi);
    std::vector<std::string> problems = a.problems;
    problems.insert(problems.end(), b.problems.begin(), b.problems.end());
    std::map<std::string, std::vector<std::string>> all = a.records;
    for (const auto& [k, v] : b.records) {
      if (all.count(k))
        problems.push_back(std::string(t.second) + ": key " + k + " also in " + t.first);
      all[k] = v;
    }
    for (const auto& key : GameKeys())
      if (!all.count(key)) problems.push_back(std::string(t.second) + ": key " + key + " missing");
    for (const auto& [key, fields] : all)
      for (size_t c = 0; c < t.columns; ++c)
        if (c >= fields.size() || fields[c].empty())
          problems.push_back(key + ": no " + names[c] + " text");
    EXPECT_TRUE(problems.empty()) << t.second << ":" << Join(problems);
  }
}

TEST_F(ContentTest, ShareTextCarriesItsThreePlaceholdersInEveryLanguage) {
  LanguageFile f = ReadLanguageFile("Localize/PrimaryMulti", true);
  ASSERT_TRUE(f.records.count("TweetGameOver"));
  for (const auto& text : f.records["TweetGameOver"])
    for (const char* ph : {"<%%Stage>", "<%%Score>", "<%%Url>"})
      EXPECT_NE(text.find(ph), std::string::npos) << ph << " missing in: " << text;
}

}  // namespace
}  // namespace ember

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

#include "common/system/localize.h"
#include "common/system/localize_parser.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component_registry.h"
#include "engine/core/debug.h"
#include "engine/core/node_template.h"
#include "engine/core/resources.h"
#include "engine/platform/prefs.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture2d.h"
#include "game/game_audio_tables.h"
#include "tests/support/test_app.h"

namespace ember {
namespace {

// The extension lists are filled before any test runs, so Extensions() has to answer without a
// TestApp alive. They are passed to every ListFolder and Exists call for templates and textures
// below.
const std::vector<std::string> kTemplateExt = NodeTemplate::Extensions();
const std::vector<std::string> kTextureExt = Texture2D::Extensions();

// The order matters: the tap-effect paths pick the two items by position, so kBlockNames[4] must
// stay ItemDown2 and kBlockNames[5] ItemDown1. A new name goes at the end, and it then also needs
// a "Particle/Collapse/" template.
const std::vector<std::string> kBlockNames = {"Soil",      "Bomb",      "Wall",   "Survivor",
                                              "ItemDown2", "ItemDown1", "Corpse", "Dummy"};

class ContentTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each TEST_F, so the index is reset before each test body.
  // The free helpers below call Resources too and therefore work only from inside a ContentTest.
  test::TestApp app;  // resets the resource index onto the project's assets

  // Returns the paths that fail, in input order, instead of asserting on the first. One run then
  // lists every gap, and callers can append further missing paths to the result before they check
  // it.
  static std::vector<std::string> MissingTemplates(const std::vector<std::string>& paths) {
    std::vector<std::string> missing;
    for (const auto& p : paths)
      if (!Resources::Load<NodeTemplate>(p)) missing.push_back(p);
    return missing;
  }
};

// Puts each entry on its own indented line, starting with the line break: {"a", "b"} becomes "\n
// a\n  b", which can follow a message directly. An empty vector gives an empty string.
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
  // The "_0" is a literal, not padding: stage 5 gives "Soil_05", but a stage 10 would give
  // "Soil_010". The bound 5 is repeated in the stage folder test and the block art test, so a
  // change in the number of stages touches all three.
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
    // A fatal check, because the loop below indexes list[0] to list[4] and a shorter list would be
    // read out of range. It also leaves the test at once, so a wrong count in Soil means Wall is
    // not looked at in that run.
    ASSERT_EQ(list.size(), 5u) << "PreFab/" << kind << " must hold exactly the five stage looks";
    // Position is compared with name: list[0] must be the "_01" look and list[4] the "_05" one.
    // Code that takes a stage's look by its index in the listing depends on this, and a stray file
    // that sorts between them would shift it.
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(list[i], "PreFab/" + kind + "/" + kind + "_0" + std::to_string(i + 1));
  }
}

TEST_F(ContentTest, EveryBlockKindHasItsCollapseEffectAndArt) {
  std::vector<std::string> paths;
  // Collapse effects go by block kind and not by stage, so the five soil looks share
  // "Particle/Collapse/Soil". The list of failures started here is extended with the missing art
  // below and reported once.
  for (const auto& k : kBlockNames) paths.push_back("Particle/Collapse/" + k);
  auto missing = MissingTemplates(paths);
  for (int stage = 1; stage <= 5; ++stage)
    for (std::string kind : {"Soil_0", "Wall_0"}) {
      // Soil and wall art exists per stage, for example "Texture/Block/Soil_03" with
      // "Material/Block/Soil_03". Exists only asks whether a file is there; whether the materials
      // really load is tested by the walk over the Material folder further down.
      std::string name = kind + std::to_string(stage);
      if (!Resources::Exists("Texture/Block/" + name, kTextureExt))
        missing.push_back("Texture/Block/" + name);
      if (!Resources::Exists("Material/Block/" + name, Material::Extensions()))
        missing.push_back("Material/Block/" + name);
    }
  // This list is not kBlockNames: Soil and Wall are left out because their art was checked per
  // stage above, and BombShine, Escaper, Floor and BG are added because they have art but no
  // collapse effect in this test.
  for (std::string k : {"Bomb", "BombShine", "Survivor", "Escaper", "ItemDown2", "ItemDown1",
                        "Corpse", "Dummy", "Floor", "BG"}) {
    if (!Resources::Exists("Texture/Block/" + k, kTextureExt))
      missing.push_back("Texture/Block/" + k);
    if (!Resources::Exists("Material/Block/" + k, Material::Extensions()))
      missing.push_back("Material/Block/" + k);
  }
  EXPECT_TRUE(missing.empty()) << "missing:" << Join(missing);
}

// Every picture the game puts on a signboard (loaded under "Texture/Signboard/"). Names
// marked localized get the language footer appended: "" (Japanese) or "(Eng)".
TEST_F(ContentTest, EverySignboardPictureTheGameShowsLoads) {
  struct Sign {
    std::string name;
    bool localized;
  };
  const std::vector<Sign> kSigns = {
      {"Power/FirePower_01", false},    {"Power/FirePower_02", false},
      {"Power/FirePower_03", false},    {"GameStart", false},
      {"Checkmated/Checkmated", true},  {"Checkmated/CheckmatedL", true},
      {"Title", true},
      // The game-over announcement and the stage-clear dialog's pictures.
      {"GameOver", false},              {"NewRecord", false},
      {"StageClear", false},            {"Ending", false},
      // The pause menu's sign and the title's all-cleared decoration.
      {"Pause", false},                 {"Complete", false},
  };
  std::vector<std::string> missing;
  for (const Sign& s : kSigns)
    for (std::string footer : {"", "(Eng)"}) {
      // A picture without the localized mark is looked up once, under its bare name. With 13
      // signs, 3 of them localized, the loops check 10 + 3 * 2 = 16 paths; Title, for instance,
      // needs both "Title" and "Title(Eng)".
      if (!s.localized && !footer.empty()) continue;
      std::string p = "Texture/Signboard/" + s.name + footer;
      auto tex = Resources::Load<Texture2D>(p);
      if (!tex || tex->width() == 0 || tex->height() == 0) missing.push_back(p);
    }
  EXPECT_TRUE(missing.empty()) << "signboard pictures that do not load:" << Join(missing);
}

TEST_F(ContentTest, SpriteSheetsHaveTheirFrameGrids) {
  struct Sheet {
    std::string path;
    int columns;
  };
  for (const Sheet& s : {Sheet{"Texture/Block/Survivor", 4}, Sheet{"Texture/Block/Escaper", 2}}) {
    auto tex = Resources::Load<Texture2D>(s.path);
    ASSERT_TRUE(tex) << s.path;
    // Frames sit side by side in one row, so square frames make the width a multiple of the
    // height: a four-column sheet 128 pixels high has to be 512 wide. A sheet with a frame added
    // or cropped fails here.
    EXPECT_EQ(tex->width(), tex->height() * s.columns) << s.path << " must hold square frames";
  }
  // Block faces and the floor are drawn on cubes and tiled: power-of-two sizes. The
  // backdrop is one picture over its quad, of the quad's shape.
  for (const auto& p : Resources::ListFolder("Texture/Block", kTextureExt)) {
    if (p == "Texture/Block/BG") continue;
    auto tex = Resources::Load<Texture2D>(p);
    ASSERT_TRUE(tex) << p;
    // A power of two has a single bit set, and v & (v - 1) clears the lowest one: 256 & 255 is 0,
    // while 96 & 95 leaves 64. The v > 0 test is needed because 0 & -1 is also 0. The sprite
    // sheets lie in the same folder, so they must meet this rule as well as their frame grid.
    auto pow2 = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
    EXPECT_TRUE(pow2(tex->width()) && pow2(tex->height()))
        << p << " is " << tex->width() << "x" << tex->height();
  }
}

// ---- menu pictures ----

// Every picture the menus draw, at the size it is drawn: a picture at another size would be
// scaled (blurred or sliced wrongly) on screen.
struct Picture {
  std::string path;
  int width, height;
};

const std::vector<std::string> kIcons = {
    "Back",    "Help", "Share(Android)", "Forward", "Review",   "Brindle",  "BrindleApp",
    "Yes",     "No",   "Reset",          "PrivacyPolicy",       "Pause",    "Sound",
    "Music",   "Setting", "Language",    "Leaderboard"};
const std::vector<std::string> kCornerKinds = {"Menu",   "Help",   "Quit",        "Sound",
                                               "Music",  "Share",  "Review",      "Leaderboard",
                                               "Setting", "Rotate"};

// Serves two tests in opposite directions: one loads each named picture and compares its size, the
// other reports files in the menu folders that are not named here. A new menu picture therefore
// has to be added here with its drawn size. The list holds 6 panels, 5 button states, 17 icons and
// 10 * 2 * 4 = 80 corner pictures, 108 in all. The empty state stands for the plain picture, such
// as "QuitOn" beside "QuitOnPress".
std::vector<Picture> MenuPictures() {
  std::vector<Picture> v = {{"Texture/Menu/DialogPanel", 512, 384},
                            {"Texture/Menu/FadePanel", 16, 16},
                            {"Texture/Menu/StagePanel", 256, 192},
                            {"Texture/Menu/StagePanelLocked", 256, 192},
                            {"Texture/Menu/StagePanelCleared", 256, 192},
                            {"Texture/Menu/Lock", 64, 64}};
  for (std::string s : {"Normal", "Highlighted", "Pressed", "Selected", "Disabled"})
    v.push_back({"Texture/Menu/Button" + s, 256, 64});
  for (const auto& name : kIcons) v.push_back({"Texture/Button/" + name, 96, 96});
  for (const auto& kind : kCornerKinds)
    for (std::string on : {"On", "Off"})
      for (std::string state : {"", "Press", "Focus", "Disabled"})
        v.push_back({"Texture/Button/Corner/" + kind + on + state, 128, 128});
  return v;
}

TEST_F(ContentTest, EveryMenuPictureLoadsAtTheSizeItIsDrawn) {
  std::vector<std::string> bad;
  for (const Picture& p : MenuPictures()) {
    auto tex = Resources::Load<Texture2D>(p.path);
    if (!tex)
      bad.push_back(p.path + ": does not load");
    else if (tex->width() != p.width || tex->height() != p.height)
      bad.push_back(p.path + ": " + std::to_string(tex->width()) + "x" +
                    std::to_string(tex->height()) + ", drawn at " + std::to_string(p.width) +
                    "x" + std::to_string(p.height));
  }
  EXPECT_TRUE(bad.empty()) << "menu pictures:" << Join(bad);
}

// A picture in the menu folders that no name above reaches is a misspelt name: the menu
// asking for the right one finds nothing.
TEST_F(ContentTest, MenuFoldersHoldNoPictureOutsideTheNamedSet) {
  // The comparison is by exact string, so it relies on ListFolder returning paths in the form the
  // tables use, with the folder in front and no extension.
  std::set<std::string> named;
  for (const Picture& p : MenuPictures()) named.insert(p.path);
  std::vector<std::string> stray;
  for (std::string folder : {"Texture/Menu", "Texture/Button", "Texture/Button/Corner"})
    for (const auto& p : Resources::ListFolder(folder, kTextureExt))
      if (!named.count(p)) stray.push_back(p);
  EXPECT_TRUE(stray.empty()) << "pictures no menu names:" << Join(stray);
}

TEST_F(ContentTest, WatermarkIsAnOpaqueBadgeSmallerThanTheSmallestScreen) {
  auto tex = Resources::Load<Texture2D>("Texture/WaterMark/WaterMark");
  ASSERT_TRUE(tex) << "Texture/WaterMark/WaterMark";
  EXPECT_LE(tex->width(), 480);
  EXPECT_LE(tex->height(), 480);
  // The capture mix ignores alpha: a clear pixel would darken the screenshot.
  int clear = 0;
  // The pixels are counted and checked once at the end. An expectation per pixel could print up to
  // 480 * 480 = 230400 failures for a single wrong picture.
  for (const auto& px : tex->GetPixels32())
    if (px.a != 255) ++clear;
  EXPECT_EQ(clear, 0) << "pixels of the watermark that are not opaque";
  for (std::string p : {"Texture/Fade/Fade", "Texture/Fade/FadeEdge"})
    EXPECT_TRUE(Resources::Load<Texture2D>(p)) << p;
}

// ---- references inside templates and materials ----

bool MaterialLoads(const std::string& path, std::vector<std::string>& bad);

// Walks a template or material and reports each path it names that does not exist.
void CheckReferences(const nlohmann::json& j, const std::string& where,
                     std::vector<std::string>& bad) {
  static const std::set<std::string> kMeshes = {"Cube", "Quad"};
  if (j.is_object()) {
    // The key is asked first and the value's prefix second, so a "texture" entry is checked even
    // when its path starts in an unexpected folder, and a path under an unforeseen key is still
    // caught by its prefix. A string that matches no branch, such as a name or a tag, keeps ok
    // true and passes.
    for (auto it = j.begin(); it != j.end(); ++it) {
      const auto& v = it.value();
      if (v.is_string()) {
        std::string s = v.get<std::string>();
        auto starts = [&](const char* p) { return s.rfind(p, 0) == 0; };
        bool ok = true;
        if (it.key() == "mesh")
          ok = kMeshes.count(s) > 0;
        else if (it.key() == "material" || starts("Material/"))
          ok = MaterialLoads(s, bad);
        else if (it.key() == "texture" || starts("Texture/"))
          ok = Resources::Exists(s, kTextureExt);
        else if (it.key() == "template" || starts("PreFab/") || starts("Prefab/") ||
                 starts("Particle/"))
          ok = static_cast<bool>(Resources::Load<NodeTemplate>(s));
        else if (starts("Sound/") || starts("Music/"))
          ok = Resources::Exists(s, AudioClip::Extensions());
        if (!ok) bad.push_back(where + ": " + it.key() + " = \"" + s + "\"");
      } else {
        CheckReferences(v, where, bad);
      }
    }
  } else if (j.is_array()) {
    for (const auto& e : j) CheckReferences(e, where, bad);
  }
}

// A material loads with the renderer's reader, and the texture it names loads too.
bool MaterialLoads(const std::string& path, std::vector<std::string>& bad) {
  // Two failures are kept apart. If the material itself does not load, the result is false and the
  // caller adds its own line. If only its texture fails, the line is added here under the
  // material's path and the result is still true, so the caller does not blame the reference.
  auto m = Resources::Load<Material>(path);
  if (!m) return false;
  std::string text;
  // The file is read a second time because a null mainTexture alone is ambiguous: the material may
  // name no texture at all. Only the JSON tells that apart from a texture that failed. With
  // exceptions switched off, parse returns a discarded value on bad text, and contains is then
  // false.
  ReadFile(Resources::FindFile(path, Material::Extensions()), text);
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.contains("texture") && !m->mainTexture) bad.push_back(path + ": its texture does not load");
  return true;
}

TEST_F(ContentTest, EveryPathNamedInsideTemplatesAndMaterialsExists) {
  std::vector<std::string> bad;
  // Guards against passing without testing anything: if both folders listed nothing, the loops
  // would not run and `bad` would stay empty.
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
  // Goes over the folder itself, so materials that no template refers to are checked too.
  for (const auto& p : Resources::ListFolder("Material", Material::Extensions()))
    if (!MaterialLoads(p, bad)) bad.push_back(p + ": does not load as a material");
  EXPECT_GT(walked, 0);
  EXPECT_TRUE(bad.empty()) << "broken references:" << Join(bad);
}

// Collects every component of a node tree: (node path, component json).
void Components(const nlohmann::json& node, const std::string& path,
                std::vector<std::pair<std::string, nlohmann::json>>& out) {
  // The root is entered under the path it is given, and each child adds "/" and its name. Starting
  // from "", a child Glow is "/Glow", and an unnamed child is "/?", so an empty path means the
  // root and nothing else. The component JSON is copied into `out`, and a node without components
  // or children adds nothing for them.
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
      // One looping system anywhere in the tree exempts the whole effect from the lifetime
      // comparison below. The AutoDestruct on the root is required either way.
      looping |= c.value("looping", false);
      // The latest moment a particle emitted at the start can still be alive, taken from the
      // second number of startLifetime: a delay of 0.2 with a lifetime of [0.5, 0.8] gives 1.0.
      // The component must carry startLifetime as an array with at least two numbers, while a
      // missing startDelay counts as 0.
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

// Removes components whose type this build does not register yet, noting their types.
void StripUnregistered(nlohmann::json& node, std::set<std::string>& pending) {
  // Edits the given JSON in place: the components that stay are gathered in a new array that
  // replaces the old one, which avoids erasing while iterating. The children are then treated the
  // same way, and `pending` collects types over the whole tree and across calls.
  if (auto it = node.find("components"); it != node.end() && it->is_array()) {
    nlohmann::json kept = nlohmann::json::array();
    for (auto& c : *it) {
      std::string type = c.value("type", "");
      if (ComponentRegistry::Has(type))
        kept.push_back(c);
      else
        pending.insert(type);
    }
    *it = kept;
  }
  if (auto it = node.find("children"); it != node.end() && it->is_array())
    for (auto& ch : *it) StripUnregistered(ch, pending);
}

TEST_F(ContentTest, EffectTemplatesBuildWithTheEngineReaders) {
  std::vector<std::string> problems;
  Debug::SetStderrEnabled(false);
  // From here until the sink is taken out, everything logged at Warning or above becomes a
  // problem. A template that builds but makes a reader complain therefore fails as well.
  Debug::SetCaptureSink([&](LogLevel level, std::string_view message) {
    if (level >= LogLevel::Warning) problems.emplace_back(message);
  });
  std::set<std::string> pending;
  std::vector<std::string> paths = Resources::ListFolder("Particle", kTemplateExt);
  paths.push_back("Prefab/GaugeFirePower");
  for (const auto& p : paths) {
    auto tpl = Resources::Load<NodeTemplate>(p);
    ASSERT_TRUE(tpl) << p;
    // Works on a copy, because StripUnregistered changes what it is given and the loaded template
    // must keep its full JSON. The stripped copy goes back through FromText, so the build runs on
    // a template parsed from text, with the original path alongside.
    nlohmann::json j = tpl->Json();
    StripUnregistered(j, pending);
    Node* node = Instantiate(NodeTemplate::FromText(j.dump(), p));
    if (!node) {
      problems.push_back(p + ": does not build");
      continue;
    }
    std::vector<ParticleSystem*> systems;
    node->GetComponentsInChildren(systems);
    // A system can be built and still have nothing to draw, so both its material and its texture
    // are checked on the finished nodes, children included.
    for (auto* ps : systems)
      if (!ps->material || !ps->texture) problems.push_back(p + ": a system without its picture");
  }
  Debug::SetCaptureSink(nullptr);
  Debug::SetStderrEnabled(true);
  EXPECT_TRUE(problems.empty()) << Join(problems);
  // Only the self-removal component may still be on its way from another module.
  for (const auto& type : pending) EXPECT_EQ(type, "AutoDestruct");
}

TEST_F(ContentTest, GaugePipCarriesTheGaugeTag) {
  auto tpl = Resources::Load<NodeTemplate>("Prefab/GaugeFirePower");
  ASSERT_TRUE(tpl);
  EXPECT_EQ(tpl->Json().value("tag", ""), "Gauge");
}

// ---- audio tables ----

// Clips through the game's own loader, each failure naming the path.
std::vector<std::string> ClipsThatDoNotLoad(const std::vector<std::string>& paths) {
  std::vector<std::string> bad;
  for (const auto& p : paths) {
    auto clip = Resources::Load<AudioClip>(p);
    // A clip that opens but holds no samples counts as not loaded, since it would play as silence.
    if (!clip || clip->samples() == 0) bad.push_back(p);
  }
  return bad;
}

TEST_F(ContentTest, EverySoundEffectOfBothTablesLoads) {
  std::vector<std::string> paths;
  // Walks the enum by number, so SE has to run from 0 without gaps and MAX has to stay last. Each
  // value must have a file name in SoundFile.
  for (int id = 0; id < static_cast<int>(game::SE::MAX); ++id)
    paths.push_back(std::string("Sound/") + game::SoundFile(static_cast<game::SE>(id)));
  for (const char* f :
       {"Decide", "Cancel", "Cursor", "Click", "Pause", "Tips", "Beep", "DispCapture"})
    paths.push_back(std::string("Sound/") + f);
  // Pins the size of both tables together: 8 names are written out above, so SE::MAX must be 22.
  // Adding or removing an effect means changing this number too, and the mismatch stops the test
  // before anything is loaded.
  ASSERT_EQ(paths.size(), 30u);
  auto bad = ClipsThatDoNotLoad(paths);
  EXPECT_TRUE(bad.empty()) << "effects that do not load:" << Join(bad);
}

TEST_F(ContentTest, MusicLoadsAndLoopingTracksWrapWithoutAJump) {
  for (int id = 0; id < static_cast<int>(game::BGM::MAX); ++id) {
    auto track = static_cast<game::BGM>(id);
    std::string path = std::string("Music/") + game::MusicFile(track);
    auto clip = Resources::Load<AudioClip>(path);
    ASSERT_TRUE(clip && clip->samples() > 0) << path << " does not load";
    bool loops =
        track == game::BGM::TITLE || track == game::BGM::BGM || track == game::BGM::CHECK_MATE;
    // Tracks outside these three only have to load. A new looping track must be added to the
    // condition above, or its wrap is not examined.
    if (!loops) continue;
    // At the wrap the last frame is followed by the first. A track cut without its tail
    // folded back jumps there by a third of its largest step or more; a seamless one by a
    // tenth or less.
    const auto& d = clip->data();
    // Samples are interleaved, so d[i * ch + c] is channel c of frame i: in stereo, channel 1 of
    // frame 3 is d[7]. samples() is used as the number of frames, not of single values.
    const int ch = clip->channels;
    const long frames = clip->samples();
    int biggestStep = 0;
    // The largest step between neighbouring frames, over all channels, serves as the yardstick.
    // The limit thus follows the loudness of the track, where a fixed number would be too strict
    // for a loud one and too lax for a quiet one.
    for (long i = 1; i < frames; ++i)
      for (int c = 0; c < ch; ++c)
        biggestStep = std::max(biggestStep, std::abs(d[i * ch + c] - d[(i - 1) * ch + c]));
    for (int c = 0; c < ch; ++c) {
      int wrap = std::abs(d[c] - d[(frames - 1) * ch + c]);
      // A fifth lies between the two cases described above: with a largest step of 1000 the limit
      // is 200, a seamless track stays at about 100 or less, and a cut one reaches 333 or more.
      EXPECT_LE(wrap, biggestStep / 5) << path << " clicks where it loops (channel " << c << ")";
    }
  }
}

// ---- language files ----

// A small reader of the language file format: tab-separated records, "//" comments and
// empty lines skipped, the first line of a multi-language file a header.
struct LanguageFile {
  // Maps a key to its texts without the key itself, so index 0 is the first language column.
  std::map<std::string, std::vector<std::string>> records;
  std::vector<std::string> problems;
};

// Problems are returned with whatever was read, so callers can go on. A missing file gives one
// problem and no records. For a key given twice the later line wins and the repeat is noted. The
// line "Unit", tab, "a", tab, "b" becomes records["Unit"] = {"a", "b"}, and a line with only a key
// gives an empty list, which the column check then reports.
LanguageFile ReadLanguageFile(const std::string& path, bool multi) {
  using common::LocalizeParser;
  LanguageFile out;
  auto asset = Resources::Load<TextAsset>(path);
  if (!asset) {
    out.problems.push_back(path + ": missing");
    return out;
  }
  auto lines = LocalizeParser::SplitLines(asset->text);
  for (size_t n = multi ? 1 : 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (line.empty() || line.rfind("//", 0) == 0) continue;
    auto fields = LocalizeParser::SplitFields(line, '\t');
    const std::string& key = fields[0];
    if (out.records.count(key)) out.problems.push_back(path + ": key " + key + " given twice");
    out.records[key] = std::vector<std::string>(fields.begin() + 1, fields.end());
  }
  return out;
}

// The keys that must exist whatever else the tables contain. Both the table test and the service
// test go through this list, so a key added here needs a text in the two-column and in the
// eight-column tables.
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
                                   "ToastRotateOff",
                                   // The screens' own texts.
                                   "StageLabel",
                                   "FinalStage",
                                   "Point",
                                   "Locked",
                                   "SelectStage",
                                   "ConsoleEscape",
                                   "ToastScreenshotSaved",
                                   "ToastShareCopied",
                                   "Settings",
                                   "SoundVolume",
                                   "MusicVolume",
                                   "FullScreen",
                                   "ReduceMotion",
                                   "Language",
                                   "LanguageSystem",
                                   "On",
                                   "Off"};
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
  // Indexed by column, so the order has to match the columns of the files. The two-column tables
  // use only the first two entries, Japanese and English.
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
    // The two files of a pair are merged because a key may stand in either of them, but not in
    // both; a key found twice is reported before the second file's texts replace the first's.
    std::map<std::string, std::vector<std::string>> all = a.records;
    for (const auto& [k, v] : b.records) {
      if (all.count(k))
        problems.push_back(std::string(t.second) + ": key " + k + " also in " + t.first);
      all[k] = v;
    }
    for (const auto& key : GameKeys())
      if (!all.count(key)) problems.push_back(std::string(t.second) + ": key " + key + " missing");
    // Covers every key found in the files, not just those of GameKeys. The size test comes first
    // so that a line with too few columns is reported instead of being read past its end.
    for (const auto& [key, fields] : all)
      for (size_t c = 0; c < t.columns; ++c)
        if (c >= fields.size() || fields[c].empty())
          problems.push_back(key + ": no " + names[c] + " text");
    EXPECT_TRUE(problems.empty()) << t.second << ":" << Join(problems);
  }
}

TEST_F(ContentTest, TheLocalizationServiceReadsEveryLanguageCleanly) {
  struct Case {
    // The value stored in the "Language" preference, which is not the display name used for the
    // columns: "Chinese_CN" here, "Chinese (simplified)" there.
    const char* setting;
    const char* appTitle;  // the multi-language column actually chosen
  };
  const Case cases[] = {{"Japanese", "エンバーフォール"},
                        {"English", "Emberfall"},
                        {"Spanish", "Emberfall"},
                        {"Indonesian", "Emberfall"},
                        {"Chinese_CN", "余烬坠落"},
                        {"Chinese_TW", "餘燼墜落"},
                        {"Korean", "엠버폴"},
                        {"French", "Emberfall"}};
  std::vector<std::string> problems;
  Debug::SetStderrEnabled(false);
  Debug::SetCaptureSink([&](LogLevel level, std::string_view message) {
    if (level >= LogLevel::Warning) problems.emplace_back(message);
  });
  for (const Case& c : cases) {
    // The setting is stored before the load, because the title expected next is the one for that
    // setting. The load is repeated for each case, so every language is read in the same process
    // after another one.
    Prefs::SetString("Language", c.setting);
    common::Localize::LoadLanguageFile(true);
    EXPECT_EQ(common::Localize::GetText("AppTitle"), c.appTitle) << c.setting;
    for (const auto& key : GameKeys())
      if (common::Localize::GetText(key).empty())
        problems.push_back(std::string(c.setting) + ": " + key + " is empty");
  }
  // The sink writes into `problems` by reference, so it has to be removed before that vector goes
  // out of scope, or a later warning would write into a dead object.
  Debug::SetCaptureSink(nullptr);
  Debug::SetStderrEnabled(true);
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Texts filled in by their caller must carry every placeholder the caller fills, in every
// language, or the number silently goes missing from the screen.
TEST_F(ContentTest, FilledTextsCarryTheirPlaceholdersInEveryLanguage) {
  struct Case {
    const char* file;
    const char* key;
    std::vector<std::string> placeholders;
  };
  const Case cases[] = {
      {"Localize/PrimaryMulti", "TweetGameOver", {"<%%Stage>", "<%%Score>", "<%%Url>"}},
      {"Localize/PrimaryMulti", "ConsoleEscape", {"<%%Points>", "<%%Danger>", "<%%Combo>"}},
      {"Localize/PrimaryMulti", "StageLabel", {"<%%Stage>"}},
      {"Localize/PrimaryMulti", "Point", {"<%%Score>"}},
  };
  std::vector<std::string> problems;
  for (const Case& c : cases) {
    LanguageFile f = ReadLanguageFile(c.file, true);
    if (!f.records.count(c.key)) {
      problems.push_back(std::string(c.key) + ": missing");
      continue;
    }
    // records holds only the texts, so each language column must contain each placeholder exactly
    // as spelled, with both percent signs. A text with a changed or translated placeholder is
    // printed in the failure, and an empty text fails too.
    for (const auto& text : f.records[c.key])
      for (const auto& ph : c.placeholders)
        if (text.find(ph) == std::string::npos)
          problems.push_back(std::string(c.key) + ": " + ph + " missing in: " + text);
  }
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

// The columns written in their own script (Japanese, both Chinese, Korean) can never equal
// the English text unless the text is a name: an equal one was left untranslated.
TEST_F(ContentTest, NoEnglishTextLeftInAColumnOfAnotherScript) {
  // Each language's own name stands the same in every column.
  const std::set<std::string> kNames = {"OK",
                                        "LanguageJapanese",
                                        "LanguageEnglish",
                                        "LanguageSpanish",
                                        "LanguageIndonesian",
                                        "LanguageChineseSimplified",
                                        "LanguageChineseTraditional",
                                        "LanguageKorean",
                                        "LanguageFrench"};
  // Indices into the eight text columns, with English at 1. Spanish, Indonesian and French are
  // left out because they share the Latin script, where a short text may rightly equal the English
  // one.
  const std::pair<size_t, const char*> kColumns[] = {
      {0, "Japanese"}, {4, "Chinese (simplified)"}, {5, "Chinese (traditional)"}, {6, "Korean"}};
  std::vector<std::string> problems;
  for (std::string file : {"Localize/SecondaryMulti", "Localize/PrimaryMulti"}) {
    LanguageFile f = ReadLanguageFile(file, true);
    for (const auto& [key, fields] : f.records) {
      // The highest index read below is 6, so short lines are skipped here rather than read out of
      // range; the test that every key is filled already reports them. A new key whose text is
      // rightly the same in all scripts belongs in kNames.
      if (kNames.count(key) || fields.size() < 8) continue;
      for (const auto& [c, name] : kColumns)
        if (fields[c] == fields[1]) problems.push_back(key + ": the " + name + " text is the English one");
    }
  }
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

}  // namespace
}  // namespace ember

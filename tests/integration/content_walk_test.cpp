// Every resource path and text key the templates and scenes name, found by walking their
// JSON rather than by a list kept by hand: each path loads through the loader of its
// folder, each key has a text in all eight languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/content_walk.h"
#include "tests/support/test_app.h"
#include "tests/support/source_paths.h"

namespace ember {
namespace {

bool Has(const std::vector<test::ContentName>& names, const std::string& value) {
  return std::any_of(names.begin(), names.end(), [&](const auto& n) { return n.value == value; });
}

class ContentWalk : public ::testing::Test {
 protected:
  test::TestApp app;
};

TEST_F(ContentWalk, EveryPathAndKeyOfTheTemplatesAndScenesExists) {
  test::ContentNames names = test::WalkAssets();
  // The walk reaches into the scene's canvases, the dialogs and the block templates.
  for (const char* p : {"Menu/CanvasTitle", "Texture/Menu/DialogPanel",
                        "Texture/Button/Corner/QuitOnPress", "Material/Block/Soil_01", "Map/Stage",
                        "PreFab/Scroll/Line", "Texture/Help/Danger"})
    EXPECT_TRUE(Has(names.paths, p)) << p << " not reached";
  for (const char* k : {"SelectStage", "Speedx5", "HelpDangerTitle", "Resume", "Close"})
    EXPECT_TRUE(Has(names.keys, k)) << k << " not reached";

  EXPECT_TRUE(names.problems.empty()) << "malformed names:" << test::JoinLines(names.problems);
  auto paths = test::PathProblems(names.paths);
  EXPECT_TRUE(paths.empty()) << "paths that do not load:" << test::JoinLines(paths);
  auto keys = test::KeyProblems(names.keys);
  EXPECT_TRUE(keys.empty()) << "keys without their texts:" << test::JoinLines(keys);
}

// A small menu with one missing picture, one path in a folder that does not exist and a
// misspelt key: the walk names exactly those, and neither the good names beside them nor
// the placeholder text the code overwrites.
TEST_F(ContentWalk, CatchesAMissingPictureAMalformedPathAndAMisspeltKey) {
  std::ifstream in(std::string(EMBERFALL_TEST_FIXTURES) + "/content/BrokenMenu.json");
  ASSERT_TRUE(in.good());
  std::stringstream text;
  text << in.rdbuf();
  test::ContentNames names;
  test::WalkNodeTree(nlohmann::json::parse(text.str()), "BrokenMenu", names);

  ASSERT_EQ(names.problems.size(), 1u) << test::JoinLines(names.problems);
  EXPECT_NE(names.problems[0].find("Panel/Corner MyButton.spriteOn"), std::string::npos)
      << names.problems[0];

  auto paths = test::PathProblems(names.paths);
  ASSERT_EQ(paths.size(), 1u) << test::JoinLines(paths);
  EXPECT_EQ(paths[0].rfind("Texture/Menu/NoSuchPanel: no picture, named at BrokenMenu: "
                           "BrokenMenu/Panel/Picture Image.sprite",
                           0),
            0u)
      << paths[0];
  EXPECT_TRUE(Has(names.paths, "Menu/ButtonIcon/Icon"));

  auto keys = test::KeyProblems(names.keys);
  ASSERT_EQ(keys.size(), 1u) << test::JoinLines(keys);
  EXPECT_EQ(keys[0].rfind("\"HelpBomm\": no text in any language", 0), 0u) << keys[0];
  EXPECT_FALSE(Has(names.keys, "STAGE 1"));
}

TEST(ContentNames, KeysAreIdentifiersAndPathsStartInAnAssetFolder) {
  struct Case {
    const char* text;
    bool key, path;
  };
  const Case cases[] = {{"SelectStage", true, false}, {"Speedx5", true, false},
                        {"STAGE 1", false, false},    {"0 pt", false, false},
                        {"<", false, false},          {"", false, false},
                        {"Texture/Menu/Lock", false, true}, {"Prefab/GaugeFirePower", false, true},
                        {"Texture/", false, false},   {"Textures/Menu/Lock", false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(test::LooksLikeKey(c.text), c.key) << c.text;
    EXPECT_EQ(test::IsResourcePath(c.text), c.path) << c.text;
  }
}

}  // namespace
}  // namespace ember

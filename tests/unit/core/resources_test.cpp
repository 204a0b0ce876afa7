// Resource lookup, caching and JSON templates.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/debug.h"
#include "engine/core/fields.h"
#include "engine/core/json_text.h"
#include "engine/core/node_template.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "tests/support/test_app.h"
#include "tests/support/source_paths.h"

namespace ember {
namespace {

// Has a field for each kind of value the templates below fill in: text, number, colour and node
// reference. Awake notes whether the target was already set, because a look after Instantiate
// could not tell which came first.
class Probe : public Component {
  EMBER_COMPONENT(Probe)
 public:
  std::string label;
  float speed = 1.0f;
  glm::vec4 color{1.0f};
  Handle<Node> target;
  bool awokeWithTarget = false;
  void Awake() override { awokeWithTarget = static_cast<bool>(target); }
};

// Ties the name "Probe" in a template to this class and its reader. It has to run before a
// template with a Probe is instantiated. Each field gets the ReadContext along with its key.
void RegisterProbe() {
  ComponentRegistry::Register<Probe>([](Component& c, const nlohmann::json& j, ReadContext& ctx) {
    auto& p = static_cast<Probe&>(c);
    fields::Get(j, "label", p.label, ctx);
    fields::Get(j, "speed", p.speed, ctx);
    fields::GetColor(j, "color", p.color, ctx);
    fields::GetNodeRef(j, "target", p.target, ctx);
  });
}

// Collects messages from Warning up and keeps them off stderr while it lives. Tests count `lines`,
// so one warning too many fails them as well as one too few.
class LogCapture {
 public:
  LogCapture() {
    Debug::SetStderrEnabled(false);
    Debug::SetCaptureSink([this](LogLevel level, std::string_view m) {
      // The message comes as a view, so the text is copied to be read after the call.
      if (level >= LogLevel::Warning) lines.emplace_back(m);
    });
  }
  // The sink holds a pointer to this object and must be removed before the object is gone.
  ~LogCapture() {
    Debug::SetCaptureSink(nullptr);
    Debug::SetStderrEnabled(true);
  }
  std::vector<std::string> lines;
};

test::TestApp::Config FixtureAssets() {
  test::TestApp::Config c;
  c.assetsDir = std::string(EMBERFALL_TEST_FIXTURES) + "/resources";
  return c;
}

TEST(Resources, FindsByPathWithoutExtensionOrCase) {
  test::TestApp app(FixtureAssets());
  auto a = Resources::Load<TextAsset>("Text/Hello");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->text, "hello");
  EXPECT_EQ(Resources::Load<TextAsset>("text/HELLO"), a) << "same cached object, any case";
  EXPECT_TRUE(Resources::Load<TextAsset>("Text/Hello.txt"));
}

TEST(Resources, MissingIsNoneAndLoggedOnce) {
  test::TestApp app(FixtureAssets());
  LogCapture log;
  EXPECT_FALSE(Resources::Load<TextAsset>("Text/Nope"));
  EXPECT_FALSE(Resources::Load<TextAsset>("Text/Nope"));
  // Two failed loads of one path leave one line, so the second miss stays silent.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("Text/Nope"), std::string::npos);
}

// A FIFO in place of a file once blocked start-up forever and /dev/zero filled memory:
// only regular files within the limit are read.
TEST(ReadFileTest, ReadsOnlyRegularFilesWithinTheLimit) {
  std::string dir = test::MakeTempDir("emberfall-read");
  std::string fifo = dir + "/pipe.json", big = dir + "/big.txt", small = dir + "/small.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(big) << std::string(2000, 'x');
  std::ofstream(small) << "hello";
  // The limit itself is allowed: "hello" has 5 bytes and passes with a limit of 5, while 2000
  // bytes fail with 1999. `why` needs to hold only a part of the message.
  struct Case {
    std::string file;
    size_t limit;
    bool ok;
    const char* why;
  } cases[] = {
      {small, 100, true, ""},
      {small, 5, true, ""},
      {big, 1999, false, "larger than 1999 bytes"},
      {fifo, 100, false, "not a regular file"},
      {"/dev/zero", 100, false, "not a regular file"},
      {dir, 100, false, "a folder"},
      {dir + "/none", 100, false, "No such file"},
  };
  for (const auto& c : cases) {
    std::string out, why;
    EXPECT_EQ(ReadFile(c.file, out, c.limit, &why), c.ok) << c.file;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.file << ": " << why;
    if (!c.ok) {
      // A refused read leaves no part of the file in `out`.
      EXPECT_TRUE(out.empty()) << c.file;
    }
    // The check that does not hand out the text must come to the same answer as ReadFile for the
    // same file and limit.
    EXPECT_EQ(CheckRegularFile(c.file, c.limit), c.ok) << c.file;
  }
  std::string out;
  ASSERT_TRUE(ReadFile(small, out));
  EXPECT_EQ(out, "hello");
  std::filesystem::remove_all(dir);
}

TEST(Resources, LoadAllSortsByNameAndSkipsOtherTypes) {
  test::TestApp app(FixtureAssets());
  auto all = Resources::LoadAll<TextAsset>("Folder");
  std::vector<std::string> texts;
  for (auto& t : all) texts.push_back(t->text);
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c"}));
}

// The app is a member, so it is built before SetUp runs. Probe is then registered in time for the
// test body.
class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterProbe(); }
  test::TestApp app{FixtureAssets()};
};

TEST_F(TemplateTest, BuildsTreeWithFieldsReferencesAndNestedTemplates) {
  // The target "Arm/Hand" names a node that comes later in the same text, so it can be found only
  // once the children are built.
  auto tpl = NodeTemplate::FromText(R"({
    "name": "Root", "position": [1, 2, 3], "rotation": [0, 0, 90],
    "components": [ { "type": "Probe", "label": "root", "speed": 2.5,
                      "color": "#ff000080", "target": "Arm/Hand" } ],
    "children": [
      { "name": "Arm", "active": false, "children": [ { "name": "Hand" } ] },
      { "template": "PreFab/Inner", "name": "Renamed", "position": [0, 1, 0] }
    ] })", "test/Good");
  ASSERT_TRUE(tpl);
  Node* root = Instantiate(tpl);
  ASSERT_TRUE(root);
  auto* p = root->GetComponent<Probe>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->label, "root");
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  // The last two digits of the colour are the alpha: hex 80 is 128, so 128 / 255.
  EXPECT_NEAR(p->color.a, 128.0f / 255.0f, 1e-6);
  EXPECT_TRUE(p->awokeWithTarget) << "references are resolved before Awake";
  EXPECT_EQ(p->target.Get(), root->FindChild("Arm/Hand"));
  EXPECT_FALSE(root->FindChild("Arm")->activeSelf());
  Node* inner = root->FindChild("Renamed");
  ASSERT_TRUE(inner);
  // The tag and the label are not in the text above, so they come from PreFab/Inner. The name and
  // the position are given at the place of use.
  EXPECT_EQ(inner->tag, "Falls");
  EXPECT_EQ(inner->GetComponent<Probe>()->label, "inner");
  EXPECT_FLOAT_EQ(inner->localPosition().y, 1.0f);
  Node* copy = Clone(*inner);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->name, "Renamed");
  EXPECT_EQ(copy->GetComponent<Probe>()->label, "inner");
}

TEST_F(TemplateTest, MalformedTemplatesYieldNoNodeAndNameTheField) {
  struct Case {
    const char* json;
    const char* mentions;
  } cases[] = {
      {R"({"name": "A", "components": [ {"type": "Nope"} ]})", "components[0].type"},
      {R"({"name": "A", "components": [ {"type": "Probe", "speed": "fast"} ]})", "speed"},
      {R"({"name": "A", "components": [ {"label": "x"} ]})", "components[0]"},
      {R"({"name": "A", "children": [ 5 ]})", "children[0]"},
      {R"({"name": "A", "children": [ {"template": "PreFab/Missing"} ]})", "template"},
      {R"({"name": "A", "position": [1, 2]})", "position"},
      {R"({"name": "A", "components": [ {"type": "Probe", "target": "No/Such"} ]})", "target"},
      {R"({"name": 7})", "name"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    // Counted before the attempt, so that a half-built root left in the scene would show.
    size_t roots = app.scene().Roots().size();
    // The texts are all valid JSON, so FromText accepts them. The bad field is met only by
    // Instantiate, which returns null.
    auto tpl = NodeTemplate::FromText(c.json, "test/Bad");
    ASSERT_TRUE(tpl) << c.json;
    EXPECT_EQ(Instantiate(tpl), nullptr) << c.json;
    EXPECT_EQ(app.scene().Roots().size(), roots) << c.json;
    ASSERT_EQ(log.lines.size(), 1u) << c.json;
    EXPECT_NE(log.lines[0].find("test/Bad"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(c.mentions), std::string::npos) << log.lines[0];
  }
}

// Copying or printing a parsed tree recurses per level: a template nested ten thousand
// levels deep (20 KB) once overflowed the stack when it was instantiated.
TEST_F(TemplateTest, DeepNestingIsRefusedAndInstancesShareTheParsedTree) {
  // Puts `levels` arrays inside a label. The root object, the component list and the component add
  // three levels of their own, so MAX_JSON_DEPTH - 4 arrays come to MAX_JSON_DEPTH - 1 levels in
  // all.
  auto nested = [](int levels) {
    return R"({"name": "Deep", "components": [{"type": "Probe", "label": )" +
           std::string(levels, '[') + std::string(levels, ']') + "}]}";
  };
  {
    LogCapture log;
    // The refusal comes from FromText, so there is no template that could be instantiated.
    EXPECT_FALSE(NodeTemplate::FromText(nested(10000), "test/Deep"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("nested deeper than"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("test/Deep"), std::string::npos) << log.lines[0];
  }
  EXPECT_TRUE(NodeTemplate::FromText(nested(MAX_JSON_DEPTH - 4), "test/Fits"));
  // Brackets inside strings are text, not nesting.
  EXPECT_TRUE(NodeTemplate::FromText(R"({"name": ")" + std::string(5000, '[') + R"("})", "test/Str"));

  auto tpl = NodeTemplate::FromText(R"({"name": "Shared", "children": [{"name": "C"}]})", "t/S");
  ASSERT_TRUE(tpl);
  Node* a = Instantiate(*tpl);
  Node* b = Instantiate(*tpl);
  ASSERT_TRUE(a && b);
  // Addresses are compared, not contents, since an equal copy would pass a comparison by value.
  EXPECT_EQ(a->templateSource.get(), &tpl->Json()) << "an instance shares the tree, no copy";
  EXPECT_EQ(b->templateSource.get(), &tpl->Json());
}

TEST_F(TemplateTest, InvalidJsonNamesTheLine) {
  LogCapture log;
  EXPECT_FALSE(NodeTemplate::FromText("{\n\"name\": \"A\",\n oops }", "test/Broken"));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("line 3"), std::string::npos) << log.lines[0];
}

}  // namespace
}  // namespace ember

namespace ember {
namespace {

// Asks for another scene from inside its own Update. A change made on the spot would destroy this
// component while its method is still running.
class SceneChanger : public Component {
  EMBER_COMPONENT(SceneChanger)
 public:
  void Update() override { LoadScene("Scenes/Small"); }
};

TEST(LoadSceneTest, ASceneChangeAskedDuringUpdateHappensAfterTheFrame) {
  test::TestApp app(FixtureAssets());
  app.scene().CreateNode("Old")->AddComponent<SceneChanger>();
  app.Step(1);
  EXPECT_EQ(Find("Old"), nullptr);
  EXPECT_NE(Find("Loaded"), nullptr);
  // One more frame runs in the new scene, after the old nodes are gone.
  app.Step(1);
}

}  // namespace
}  // namespace ember

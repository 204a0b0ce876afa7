// Node lookups below a node, in visiting order, and destroying by tag.
#include "common/routine/my_object.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/toggle.h"
#include "tests/support/test_app.h"

namespace common {
namespace {

using ember::Node;

// Menu
//   Panel            (tag Row)
//     Menu           a grandchild named like the start node
//     Panel_01       (tag Row)
//   Frame
//     Body
//       Panel_07     two levels down
//     Panel          a second "Panel", met later
//   Hidden           inactive
//     Panel_99
struct Tree {
  Node *menu, *panel, *innerMenu, *panel01, *frame, *body, *panel07, *panel2, *hidden, *panel99;
  explicit Tree(ember::Scene& s) {
    menu = s.CreateNode("Menu");
    panel = s.CreateNode("Panel", menu);
    innerMenu = s.CreateNode("Menu", panel);
    panel01 = s.CreateNode("Panel_01", panel);
    frame = s.CreateNode("Frame", menu);
    body = s.CreateNode("Body", frame);
    panel07 = s.CreateNode("Panel_07", body);
    panel2 = s.CreateNode("Panel", frame);
    hidden = s.CreateNode("Hidden", menu);
    panel99 = s.CreateNode("Panel_99", hidden);
    hidden->SetActive(false);
    panel->tag = "Row";
    panel01->tag = "Row";
    panel99->tag = "Row";
  }
};

TEST(MyObject, GetChildFromAllFindsTheFirstInVisitingOrder) {
  ember::test::TestApp app;
  Tree t(app.scene());
  struct Case {
    const char* name;
    Node* expected;
  } cases[] = {
      {"Menu", t.innerMenu},  // never the start node itself
      {"Panel", t.panel},     // the first of two, met before the one under Frame
      {"Panel_07", t.panel07}, {"Panel_99", t.panel99},  // inactive nodes are searched too
      {"Nothing", nullptr},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MyObject::GetChildFromAll(t.menu, c.name), c.expected) << c.name;
  // Below a component's node.
  auto* cmp = t.frame->AddComponent<ember::Toggle>();
  EXPECT_EQ(MyObject::GetChildFromAll(cmp, "Panel"), t.panel2);
  EXPECT_EQ(MyObject::GetChildFromAll(static_cast<const Node*>(nullptr), "Panel"), nullptr);
}

TEST(MyObject, ContainAndAllSearches) {
  ember::test::TestApp app;
  Tree t(app.scene());
  EXPECT_EQ(MyObject::GetChildFromAllContain(t.frame, "Panel_"), t.panel07);
  EXPECT_EQ(MyObject::GetChildFromAllContain(t.menu, "anel_"), t.panel01);
  EXPECT_EQ(MyObject::GetChildFromAllContain(t.menu, "panel_"), nullptr);  // case-sensitive

  using V = std::vector<Node*>;
  EXPECT_EQ(MyObject::GetChildsFromAll(t.menu, "Panel"), (V{t.panel, t.panel2}));
  EXPECT_EQ(MyObject::GetChildsFromAllContain(t.menu, "Panel_"),
            (V{t.panel01, t.panel07, t.panel99}));
  EXPECT_EQ(MyObject::GetChildsFromTag(t.menu, "Row"), (V{t.panel, t.panel01, t.panel99}));
  EXPECT_EQ(MyObject::GetChildsFromTag(t.panel, "Row"), (V{t.panel01}));
  EXPECT_TRUE(MyObject::GetChildsFromAll(t.panel07, "Panel").empty());
}

TEST(MyObject, DestroyAllByTagRemovesTaggedNodesAtTheEndOfTheFrame) {
  ember::test::TestApp app;
  Tree t(app.scene());
  ember::Handle<Node> panel(t.panel), panel99(t.panel99), frame(t.frame);
  MyObject::DestroyAllByTag("Row");
  app.Step();
  EXPECT_FALSE(panel);
  EXPECT_FALSE(panel99);  // inactive ones too
  EXPECT_TRUE(frame);
}

TEST(MyObject, ToggleSetSwitchesOnTheToggleOfAChild) {
  ember::test::TestApp app;
  Node* group = app.scene().CreateNode("Group");
  auto* off = app.scene().CreateNode("Off", group)->AddComponent<ember::Toggle>();
  auto* on = app.scene().CreateNode("On", group)->AddComponent<ember::Toggle>();
  app.scene().CreateNode("Plain", group);
  MyObject::ToggleSet(group, true);
  EXPECT_TRUE(on->isOn());
  EXPECT_FALSE(off->isOn());
  MyObject::ToggleSet(group, 0);
  EXPECT_TRUE(off->isOn());
  // No such child, or no toggle on it: logged, nothing happens.
  MyObject::ToggleSet(group, 5);
  MyObject::ToggleSet(group, 2);
  MyObject::ToggleSet(nullptr, 0);
}

}  // namespace
}  // namespace common

// The cursor object: pad map organization, focus hand-over and grid queries.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/ui/my_selecter.h"
#include "engine/core/node_template.h"
#include "engine/core/resources.h"
#include "tests/unit/menu/menu_fixture.h"

using namespace ember;

namespace common::test {
namespace {

using Table = MyArray::StringTable;

TEST(OrganizePadMap, DropsEmptyColumnsAndRowsAndFillsShortRows) {
  struct Case {
    const char* what;
    Table in;
    Table out;
  };
  const Case cases[] = {
      {"empty", Table(3, std::vector<std::string>(3)), Table{}},
      {"one cell far out", {{"", "", ""}, {"", "", ""}, {"", "", "A"}}, {{"A"}}},
      {"short row repeats its last button",
       {{"A", "C", ""}, {"B", "", ""}, {"", "", ""}},
       {{"A", "C"}, {"B", "C"}}},
      {"a gap row between rows", {{"A", "", "B"}, {"", "", ""}}, {{"A", "B"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(MyCanvas::OrganizePadMap(c.in), c.out) << c.what;
}

TEST(SelecterStatic, TransposesGrids) {
  EXPECT_EQ(MySelecter::ChangeArrayDimension({{"A", "B"}, {"C", "D"}, {"E", "F"}}),
            (Table{{"A", "C", "E"}, {"B", "D", "F"}}));
}

class SelecterTest : public MenuTest {
 protected:
  // A canvas with a selecter and a 3 x 2 grid of named nodes.
  MySelecter* Make(const std::string& name) {
    Node* root = app.scene().CreateNode(name);
    root->SetActive(false);
    root->AddComponent<MySelecter>();
    for (const char* n : {"A", "B", "C", "D", "E"}) app.scene().CreateNode(n, root);
    Node* cursor = app.scene().CreateNode("ImageCursor", root->FindChild("A"));
    (void)cursor;
    root->SetActive(true);
    return root->GetComponent<MySelecter>();
  }
};

TEST_F(SelecterTest, FocusGoesToOneSelecterAndBack) {
  MySelecter* menu = Make("Menu");
  MySelecter* dialog = Make("Dialog");
  menu->EnableOnlyMe();
  EXPECT_FALSE(dialog->enabled());
  menu->LastPushButton = "stale";
  EXPECT_EQ(dialog->EnableOnlyMe(), menu);
  EXPECT_FALSE(menu->enabled());
  EXPECT_EQ(menu->LastPushButton, "");  // reset when it lost the focus
  EXPECT_EQ(dialog->befSelecter.Get(), menu);
  dialog->befSelecter->EnableOnlyMe();
  EXPECT_TRUE(menu->enabled());
  EXPECT_FALSE(dialog->enabled());
}

TEST_F(SelecterTest, CursorAndGridQueries) {
  MySelecter* s = Make("Menu");
  EXPECT_EQ(s->GetSelectedObject(), nullptr);  // no map yet
  // Row 0: A B C; row 1: D E E (the organized map repeats E).
  s->SetMap(MyCanvas::OrganizePadMap({{"A", "D"}, {"B", "E"}, {"C", ""}}));
  s->SetCursor(0, 0);
  EXPECT_EQ(s->GetSelectedObject()->name, "A");
  EXPECT_EQ(s->GetRelativeObject(1, 0)->name, "B");
  EXPECT_EQ(s->GetRelativeObject(0, 1)->name, "D");
  EXPECT_EQ(s->GetRelativeObject(-1, 0)->name, "A");  // clamped at the edge
  s->loopLR = true;
  EXPECT_EQ(s->GetRelativeObject(-1, 0)->name, "C");
  s->SetCursor(1, 1);
  EXPECT_EQ(s->GetRelativeObject(1, 0)->name, "D");  // over the repeated E, round to D
  s->loopLR = false;
  EXPECT_EQ(s->GetRelativeObject(1, 0)->name, "E");  // nothing different to the right

  s->useRowHeader = true;
  s->SetCursor(0, 1);
  EXPECT_EQ(s->nowX, 1);
  EXPECT_EQ(s->nowY, 1);

  Node* mark = s->node()->FindDescendant("ImageCursor");
  EXPECT_FALSE(mark->activeSelf());  // hidden at creation
  s->Visible(0, 0, true);
  EXPECT_TRUE(mark->activeSelf());
  s->ClearAllCursorInCanvas();
  EXPECT_FALSE(mark->activeSelf());

  s->LastPushButton = "Stage:4";
  int idx = 0;
  EXPECT_EQ(s->GetLastPushButton(idx), "Stage");
  EXPECT_EQ(idx, 4);
  EXPECT_EQ(s->GetLastPushButton(idx), "");
  EXPECT_EQ(idx, -1);
}

TEST_F(MenuTest, ADialogWithASelecterStillReportsClicksAndGivesTheFocusBack) {
  Node* menuNode = app.scene().CreateNode("Menu");
  MySelecter* menu = menuNode->AddComponent<MySelecter>();
  menu->EnableOnlyMe();
  // The game's dialog with a selecter on its root.
  nlohmann::json j = Resources::Load<NodeTemplate>("Menu/MyDialog")->Json();
  j["components"].push_back({{"type", "MySelecter"}});
  Node* n = Instantiate(NodeTemplate::FromText(j.dump(), "dialog with selecter"));
  ASSERT_NE(n, nullptr);
  MyCanvas* c = n->GetComponent<MyCanvas>();
  MUI::scrDialog = c;
  MUI::IsDialog = true;
  c->Setup("", {"Yes", "No|"});
  MySelecter* sel = c->Selecter();
  ASSERT_NE(sel, nullptr);
  EXPECT_TRUE(sel->enabled());  // Setup handed it the pad map
  sel->EnableOnlyMe();
  EXPECT_FALSE(menu->enabled());
  UntilInput(c);
  Click(c, "Button_01");
  EXPECT_EQ(MUI::DialogUpdate(), "Button_01");
  EXPECT_TRUE(menu->enabled());
}

}  // namespace
}  // namespace common::test

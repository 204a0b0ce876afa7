#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/unit/ui/ui_fixture.h"

namespace ember::test {
namespace {

class LayoutTest : public UiFixture {
 protected:
  // A 400 x 100 group at the screen centre (x 440..840, y 310..410).
  template <typename Group>
  Group* MakeGroup(glm::vec2 size = {400, 100}) {
    Canvas* canvas = MakeCanvas();
    Node* n = MakeBox(canvas->node(), "Group", size);
    return n->AddComponent<Group>();
  }
  LayoutElement* AddChild(Node* group, const std::string& name, float minW, float prefW,
                          float flexW) {
    Node* c = MakeBox(group, name, {10, 10});
    auto* le = c->AddComponent<LayoutElement>();
    le->minWidth = minW;
    le->preferredWidth = prefW;
    le->flexibleWidth = flexW;
    le->preferredHeight = 30;
    return le;
  }
  Rect R(const std::string& path) {
    Draw();
    return RectTransform(scene().Find("Canvas/Group/" + path)).WorldRect();
  }
};

// Widths of three children in a 400 wide horizontal group, by their layout elements.
TEST_F(LayoutTest, HorizontalChildSizesFromLayoutElements) {
  constexpr float kShare = 340.0f / 540.0f;
  struct Case {
    const char* what;
    bool expand;
    float spacing;
    int padLeft, padRight;
    float prefB, flexB;
    float widths[3];
  };
  const Case cases[] = {
      // Preferred sizes fit; no flexibility, no expansion: each gets its preferred width.
      {"preferred", false, 0, 0, 0, 100, 0, {50, 100, 50}},
      // Force expand gives each a flexible share of the 200 left.
      {"expand", true, 0, 0, 0, 100, 0, {50 + 200 / 3.f, 100 + 200 / 3.f, 50 + 200 / 3.f}},
      // Only B is flexible: it takes the whole surplus.
      {"flexible", false, 0, 0, 0, 100, 1, {50, 300, 50}},
      // Padding and spacing come off the surplus.
      {"padded", false, 10, 20, 30, 100, 1, {50, 230, 50}},
      // Too little room: min (60 in all) plus the same share of each child's way to its
      // preferred size (540 in all): 340 / 540.
      {"squeezed", false, 0, 0, 0, 500, 0, {20 + 30 * kShare, 20 + 480 * kShare, 20 + 30 * kShare}},
  };
  for (const Case& c : cases) {
    Restart(1280, 720);
    auto* g = MakeGroup<HorizontalLayoutGroup>();
    g->childForceExpandWidth = c.expand;
    g->childForceExpandHeight = false;
    g->spacing = c.spacing;
    g->padding.left = c.padLeft;
    g->padding.right = c.padRight;
    AddChild(g->node(), "A", 20, 50, -1);
    AddChild(g->node(), "B", 20, c.prefB, c.flexB);
    AddChild(g->node(), "C", 20, 50, -1);
    const Rect a = R("A"), b = R("B"), cc = R("C");
    EXPECT_NEAR(a.width, c.widths[0], 0.01f) << c.what;
    EXPECT_NEAR(b.width, c.widths[1], 0.01f) << c.what;
    EXPECT_NEAR(cc.width, c.widths[2], 0.01f) << c.what;
    EXPECT_NEAR(a.x, 440 + c.padLeft, 0.01f) << c.what;
    EXPECT_NEAR(b.x, a.xMax() + c.spacing, 0.01f) << c.what;
    EXPECT_NEAR(cc.x, b.xMax() + c.spacing, 0.01f) << c.what;
    EXPECT_NEAR(a.height, 30, 0.01f) << c.what;
  }
}

TEST_F(LayoutTest, ChildAlignmentPlacesChildrenThatDoNotFill) {
  auto* g = MakeGroup<HorizontalLayoutGroup>();
  g->childForceExpandWidth = g->childForceExpandHeight = false;
  g->childAlignment = TextAnchor::LowerRight;
  AddChild(g->node(), "A", -1, 100, -1);
  AddChild(g->node(), "B", -1, 100, -1);
  EXPECT_NEAR(R("B").xMax(), 840, 0.01f);
  EXPECT_NEAR(R("A").x, 640, 0.01f);
  EXPECT_NEAR(R("A").y, 310, 0.01f);
  g->childAlignment = TextAnchor::MiddleCenter;
  EXPECT_NEAR(R("A").x, 540, 0.01f);
  EXPECT_NEAR(R("A").center().y, 360, 0.01f);
}

TEST_F(LayoutTest, VerticalGroupStacksTopDownAndSizesByText) {
  auto* g = MakeGroup<VerticalLayoutGroup>({300, 400});
  g->childForceExpandHeight = false;
  g->spacing = 5;
  g->padding.top = 10;
  Node* title = MakeBox(g->node(), "Title", {10, 10});
  auto* text = title->AddComponent<Text>();
  text->text = "A title";
  text->fontSize = 30;
  Node* row = MakeBox(g->node(), "Row", {10, 10});
  row->AddComponent<LayoutElement>()->preferredHeight = 60;
  Node* hidden = MakeBox(g->node(), "Hidden", {10, 10});
  hidden->SetActive(false);
  Node* ignored = MakeBox(g->node(), "Ignored", {10, 10});
  ignored->AddComponent<LayoutElement>()->ignoreLayout = true;

  const Rect t = R("Title"), r = R("Row");
  EXPECT_NEAR(t.yMax(), 560 - 10, 0.01f);
  EXPECT_NEAR(t.height, text->preferredHeight(), 0.01f);
  EXPECT_GT(t.height, 25.0f);
  EXPECT_NEAR(r.yMax(), t.y - 5, 0.01f);
  EXPECT_NEAR(r.height, 60, 0.01f);
  EXPECT_NEAR(r.width, 300, 0.01f);  // expands across
  EXPECT_NEAR(R("Ignored").height, 10, 0.01f);
  // The group reports the sum of its children for a parent layout.
  EXPECT_NEAR(LayoutUtility::GetPreferredHeight(g->node()), 10 + t.height + 5 + 60, 0.01f);
}

TEST_F(LayoutTest, NestedGroupsAndUncontrolledSizes) {
  auto* outer = MakeGroup<VerticalLayoutGroup>({400, 300});
  outer->childForceExpandHeight = false;
  Node* line = MakeBox(outer->node(), "Line", {10, 10});
  auto* inner = line->AddComponent<HorizontalLayoutGroup>();
  inner->childControlWidth = false;  // children keep their own widths
  inner->childForceExpandWidth = false;
  inner->childForceExpandHeight = false;  // else the row is flexible and fills the column
  inner->spacing = 10;
  AddChild(line, "A", -1, 80, -1)->node()->rect.sizeDelta = {70, 10};
  AddChild(line, "B", -1, 80, -1)->node()->rect.sizeDelta = {90, 10};
  EXPECT_NEAR(R("Line").height, 30, 0.01f);  // the row's preferred height
  EXPECT_NEAR(R("Line/A").width, 70, 0.01f);
  EXPECT_NEAR(R("Line/B").x, R("Line/A").xMax() + 10, 0.01f);
}

TEST_F(LayoutTest, AFitterGrowsAListWithItsItemsFromTheTop) {
  auto* g = MakeGroup<VerticalLayoutGroup>({300, 10});
  g->childForceExpandHeight = false;
  g->spacing = 10;
  RectTransform(g->node()).SetPivot({0.5f, 1});  // grows downwards
  g->node()->AddComponent<ContentSizeFitter>()->verticalFit =
      ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 3; ++i) AddChild(g->node(), "Item" + std::to_string(i), -1, 10, -1);
  const float top = R("Item0").yMax();
  EXPECT_NEAR(RectTransform(g->node()).size().y, 3 * 30 + 2 * 10, 0.01f);
  AddChild(g->node(), "Item3", -1, 10, -1);
  Draw();
  EXPECT_NEAR(RectTransform(g->node()).size().y, 4 * 30 + 3 * 10, 0.01f);
  EXPECT_NEAR(R("Item0").yMax(), top, 0.01f) << "the top stays";
  EXPECT_NEAR(R("Item3").y, top - 150, 0.01f);
}

}  // namespace
}  // namespace ember::test

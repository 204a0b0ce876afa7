// The message console and the snapping scroll view.
#include "common/ui/my_scroll.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ui/click_receiver.h"
#include "common/ui/my_scroll_rect.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "tests/unit/present/present_fixture.h"

namespace common::test {
namespace {

using namespace ember;

class MyScrollTest : public PresentTest {
 protected:
  // The node is built inactive so that its size and line template are in place before the console
  // starts; rowHeight is then taken from that template.
  MyScroll* Make(float height) {
    Node* n = app.scene().CreateNode("Console", Find("CanvasGUI"));
    n->SetActive(false);
    RectTransform rt(n);
    rt.MakeRect();
    rt.SetSizeDelta({400.0f, height});
    auto* s = n->AddComponent<MyScroll>();
    s->PfLin = Resources::Load<NodeTemplate>("PreFab/Scroll/Line");
    n->SetActive(true);
    return s;
  }
  // Height of a line above the console's bottom row, in pixels: 0 is the bottom row and 28 the one
  // above it.
  static float Y(const MyScroll::Line& l) {
    return RectTransform(l.obj.Get()).anchoredPosition().y;
  }
  static std::string TextOf(const MyScroll::Line& l) { return l.obj->GetComponent<Text>()->text; }
};

TEST_F(MyScrollTest, TwoLinesEndOnTheBottomRowsInOrder) {
  MyScroll* s = Make(400.0f);
  EXPECT_EQ(s->rowHeight, 28.0f) << "taken from the line template";
  // A line break splits the text into two console lines, each with its own slot and node.
  s->AddLine("first\nsecond");
  ASSERT_TRUE(s->line[0].obj && s->line[1].obj);
  EXPECT_EQ(s->line[0].obj->name, "Line_00");
  EXPECT_EQ(s->line[1].obj->name, "Line_01");
  EXPECT_EQ(Y(s->line[1]), -28.0f) << "enters just below the bottom edge";
  float prev = -28.0f;
  // Three seconds of frames. Each one checks both directions, so a glide that slips back or passes
  // its row fails at the frame where it happens.
  for (int k = 0; k < 180; ++k) {
    app.Step(1);
    float y = Y(s->line[1]);
    ASSERT_GE(y, prev - 1e-4f) << "glides up";
    ASSERT_LE(y, 1e-4f) << "never overshoots its row";
    prev = y;
  }
  EXPECT_NEAR(Y(s->line[1]), 0.0f, 0.01f);
  // The older line rests one row height above the newer one.
  EXPECT_NEAR(Y(s->line[0]), 28.0f, 0.01f);
  EXPECT_EQ(TextOf(s->line[0]), "first");
  EXPECT_EQ(TextOf(s->line[1]), "second");
}

TEST_F(MyScrollTest, EmptyTextOnlyScrolls) {
  MyScroll* s = Make(400.0f);
  s->AddLine("one");
  s->AddLine("");
  EXPECT_FALSE(s->line[1].obj) << "nothing added";
  // Row numbers fall as a line moves up, so the empty text still costs the first line a row.
  EXPECT_EQ(s->line[0].row, s->maxLine - 3);
  // The slot index counts added lines only; the empty text leaves it where "one" put it.
  EXPECT_EQ(s->index, 1);
}

TEST_F(MyScrollTest, EleventhLineReplacesTheOldest) {
  MyScroll* s = Make(400.0f);
  for (int i = 1; i <= 11; ++i) s->AddLine(fmt::format("line {}", i));
  app.Step(1);
  int live = 0;
  for (auto& l : s->line) live += l.obj ? 1 : 0;
  EXPECT_EQ(live, 10);
  EXPECT_EQ(s->line[0].obj->name, "Line_00");
  EXPECT_EQ(TextOf(s->line[0]), "line 11");
  EXPECT_EQ(TextOf(s->line[1]), "line 2") << "line 1 is gone";
  EXPECT_EQ(s->index, 1);
  s->Reset();
  app.Step(1);
  EXPECT_EQ(Find("CanvasGUI/Console/Line_01"), nullptr);
}

TEST_F(MyScrollTest, LinesAreSquashedAndRemovedAtTheTop) {
  // 70 / 28 = 2.5 rows, so the third row, starting at 56, is cut by the top edge and a fourth at
  // 84 lies wholly outside.
  MyScroll* s = Make(70.0f);  // two and a half rows
  s->AddLine("a\nb\nc");
  Seconds(0.2f);
  s->AddLine("d");  // "a" now heads for 84, above the console
  bool squashed = false;
  // Runs for up to four seconds and stops as soon as the slot is empty.
  for (int k = 0; k < 240 && s->line[0].obj; ++k) {
    app.Step(1);
    // The object is tested again because the step just made may have removed the line.
    if (s->line[0].obj && s->line[0].obj->localScale().y < 1.0f) squashed = true;
  }
  EXPECT_TRUE(squashed);
  EXPECT_FALSE(s->line[0].obj) << "removed once above the top";
}

TEST_F(MyScrollTest, AutomaticScrollWaitsAfterNewText) {
  MyScroll* s = Make(400.0f);
  s->autoScroll = true;
  s->AddLine("x");
  int row = s->line[0].row;
  // Just short of the 5 s total, so the row must not have changed yet.
  Seconds(4.9f);  // stopTime 3 + scrollTerm 2
  EXPECT_EQ(s->line[0].row, row);
  Seconds(0.2f);
  EXPECT_EQ(s->line[0].row, row - 1);
  // After the first scroll only the scroll term of 2 s counts; the longer wait applies after new
  // text.
  Seconds(2.0f);
  EXPECT_EQ(s->line[0].row, row - 2);
}

// Records what a scroll view reports to its canvas.
class Receiver : public Component, public ClickReceiver {
  EMBER_COMPONENT(Receiver)
 public:
  std::vector<std::string> got;
  // The odd capital is the interface's own spelling; override makes the compiler reject a name
  // that doesn't match. Messages are kept in order, so tests can check their sequence as well as
  // their number.
  void OnCLick(const std::string& mes) override { got.push_back(mes); }
};

// Fixture for horizontal paging: a 300-pixel view over a row of equally wide cells, with the
// canvas listening for reports.
class MyScrollRectTest : public PresentTest {
 protected:
  // Content is as wide as all cells together, so the scrollable distance is 300 · (cells − 1).
  // With four cells that is 900 pixels and gives four snap positions a third apart.
  MyScrollRect* Make(int cells) {
    Node* canvas = Find("CanvasGUI");
    // The receiver sits on the canvas and not on the view, so a report only arrives if it is
    // passed to the view's parent.
    receiver = canvas->AddComponent<Receiver>();
    Node* view = app.scene().CreateNode("Pages", canvas);
    RectTransform(view).MakeRect();
    RectTransform(view).SetSizeDelta({300, 300});
    Node* content = app.scene().CreateNode("Content", view);
    RectTransform ct(content);
    ct.MakeRect();
    ct.SetSizeDelta({300.0f * cells, 300});
    for (int i = 0; i < cells; ++i) {
      Node* cell = app.scene().CreateNode(fmt::format("Item_{:02d}_00", i), content);
      RectTransform(cell).MakeRect();
    }
    auto* sr = view->AddComponent<ScrollRect>();
    sr->content = content;
    sr->vertical = false;
    sr->movementType = ScrollRect::MovementType::Clamped;
    auto* m = view->AddComponent<MyScrollRect>();
    // Set before the first step, after which the snap table is expected to be ready.
    m->divideH = cells;
    app.Step(1);
    return m;
  }
  Receiver* receiver = nullptr;
};

TEST_F(MyScrollRectTest, DragAcrossCellsReportsEachSnapAndReleaseSnapsToTheNearest) {
  MyScrollRect* m = Make(4);
  ASSERT_TRUE(m->Initialized);
  EXPECT_EQ(m->snapH, (std::vector<float>{0.0f, 1.0f / 3, 2.0f / 3, 1.0f}));
  auto* sr = m->node()->GetComponent<ScrollRect>();
  EXPECT_FALSE(sr->inertia);
  // The borders between cells lie at 1/6, 1/2 and 5/6. So 0.1 stays in cell 0, 0.4 enters cell 1,
  // 0.45 stays there, 0.7 enters cell 2 and 0.9 enters cell 3: three snaps for five moves.
  for (float p : {0.1f, 0.4f, 0.45f, 0.7f, 0.9f}) {
    sr->SetHorizontalNormalizedPosition(p);
    m->OnDrag();
  }
  EXPECT_EQ(receiver->got, std::vector<std::string>(3, "ScrollSnap"));
  EXPECT_EQ(m->selectedH, 3);
  // The nearest snap to 0.6 is 2/3, so this drag goes back from cell 3 to cell 2 before the
  // release.
  sr->SetHorizontalNormalizedPosition(0.6f);
  m->OnDrag();
  m->DragEnd();
  EXPECT_EQ(receiver->got.back(), "ScrollStop");
  EXPECT_EQ(receiver->got.size(), 5u) << "one more snap, then one stop for the one direction";
  EXPECT_TRUE(m->NowScrolling());
  // The glide closes the gap exponentially: 0.6 + 0.0667 · 0.865 is about 0.658 after 2 s.
  Seconds(2.0f);
  EXPECT_NEAR(sr->horizontalNormalizedPosition(), 0.658f, 0.002f) << "1 − e⁻² of the way";
  Seconds(6.0f);
  EXPECT_FALSE(m->NowScrolling());
  // Pure decay would still be about 0.00002 away after 8 s, too much for this comparison, so the
  // glide must end by setting the target itself.
  EXPECT_FLOAT_EQ(sr->horizontalNormalizedPosition(), 2.0f / 3);
}

TEST_F(MyScrollRectTest, PointerDragIsWiredToTheSnaps) {
  MyScrollRect* m = Make(4);
  m->node()->AddComponent<Image>()->color = {1, 1, 1, 0.1f};  // takes the pointer
  auto* sr = m->node()->GetComponent<ScrollRect>();
  // Puts the content at the left end first, so the pixels dragged convert directly into a scroll
  // position.
  m->JumpH(0);
  app.Step(1);
  app.Press(790, 360);
  app.Step(1);
  // Moving left raises the scroll position. The drag passes the cell borders at 150 and 450 pixels
  // and stops before the one at 750, hence two snaps. A frame per move lets each step be handled
  // as a drag.
  for (float x = 770; x >= 190; x -= 20) {
    app.Move(x, 360);
    app.Step(1);
  }
  EXPECT_NEAR(sr->horizontalNormalizedPosition(), 2.0f / 3, 0.03f) << "600 of 900 pixels";
  EXPECT_EQ(receiver->got, std::vector<std::string>(2, "ScrollSnap")) << "cells 1 and 2";
  app.Release(190, 360);
  app.Step(1);
  EXPECT_EQ(receiver->got.back(), "ScrollStop");
  EXPECT_EQ(m->selectedH, 2);
}

TEST_F(MyScrollRectTest, SelectedCellZoomsUpAndTheOthersDown) {
  MyScrollRect* m = Make(3);
  m->JumpH(1);
  // Half a second is enough for the cells to reach their final scales.
  Seconds(0.5f);
  Node* content = m->node()->FindChild("Content");
  EXPECT_NEAR(content->FindChild("Item_01_00")->localScale().x, 1.2f, 1e-3f);
  EXPECT_NEAR(content->FindChild("Item_00_00")->localScale().x, 0.8f, 1e-3f);
  EXPECT_FLOAT_EQ(m->node()->GetComponent<ScrollRect>()->horizontalNormalizedPosition(), 0.5f);
  m->JumpH(7);  // out of range: ignored
  EXPECT_EQ(m->selectedH, 1);
}

TEST_F(MyScrollRectTest, ScrollToCoreAndViewTests) {
  // A vertical list: a 300-high view over 900 of content whose top is at the view's top.
  Node* canvas = Find("CanvasGUI");
  // Built by hand because Make only lays out horizontal pages.
  Node* view = app.scene().CreateNode("List", canvas);
  RectTransform(view).MakeRect();
  RectTransform(view).SetSizeDelta({300, 300});
  Node* content = app.scene().CreateNode("Content_List", view);
  RectTransform ct(content);
  ct.MakeRect();
  // With anchors and pivot at the top edge, an anchored y of 0 means that the content's top is at
  // the view's top; the last check relies on this.
  ct.SetAnchors({0, 1}, {1, 1});
  ct.SetPivot({0.5f, 1});
  ct.SetSizeDelta({0, 900});
  Node* item = app.scene().CreateNode("Row", content);
  RectTransform it(item);
  it.MakeRect();
  it.SetAnchors({0.5f, 1}, {0.5f, 1});
  it.SetPivot({0.5f, 0});
  it.SetSizeDelta({100, 100});
  it.SetAnchoredPosition({0, -500});  // bottom 500 below the content's top
  auto* sr = view->AddComponent<ScrollRect>();
  sr->content = content;
  sr->horizontal = false;
  sr->movementType = ScrollRect::MovementType::Clamped;
  auto* m = view->AddComponent<MyScrollRect>();
  app.Step(1);
  EXPECT_FLOAT_EQ(MyScrollRect::GetPosY(item), -500.0f);
  // (C + y + h·a − V·a) ÷ (C − V) with C 900, V 300, y −500, h 100, a 0.5 → 0.5
  m->ScrollToCore(item, 0.5f, false);
  // (900 − 500 + 100 · 0.5 − 300 · 0.5) / (900 − 300) = 300 / 600 = 0.5.
  EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 0.5f);
  app.Step(1);
  // The row covers 400 to 500 below the content's top and the view now shows 300 to 600. At the
  // top of the list the view shows 0 to 300 and the row is outside.
  EXPECT_TRUE(m->IsObjectInView(item)) << "centred in the view";
  m->JumpTop(false);
  app.Step(1);
  EXPECT_FALSE(m->IsObjectInView(item)) << "below the view at the top of the list";
  m->ScrollToCore(nullptr, 0.5f, false);  // nothing to do
  m->JumpTopNow();
  EXPECT_EQ(RectTransform(content).anchoredPosition().y, 0.0f);
}

TEST(MyScrollRectMath, FindNearestPrefersTheLowerIndexOnATie) {
  // Both ends are 0.5 away; a later position must be strictly nearer to win.
  EXPECT_EQ(MyScrollRect::FindNearest(0.5f, {0.0f, 1.0f}), 0);
  EXPECT_EQ(MyScrollRect::FindNearest(0.51f, {0.0f, 1.0f}), 1);
  // A value outside the table needs no clamping: the distances 3, 3.5 and 4 already select the
  // end.
  EXPECT_EQ(MyScrollRect::FindNearest(-3.0f, {0.0f, 0.5f, 1.0f}), 0);
}

}  // namespace
}  // namespace common::test

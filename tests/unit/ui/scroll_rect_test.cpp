/*
 * Checks scrolling by sending pointer input through the test app and stepping it frame by frame.
 * The fixture builds a masked view with taller content, and a listener records the vertical value
 * of each change in a shared list. The content offset runs from 0 with the top shown to 600 - 200
 * = 400 at the bottom, while the normalized position runs the other way, from 1 to 0. Since y
 * points up, dragging upwards raises the offset.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "tests/unit/ui/ui_fixture.h"

namespace ember::test {
namespace {

// A 300 x 200 view at the screen centre (y 260..460) over a 600 high content list.
class ScrollRectTest : public UiFixture {
 protected:
  void SetUp() override {
    // The base SetUp creates the app and scene that the rest of this method builds in.
    UiFixture::SetUp();
    Canvas* canvas = MakeCanvas();
    view = MakeBox(canvas->node(), "View", {300, 200});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    // Anchors and pivot lie on the view's top edge, so an anchored y of 0 means the top of the
    // list is shown. The zero sizeDelta in x keeps the content as wide as the view.
    content = MakeRect(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 600}, {0, 0});
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->onValueChanged.AddListener([this](glm::vec2 v) { changes.push_back(v.y); });
    app().Step();
  }
  float ContentY() { return RectTransform(content).anchoredPosition().y; }
  // Drags from (640, y0) to (640, y1) in steps, one frame each.
  void Drag(float y0, float y1, int steps, bool release = true) {
    app().Press(640, y0);
    app().Step();
    for (int i = 1; i <= steps; ++i) {
      // Each position is computed from the start, not added up, so the last move lands on y1.
      // Drag(300, 400, 4) visits 325, 350, 375 and 400.
      app().Move(640, y0 + (y1 - y0) * i / steps);
      app().Step();
    }
    // Without a release the pointer stays down, and the caller has to let go of it.
    if (release) {
      app().Release(640, y1);
      app().Step();
    }
  }

  Node* view = nullptr;
  Node* content = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<float> changes;
};

TEST_F(ScrollRectTest, NormalizedPositionMapsToTheContentOffset) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // top shown
  const struct {
    float normalized, contentY;
  } cases[] = {{0.0f, 400}, {0.5f, 200}, {1.0f, 0}, {0.25f, 300}};
  for (auto& c : cases) {
    scroll->SetVerticalNormalizedPosition(c.normalized);
    EXPECT_NEAR(ContentY(), c.contentY, 0.01f) << c.normalized;
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalized, 1e-4f);
  }
  // Content that fits the view reads 0 or 1 whatever it is set to.
  content->rect.sizeDelta.y = 100;
  EXPECT_TRUE(scroll->verticalNormalizedPosition() == 0.0f ||
              scroll->verticalNormalizedPosition() == 1.0f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentAndReportsEachStage) {
  std::vector<std::string> events;
  scroll->onBeginDrag.AddListener([&](PointerEventData&) { events.push_back("begin"); });
  scroll->onDrag.AddListener([&](PointerEventData&) { events.push_back("drag"); });
  scroll->onEndDrag.AddListener([&](PointerEventData&) { events.push_back("end"); });
  // Without inertia the content rests where the pointer leaves it, which makes the offset exact.
  scroll->inertia = false;
  Drag(300, 400, 4);
  EXPECT_NEAR(ContentY(), 100, 0.01f);
  // 100 of the 400 px range is scrolled: 1 - 100 / 400 = 0.75.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);
  // Only the first and last events are fixed; the number of drag events between them is left open.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front(), "begin");
  EXPECT_EQ(events.back(), "end");
  EXPECT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back(), 0.75f, 1e-4f);
  const size_t n = changes.size();
  app().Step(10);
  EXPECT_EQ(changes.size(), n) << "no value change while it rests";
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAfterBeingPulledPastTheEdge) {
  Drag(400, 300, 5, false);  // pull down 100 past the top
  const float pulled = ContentY();
  EXPECT_LT(pulled, 0.0f);
  EXPECT_GT(pulled, -100.0f) << "resists beyond the edge";
  app().Release(640, 300);
  app().Step();
  float last = ContentY();
  for (int i = 0; i < 60; ++i) {
    app().Step();
    // The offset climbs from a negative value towards 0, so no frame may be lower than the one
    // before, apart from rounding.
    EXPECT_GE(ContentY(), last - 1e-4f) << "returns without overshooting back";
    last = ContentY();
  }
  EXPECT_NEAR(ContentY(), 0.0f, 0.5f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 0.01f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtTheEdge) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  // The same pull as in the elastic test, but here the offset may not leave 0.
  Drag(400, 300, 5);
  EXPECT_NEAR(ContentY(), 0.0f, 0.01f);
}

TEST_F(ScrollRectTest, InertiaKeepsItGlidingAndCanBeSwitchedOff) {
  Drag(260, 360, 3);  // fast flick upwards
  const float released = ContentY();
  app().Step(10);
  EXPECT_GT(ContentY(), released + 5.0f);
  EXPECT_GT(scroll->velocity.y, 0.0f);

  // Ends the glide first, so that the second drag starts with the content at rest.
  scroll->StopMovement();
  scroll->inertia = false;
  Drag(260, 300, 3);
  const float stopped = ContentY();
  app().Step(10);
  EXPECT_FLOAT_EQ(ContentY(), stopped);
}

TEST_F(ScrollRectTest, ADragStartedOnAButtonInsideDoesNotClickIt) {
  Node* item = MakeRect(content, "Item", {0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {0, 0});
  item->AddComponent<Image>();
  int clicks = 0;
  item->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  scroll->inertia = false;
  // The item covers y 360..460 and moves up by 20 with the drag, so the pointer is still over the
  // button when released. Only the drag can keep this from being a click. The tap afterwards hits
  // the same button without moving and does count.
  Drag(420, 440, 4);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(ContentY(), 20, 0.01f);
  app().Tap(640, 420);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ember::test

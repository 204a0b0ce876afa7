/*
 * Checks how anchors, pivots, offsets, canvas scaling and node transforms combine into world
 * rects. The tests build small trees under a canvas with the UiFixture helpers, call Draw() to
 * bring the layout up to date, and read the result through a RectTransform wrapped around a node.
 * World coordinates are screen pixels with the origin at the bottom left and y pointing up, so the
 * centre of the default 1280 x 720 screen is (640, 360). Several tests also read values before
 * Draw(), which pins down the conversions that must work at once.
 */
#include <glm/gtc/epsilon.hpp>

#include "engine/ui/canvas_scaler.h"
#include "tests/unit/ui/ui_fixture.h"

namespace ember::test {
namespace {

class RectTransformTest : public UiFixture {};

// The 0.01 px tolerance absorbs float rounding; the label tells looped cases apart when one fails.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const std::string& what) {
  EXPECT_NEAR(r.x, x, 0.01f) << what;
  EXPECT_NEAR(r.y, y, 0.01f) << what;
  EXPECT_NEAR(r.width, w, 0.01f) << what;
  EXPECT_NEAR(r.height, h, 0.01f) << what;
}

TEST_F(RectTransformTest, ChildAtOriginOfFullScreenCanvasSitsAtScreenCentre) {
  Canvas* canvas = MakeCanvas();
  Node* child = MakeBox(canvas->node(), "Child", {100, 50});
  Draw();
  EXPECT_EQ(glm::vec2(child->position()), glm::vec2(640, 360));
  // Half the size comes off the centre on each axis: 640 - 50 = 590 and 360 - 25 = 335.
  ExpectRect(RectTransform(child).WorldRect(), 590, 335, 100, 50, "world rect");
}

// Screen rects of anchored children for landscape and portrait screens of two sizes.
TEST_F(RectTransformTest, AnchorsAndPivotsAtScreenSizesAndOrientations) {
  struct Case {
    // The size is written to sizeDelta, which adds to the span between the anchors. With both
    // anchors equal it is the plain size; stretched over 1280 px, -40 gives a width of 1240.
    glm::vec2 anchorMin, anchorMax, pivot, size, pos;
    // Expected screen rect as fractions of the screen plus pixels: x = fx * W + px ...
    glm::vec4 fraction, pixels;
  };
  const Case cases[] = {
      // Bottom-left corner, pivot bottom-left, inset 10.
      {{0, 0}, {0, 0}, {0, 0}, {100, 40}, {10, 10}, {0, 0, 0, 0}, {10, 10, 100, 40}},
      // Top-right corner, pivot top-right.
      {{1, 1}, {1, 1}, {1, 1}, {100, 40}, {-10, -10}, {1, 1, 0, 0}, {-110, -50, 100, 40}},
      // Stretched over the whole parent with 20 px margins.
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {0, 0, 1, 1}, {20, 20, -40, -40}},
      // Stretched along the top edge, 60 high.
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0}, {0, 1, 1, 0}, {0, -60, 0, 60}},
      // Centre anchor, pivot at the right: the rect ends at the centre plus 50.
      {{0.5f, 0.5f},
       {0.5f, 0.5f},
       {1, 0.5f},
       {200, 100},
       {50, 0},
       {0.5f, 0.5f, 0, 0},
       {-150, -50, 200, 100}},
  };
  for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(720, 1280), glm::ivec2(1920, 1080),
                            glm::ivec2(1080, 1920)}) {
    // Restart replaces the app and its scene, so node pointers from the previous screen are dead
    // and the canvas and the vector are built anew in each round.
    Restart(screen.x, screen.y);
    Canvas* canvas = MakeCanvas();
    std::vector<Node*> nodes;
    for (const Case& c : cases)
      nodes.push_back(
          MakeRect(canvas->node(), "N", c.anchorMin, c.anchorMax, c.pivot, c.size, c.pos));
    Draw();
    // The nodes all share one name, so the index is what ties a node to its case.
    for (size_t i = 0; i < nodes.size(); ++i) {
      const Case& c = cases[i];
      const glm::vec2 s(screen);
      // For the top-right case on 1280 x 720, x = 1 * 1280 - 110 = 1170 and y = 1 * 720 - 50 =
      // 670. With a width of 100 the right edge is at 1270, 10 px from the screen edge.
      ExpectRect(RectTransform(nodes[i]).WorldRect(), c.fraction.x * s.x + c.pixels.x,
                 c.fraction.y * s.y + c.pixels.y, c.fraction.z * s.x + c.pixels.z,
                 c.fraction.w * s.y + c.pixels.w,
                 "case " + std::to_string(i) + " on " + std::to_string(screen.x) + "x" +
                     std::to_string(screen.y));
    }
  }
}

TEST_F(RectTransformTest, ScalerScalesTheCanvasAndKeepsReferenceUnits) {
  // The screen is twice the reference resolution in both directions, so the scale is 2 whatever
  // the match value.
  Restart(1600, 900);
  Canvas* canvas = MakeCanvas();
  canvas->referenceResolution = {800, 450};
  canvas->match = 0.5f;
  Node* box = MakeRect(canvas->node(), "Box", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0});
  Draw();
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
  // The canvas keeps its size in reference units and the factor shows up in world space only: the
  // 100 unit box below covers 200 px.
  EXPECT_EQ(RectTransform(canvas->node()).size(), glm::vec2(800, 450));
  ExpectRect(RectTransform(box).WorldRect(), 0, 0, 200, 200, "scaled box");
  // Width/height mix: a wide screen with match 1 follows the height.
  EXPECT_FLOAT_EQ(CanvasScaler::ScaleWithScreen({800, 480}, 1.0f, 1920, 960), 2.0f);
  EXPECT_FLOAT_EQ(CanvasScaler::ScaleWithScreen({800, 480}, 0.0f, 1600, 960), 2.0f);
  // The width ratio is 2 and the height ratio 1. An even match gives their geometric mean, about
  // 1.414, and not the arithmetic mean of 1.5.
  EXPECT_NEAR(CanvasScaler::ScaleWithScreen({800, 480}, 0.5f, 1600, 480), std::sqrt(2.0f), 1e-5f);
}

TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionStayInStep) {
  Canvas* canvas = MakeCanvas();
  // Anchored to the bottom-left corner: anchoredPosition and localPosition differ.
  Node* n = MakeRect(canvas->node(), "N", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
  Draw();
  // The local position counts from the parent's centre pivot: 50 - 640 = -590 and 50 - 360 = -310.
  EXPECT_EQ(glm::vec2(n->localPosition()), glm::vec2(-590, -310));

  // Code moves it by localPosition (pixels from the parent's pivot).
  n->SetLocalPosition({0, 0, 0});
  RectTransform rt(n);
  // Read before Draw(), so the write to localPosition has to reach the anchored position at once.
  EXPECT_EQ(rt.anchoredPosition(), glm::vec2(640, 360));
  Draw();
  // Layout must not pull the node back to its old anchored position.
  EXPECT_EQ(glm::vec2(n->localPosition()), glm::vec2(0, 0));

  // ...or by anchoredPosition.
  rt.SetAnchoredPosition({100, 100});
  // Again without a Draw() in between: 100 - 640 = -540 and 100 - 360 = -260.
  EXPECT_EQ(glm::vec2(n->localPosition()), glm::vec2(-540, -260));

  // A screen resize keeps the anchored position, so the node follows its corner.
  Screen::SetSize(800, 600);
  Draw();
  EXPECT_EQ(rt.anchoredPosition(), glm::vec2(100, 100));
  // The canvas centre is now (400, 300), so the local position has to be worked out again for the
  // node to stay 100 px from the corner.
  EXPECT_EQ(glm::vec2(n->position()), glm::vec2(100, 100));
}

TEST_F(RectTransformTest, NodeFromCodeKeepsItsLocalPosition) {
  Canvas* canvas = MakeCanvas();
  Node* n = scene().CreateNode("Sign", canvas->node());
  RectTransform rt(n);
  rt.MakeRect();
  n->SetLocalPosition({120, -40, 0});
  Draw();
  // The offset is added to the screen centre: 640 + 120 = 760 and 360 - 40 = 320.
  EXPECT_EQ(glm::vec2(n->position()), glm::vec2(760, 320));
  EXPECT_EQ(rt.anchoredPosition(), glm::vec2(120, -40));
}

TEST_F(RectTransformTest, SizeOffsetsAndEdges) {
  Canvas* canvas = MakeCanvas();
  Node* parent = MakeBox(canvas->node(), "Parent", {400, 200});
  // Stretched anchors with a zero sizeDelta make the child fill its 400 x 200 parent, so the
  // offsets below are plain insets.
  Node* n = MakeRect(parent, "N", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  RectTransform rt(n);
  rt.SetOffsetMin({10, 20});
  rt.SetOffsetMax({-30, -40});
  // The width is 400 - 10 - 30 = 360 and the height 200 - 20 - 40 = 140. rect() is relative to the
  // pivot, here the middle, hence -180 and -70.
  ExpectRect(rt.rect(), -180, -70, 360, 140, "inset rect");
  EXPECT_EQ(rt.offsetMin(), glm::vec2(10, 20));
  EXPECT_EQ(rt.offsetMax(), glm::vec2(-30, -40));

  rt.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
  EXPECT_FLOAT_EQ(rt.rect().width, 100);
  // The anchors stay stretched over 400, so a width of 100 is stored as 100 - 400 = -300.
  EXPECT_FLOAT_EQ(rt.sizeDelta().x, -300);

  rt.SetInsetAndSizeFromParentEdge(RectEdge::Top, 5, 50);
  Draw();
  Rect parentWorld = RectTransform(parent).WorldRect();
  Rect world = rt.WorldRect();
  EXPECT_FLOAT_EQ(world.yMax(), parentWorld.yMax() - 5);
  EXPECT_FLOAT_EQ(world.height, 50);

  glm::vec3 corners[4];
  rt.GetWorldCorners(corners);
  EXPECT_EQ(glm::vec2(corners[0]), glm::vec2(world.x, world.y));            // bottom left
  EXPECT_EQ(glm::vec2(corners[2]), glm::vec2(world.xMax(), world.yMax()));  // top right
}

// The box spans x 540..740 and y 350..370, so (730, 360) lies 10 px inside its right end. A
// quarter turn makes it span x 630..650 and y 260..460, and halving the scale shortens that to y
// 310..410. No Draw() runs between the changes, so the hit test has to use the current transform.
TEST_F(RectTransformTest, RotatedAndScaledRectsHitInTheirOwnPlane) {
  Canvas* canvas = MakeCanvas();
  Node* n = MakeBox(canvas->node(), "N", {200, 20});
  Draw();
  EXPECT_TRUE(RectTransform(n).ContainsScreenPoint({730, 360}));
  n->SetLocalEulerAngles({0, 0, 90});
  EXPECT_FALSE(RectTransform(n).ContainsScreenPoint({730, 360}));
  EXPECT_TRUE(RectTransform(n).ContainsScreenPoint({640, 450}));
  n->SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_FALSE(RectTransform(n).ContainsScreenPoint({640, 450}));
  EXPECT_TRUE(RectTransform(n).ContainsScreenPoint({640, 400}));
}

}  // namespace
}  // namespace ember::test

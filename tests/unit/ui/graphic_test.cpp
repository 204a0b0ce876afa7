/*
 * Builds small UI trees, has the fixture draw them and checks the vertices, colours, texture
 * coordinates and commands that come out. A plain image yields four vertices, starting at the
 * bottom left with the top right at index 2, so an index into the list tells both which graphic is
 * meant and which corner. Lists are in drawing order, back to front. After changing how something
 * looks, the drawing tests call Draw again and check the new result. The toggle test instead reads
 * the component's state after taps.
 */
#include "engine/ui/base_mesh_effect.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/shadow.h"
#include "engine/ui/toggle.h"
#include "tests/unit/ui/ui_fixture.h"

namespace ember::test {
namespace {

class GraphicTest : public UiFixture {
 protected:
  Image* MakeImage(Node* parent, const std::string& name, glm::vec2 size = {100, 100},
                   glm::vec2 pos = {0, 0}) {
    return MakeBox(parent, name, size, pos)->AddComponent<Image>();
  }
};

// A vertical two-colour gradient, as the presentation layer writes them.
class TestGradient : public BaseMeshEffect {
  EMBER_COMPONENT(TestGradient)
 public:
  Color32 top{255, 255, 255, 255}, bottom{0, 0, 0, 255};
  // Counts the runs, so a test can tell that each Draw rebuilds the mesh and calls the modifier
  // once.
  int calls = 0;
  // Finds the lowest and highest vertex first, then blends each colour by relative height. For y
  // from 310 to 410, a vertex at 360 has t = 0.5, and a channel running from 0 to 255 becomes 127,
  // since the cast drops the fraction. The early return is needed because v[0] is read next.
  void ModifyMesh(VertexHelper& vh) override {
    ++calls;
    auto& v = vh.vertices();
    if (v.empty()) return;
    float lo = v[0].position.y, hi = lo;
    for (auto& x : v) lo = std::min(lo, x.position.y), hi = std::max(hi, x.position.y);
    for (auto& x : v) {
      // A mesh with no height would divide by zero here; it takes the bottom colour instead.
      const float t = hi > lo ? (x.position.y - lo) / (hi - lo) : 0.0f;
      for (int c = 0; c < 4; ++c)
        x.color[c] = static_cast<uint8_t>(bottom[c] + (top[c] - bottom[c]) * t);
    }
  }
};

// The image's own alpha is multiplied by that of each group above it: 0.8 * 0.5 * 0.5 = 0.2. When
// the inner group ignores its parents the outer factor drops out, leaving 0.8 * 0.5 = 0.4. AlphaOf
// returns the groups' share alone, hence the division by 0.8.
TEST_F(GraphicTest, AlphaMultipliesThroughNestedGroups) {
  Canvas* canvas = MakeCanvas();
  Node* outer = MakeBox(canvas->node(), "Outer", {400, 400});
  Node* inner = MakeBox(outer, "Inner", {200, 200});
  Image* img = MakeImage(inner, "Img");
  img->color = {1, 1, 1, 0.8f};
  auto* g1 = outer->AddComponent<CanvasGroup>();
  auto* g2 = inner->AddComponent<CanvasGroup>();
  const struct {
    float a1, a2;
    bool ignoreParents;
    float expected;
  } cases[] = {{1, 1, false, 0.8f},
               {0.5f, 1, false, 0.4f},
               {0.5f, 0.5f, false, 0.2f},
               {0.5f, 0.5f, true, 0.4f}};
  for (auto& c : cases) {
    g1->alpha = c.a1;
    g2->alpha = c.a2;
    g2->ignoreParentGroups = c.ignoreParents;
    const DrawList& list = Draw();
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_NEAR(list.vertices[0].color.a, c.expected, 0.01f) << c.a1 << " " << c.a2;
    EXPECT_NEAR(CanvasGroup::AlphaOf(img->node()), c.expected / 0.8f, 1e-5f);
  }
  // The last case left this flag on, which would keep the outer group's zero from reaching the
  // image.
  g2->ignoreParentGroups = false;
  g1->alpha = 0.0f;
  EXPECT_TRUE(Draw().vertices.empty()) << "fully transparent subtrees are skipped";
  g1->alpha = 1.0f;
  g1->SetEnabled(false);
  EXPECT_NEAR(Draw().vertices[0].color.a, 0.4f, 0.01f) << "a disabled group counts for nothing";
}

// Front is created first but has the higher order, so Back's blue quad takes vertices 0 to 3 and
// Front's red one 4 to 7.
TEST_F(GraphicTest, CanvasesDrawInSortOrderAndInactiveOrDisabledGraphicsAreSkipped) {
  Canvas* front = MakeCanvas("Front", 2);
  Canvas* back = MakeCanvas("Back", 1);
  MakeImage(front->node(), "F")->color = {1, 0, 0, 1};
  Image* b = MakeImage(back->node(), "B");
  b->color = {0, 0, 1, 1};
  const DrawList& list = Draw();
  ASSERT_EQ(list.vertices.size(), 8u);
  EXPECT_EQ(list.vertices[0].color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(list.vertices[4].color, glm::vec4(1, 0, 0, 1));
  b->SetEnabled(false);
  EXPECT_EQ(Draw().vertices.size(), 4u);
  front->node()->SetActive(false);
  EXPECT_EQ(Draw().vertices.size(), 0u);
}

// The gauge is 200 wide and spans x 540 to 740. A quarter fill leaves a quad 50 wide whose u
// coordinate also ends at 0.25, so the picture is cut off rather than squeezed. Filling from the
// right keeps the edge at 740 fixed.
TEST_F(GraphicTest, FilledImagesShowTheirFraction) {
  Canvas* canvas = MakeCanvas();
  Image* img = MakeImage(canvas->node(), "Gauge", {200, 100});
  auto tex = std::make_shared<Texture2D>(4, 4, Color32{255, 255, 255, 255});
  img->sprite = Sprite::Create(tex);
  img->type = Image::Type::Filled;
  img->fillAmount = 0.25f;
  const DrawList& h = Draw();
  ASSERT_EQ(h.vertices.size(), 4u);
  EXPECT_FLOAT_EQ(h.vertices[1].position.x - h.vertices[0].position.x, 50.0f);
  EXPECT_FLOAT_EQ(h.vertices[1].uv.x, 0.25f);
  EXPECT_EQ(h.commands.at(0).texture, tex);

  img->fillOrigin = Image::ORIGIN_RIGHT;
  EXPECT_FLOAT_EQ(Draw().vertices[1].position.x, 740.0f);  // ends at the right edge

  img->fillMethod = Image::FillMethod::Vertical;
  img->fillOrigin = Image::ORIGIN_BOTTOM;
  img->fillAmount = 0.5f;
  const DrawList& v = Draw();
  EXPECT_FLOAT_EQ(v.vertices[2].position.y - v.vertices[1].position.y, 50.0f);

  img->fillMethod = Image::FillMethod::Radial360;
  // The area check needs a square: there each 45 degree wedge is a triangle of 50 * 50 / 2 = 1250,
  // an eighth of 10000. The fractions tested are multiples of an eighth, because area is not
  // proportional to the angle in between.
  RectTransform(img->node()).SetSizeDelta({100, 100});
  for (float fill : {0.125f, 0.25f, 0.5f, 0.75f}) {
    img->fillAmount = fill;
    // On a square each eighth of a turn sweeps an eighth of it.
    const DrawList& r = Draw();
    float area = 0.0f;
    for (size_t q = 0; q + 3 < r.vertices.size(); q += 4) {
      const glm::vec2 a = r.vertices[q].position, b = r.vertices[q + 1].position,
                      c = r.vertices[q + 2].position;
      // Half the cross product is the area of the triangle formed by the first three vertices. The
      // fourth is left out, so the sum relies on it adding no area of its own.
      area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    EXPECT_NEAR(area, 100 * 100 * fill, 1.0f) << fill;
  }
  img->fillAmount = 0.0f;
  EXPECT_TRUE(Draw().vertices.empty());
}

TEST_F(GraphicTest, ShadowAndOutlineDrawCopiesBehindTheGraphic) {
  Canvas* canvas = MakeCanvas();
  Image* img = MakeImage(canvas->node(), "Img");
  img->color = {1, 1, 1, 0.5f};
  auto* shadow = img->node()->AddComponent<Shadow>();
  shadow->effectColor = {0, 0, 0, 1};
  shadow->effectDistance = {4, -4};
  const DrawList& s = Draw();
  ASSERT_EQ(s.vertices.size(), 8u);
  // The shadow's copy comes first in the list, which puts it behind; the graphic itself starts at
  // vertex 4.
  EXPECT_EQ(s.vertices[0].position - s.vertices[4].position, glm::vec2(4, -4));
  EXPECT_NEAR(s.vertices[0].color.a, 0.5f, 0.01f);  // times the graphic's alpha
  EXPECT_EQ(glm::vec3(s.vertices[0].color), glm::vec3(0));
  EXPECT_NEAR(s.vertices[4].color.a, 0.5f, 0.01f);

  shadow->SetEnabled(false);
  img->node()->AddComponent<Outline>()->effectDistance = {2, 2};
  const DrawList& o = Draw();
  // Four copies and the graphic make 5 * 4 = 20 vertices, with the graphic last, from index 16.
  // The shadow is disabled beforehand, as its copy would add to the count.
  ASSERT_EQ(o.vertices.size(), 20u);
  std::vector<glm::vec2> offsets;
  for (int q = 0; q < 4; ++q)
    offsets.push_back(o.vertices[q * 4].position - o.vertices[16].position);
  EXPECT_EQ(offsets, (std::vector<glm::vec2>{{2, 2}, {2, -2}, {-2, 2}, {-2, -2}}));
}

TEST_F(GraphicTest, MeshModifiersReceiveTheVerticesAfterTheGraphicsOwnAndBeforeEffects) {
  Canvas* canvas = MakeCanvas();
  Image* img = MakeImage(canvas->node(), "Img");
  auto* gradient = img->node()->AddComponent<TestGradient>();
  gradient->top = {255, 0, 0, 255};
  gradient->bottom = {0, 0, 255, 255};
  const DrawList& list = Draw();
  EXPECT_EQ(gradient->calls, 1);
  ASSERT_EQ(list.vertices.size(), 4u);
  EXPECT_EQ(list.vertices[0].color, glm::vec4(0, 0, 1, 1));  // bottom left
  EXPECT_EQ(list.vertices[2].color, glm::vec4(1, 0, 0, 1));  // top right
  // The next frame rebuilds the mesh and runs the modifier again with a new colour.
  gradient->top = {0, 255, 0, 255};
  EXPECT_EQ(Draw().vertices[2].color, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(gradient->calls, 2);
}

TEST_F(GraphicTest, MasksClipTheirDescendants) {
  Canvas* canvas = MakeCanvas();
  Node* view = MakeBox(canvas->node(), "View", {100, 100});
  view->AddComponent<RectMask2D>();
  MakeImage(view, "Inside", {300, 50});
  MakeImage(canvas->node(), "Outside");
  const DrawList& list = Draw();
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_TRUE(list.commands[0].clip);
  // The rectangle is x, y, width, height: a 100 by 100 box around (640, 360) starts at (590, 310).
  // Inside is wider than the mask and is clipped by its command, while Outside, not being below
  // the mask, needs a command without clipping.
  EXPECT_EQ(list.commands[0].clipRect, glm::vec4(590, 310, 100, 100));
  EXPECT_FALSE(list.commands[1].clip);
}

// The uv rectangle holds a start and a size, so u runs from 0.25 to 0.25 + 0.25 = 0.5. The native
// size counts only the part shown: 8 * 0.25 = 2 by 8 * 1 = 8.
TEST_F(GraphicTest, RawImageUsesItsUvRect) {
  Canvas* canvas = MakeCanvas();
  auto* raw = MakeBox(canvas->node(), "Raw", {64, 64})->AddComponent<RawImage>();
  raw->texture = std::make_shared<Texture2D>(8, 8);
  raw->uvRect = {0.25f, 0, 0.25f, 1};
  const DrawList& list = Draw();
  ASSERT_EQ(list.vertices.size(), 4u);
  EXPECT_EQ(list.vertices[0].uv, glm::vec2(0.25f, 0));
  EXPECT_EQ(list.vertices[2].uv, glm::vec2(0.5f, 1));
  raw->SetNativeSize();
  EXPECT_EQ(RectTransform(raw->node()).size(), glm::vec2(2, 8));
}

TEST_F(GraphicTest, ToggleFlipsOnClickAndShowsItsGraphic) {
  Canvas* canvas = MakeCanvas();
  Node* n = MakeBox(canvas->node(), "Toggle", {100, 100});
  n->AddComponent<Image>();
  Image* check = MakeImage(n, "Check", {50, 50});
  check->raycastTarget = false;
  auto* toggle = n->AddComponent<Toggle>();
  toggle->graphic = check;
  // Without a transition the check mark's alpha jumps between 0 and 1, so it can be compared
  // exactly right after a tap.
  toggle->toggleTransition = Toggle::ToggleTransition::None;
  std::vector<bool> values;
  toggle->onValueChanged.AddListener([&](bool v) { values.push_back(v); });
  app().Step();
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(check->tint().a, 0.0f);
  app().Tap(640, 360);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(check->tint().a, 1.0f);
  app().Tap(640, 360);
  EXPECT_EQ(values, (std::vector<bool>{true, false}));
  // This turns the toggle on without calling the listener. The SetIsOn that follows finds the
  // value already set and stays silent too, so the count remains 2.
  toggle->SetIsOnWithoutNotify(true);
  toggle->SetIsOn(true);  // no change, no call
  EXPECT_EQ(values.size(), 2u);
  toggle->SetInteractable(false);
  app().Tap(640, 360);
  EXPECT_TRUE(toggle->isOn());
}

}  // namespace
}  // namespace ember::test

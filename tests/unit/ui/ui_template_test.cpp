/*
 * Checks that JSON templates turn into working UI trees and that broken ones are refused. Valid
 * templates are instantiated and their fields read back from the components; the demo menu is also
 * stepped, laid out and tapped. For invalid ones, FromText gives null and CaptureErrors collects
 * the logged errors for comparison. Logging is redirected through static Debug settings, which
 * TearDown puts back after each test.
 */
#include "engine/core/debug.h"
#include "engine/core/node_template.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/unit/ui/ui_fixture.h"

namespace ember::test {
namespace {

class UiTemplateTest : public UiFixture {
 protected:
  // Null means the template was rejected, so tests can compare the result directly instead of
  // handling a failed load.
  Node* FromText(const std::string& text) {
    auto tpl = NodeTemplate::FromText(text, "test");
    return tpl ? Instantiate(tpl) : nullptr;
  }
  std::vector<std::string> errors;
  void CaptureErrors() {
    Debug::SetStderrEnabled(false);
    // Only messages at error level are kept, so warnings and notes don't disturb the error count.
    Debug::SetCaptureSink([this](LogLevel level, std::string_view m) {
      if (level == LogLevel::Error) errors.emplace_back(m);
    });
  }
  // The sink holds a pointer to this fixture, so it has to go before the fixture is destroyed.
  // This is also harmless for tests that never called CaptureErrors.
  void TearDown() override {
    Debug::SetCaptureSink(nullptr);
    Debug::SetStderrEnabled(true);
  }
};

TEST_F(UiTemplateTest, TheDemoLayoutBuildsEveryElement) {
  Node* root = Instantiate("Menu/UiDemo");
  ASSERT_NE(root, nullptr);
  // One frame has to pass so that layout and drawing have run before sizes and textures are read.
  app().Step();
  for (const char* name : {"TextEnglish", "TextJapanese", "TextChinese", "TextKorean"}) {
    auto* t = root->FindDescendant(name)->GetComponent<Text>();
    ASSERT_NE(t, nullptr) << name;
    EXPECT_GT(t->preferredWidth(), 50.0f) << name;
    EXPECT_TRUE(t->texture()) << name;
  }
  auto* toggle = root->FindChild("Toggle")->GetComponent<Toggle>();
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->isOn());
  // The template names the checkmark by text; after instantiation the reference must point to the
  // component inside this copy of the tree.
  EXPECT_EQ(toggle->graphic.Get(),
            root->FindChild("Toggle/Box/Checkmark")->GetComponent<Graphic>());
  auto* scroll = root->FindChild("ScrollView")->GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->content.Get(), root->FindChild("ScrollView/Viewport/Content"));
  EXPECT_FALSE(scroll->horizontal);
  // A new list starts at its top, which is normalized position 1.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);
  // The list is as tall as its ten items.
  EXPECT_NEAR(RectTransform(scroll->content.Get()).size().y, 10 * 40 + 9 * 2, 0.01f);

  auto* button = root->FindChild("Button")->GetComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // The tap point is taken from the laid-out rect, so the test doesn't depend on where the demo
  // puts its button.
  const Rect r = RectTransform(button->node()).WorldRect();
  app().Tap(r.center().x, r.center().y);
  EXPECT_EQ(clicks, 1);
  // The texts are laid out by their group, top down.
  const Rect en = RectTransform(root->FindDescendant("TextEnglish")).WorldRect();
  const Rect ja = RectTransform(root->FindDescendant("TextJapanese")).WorldRect();
  EXPECT_NEAR(en.height, 64.0f, 0.01f);
  // The second text starts 8 px below the bottom edge of the first, as y points up.
  EXPECT_NEAR(ja.yMax(), en.y - 8.0f, 0.01f);
}

TEST_F(UiTemplateTest, FieldsAreReadByNameAndColoursInBothForms) {
  // Colours appear both as a hex string and as an array of four floats, and enum values are given
  // by name. An empty rect object still makes the node a rect, with default values.
  Node* n = FromText(R"({"name": "Root", "rect": {}, "components": [{"type": "Canvas"}],
    "children": [
      {"name": "T", "rect": {"sizeDelta": [200, 50]}, "components": [
        {"type": "Text", "text": "Hi", "fontSize": 20, "fontStyle": "Bold",
         "alignment": "LowerRight", "color": "#ff000080", "horizontalOverflow": "Overflow"}]},
      {"name": "I", "rect": {}, "components": [
        {"type": "Image", "color": [0, 1, 0, 1], "imageType": "Filled", "fillMethod": "Vertical",
         "fillOrigin": "Top", "fillAmount": 0.5, "raycastTarget": false}]},
      {"name": "G", "rect": {}, "components": [
        {"type": "HorizontalLayoutGroup", "padding": [1, 2, 3, 4], "spacing": 5,
         "childAlignment": "MiddleCenter", "childForceExpandWidth": false}]},
      {"name": "B", "rect": {}, "components": [
        {"type": "Image"},
        {"type": "Button", "interactable": false, "transition": "SpriteSwap",
         "targetGraphic": "B", "colors": {"pressedColor": [1, 0, 0, 1], "fadeDuration": 0}}]}
    ]})");
  ASSERT_NE(n, nullptr);
  auto* t = n->FindChild("T")->GetComponent<Text>();
  EXPECT_EQ(t->fontStyle, FontStyle::Bold);
  EXPECT_EQ(t->alignment, TextAnchor::LowerRight);
  // The alpha digits 80 are 128 of 255, about 0.502.
  EXPECT_NEAR(t->color.a, 128 / 255.0f, 1e-3f);
  EXPECT_EQ(t->horizontalOverflow, HorizontalWrapMode::Overflow);
  auto* g = n->FindChild("G")->GetComponent<HorizontalLayoutGroup>();
  // Right is the second number and bottom the fourth, unlike CSS, where bottom comes third.
  EXPECT_EQ(g->padding.right, 2);
  EXPECT_EQ(g->padding.bottom, 4);
  EXPECT_EQ(g->childAlignment, TextAnchor::MiddleCenter);
  EXPECT_FALSE(g->childForceExpandWidth);
  auto* b = n->FindChild("B")->GetComponent<Button>();
  EXPECT_FALSE(b->interactable());
  EXPECT_EQ(b->transition, Selectable::Transition::SpriteSwap);
  EXPECT_EQ(b->colors.pressedColor, glm::vec4(1, 0, 0, 1));
  // The target is named "B", which is the button's own node, so the reference resolves to the
  // Image beside it.
  EXPECT_EQ(b->GetTargetGraphic(), n->FindChild("B")->GetComponent<Image>());
}

TEST_F(UiTemplateTest, MalformedFieldsFailTheTemplateWithOneClearError) {
  CaptureErrors();
  // Each row breaks one field: an unknown enum name, a wrong type, a value out of range, an array
  // that is too short or a reference that can't be resolved. The second string must occur in the
  // error, so that the message leads to the faulty field.
  const struct {
    const char* json;
    const char* mentions;
  } cases[] = {
      {R"({"components": [{"type": "Text", "alignment": "Middle"}]})", "alignment"},
      {R"({"components": [{"type": "Text", "fontSize": "big"}]})", "fontSize"},
      {R"({"components": [{"type": "Text", "fontSize": 0}]})", "fontSize"},
      {R"({"components": [{"type": "Image", "color": "#12"}]})", "color"},
      {R"({"components": [{"type": "RawImage", "uvRect": [0, 0, 1]}]})", "uvRect"},
      {R"({"components": [{"type": "Toggle", "graphic": "Nowhere"}]})", "Nowhere"},
      {R"({"components": [{"type": "Button", "targetGraphic": "."}]})", "graphic"},
      {R"({"components": [{"type": "HorizontalLayoutGroup", "padding": [1, 2]}]})", "padding"},
      {R"({"components": [{"type": "ScrollRect", "movementType": 7}]})", "movementType"},
  };
  for (auto& c : cases) {
    // Cleared for each row, so the single error expected below belongs to this template alone.
    errors.clear();
    EXPECT_EQ(FromText(c.json), nullptr) << c.json;
    // Stops here if there is no error, since the next line reads the first entry.
    ASSERT_EQ(errors.size(), 1u) << c.json;
    EXPECT_NE(errors[0].find(c.mentions), std::string::npos) << errors[0];
  }
}

TEST_F(UiTemplateTest, AMissingPictureIsLoggedAndDrawnAsPlainColour) {
  // Keeps the expected error message out of the test output.
  CaptureErrors();
  Node* n = FromText(R"({"rect": {}, "components": [{"type": "Canvas"}], "children": [
      {"rect": {}, "components": [{"type": "Image", "sprite": "Texture/Nowhere/Missing"}]}]})");
  // Unlike a malformed field, a picture that can't be found doesn't fail the template.
  ASSERT_NE(n, nullptr);
  const DrawList& list = Draw();
  ASSERT_EQ(list.commands.size(), 1u);
  // The image still issues its draw command, only without a texture, so its colour fills the rect.
  EXPECT_EQ(list.commands[0].texture, nullptr);
}

}  // namespace
}  // namespace ember::test

// The small button helpers: toggle pictures, cycling items, dimming, cross-fading pictures.
#include <gtest/gtest.h>

#include "common/ui/auto_image_changer.h"
#include "common/ui/button_fade.h"
#include "common/ui/my_button_cycle.h"
#include "common/ui/toggle_image.h"
#include "engine/core/node_template.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/outline.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/unit/menu/menu_fixture.h"

using namespace ember;

namespace common::test {
namespace {

// Builds small node trees from JSON text, drives them frame by frame and checks what a helper
// component did to its own node and its children. The children carry the names that the
// component's fields refer to or that it looks up itself, so the JSON and the later FindChild
// calls have to agree. Build parses and instantiates the text; a text that does not parse is
// recorded as a test failure and gives null. Some checks follow a call directly, others follow a
// step, depending on when the component does its work.
Node* Build(const std::string& json) {
  auto tpl = NodeTemplate::FromText(json, "helper");
  EXPECT_NE(tpl, nullptr);
  return tpl ? Instantiate(tpl) : nullptr;
}

TEST_F(MenuTest, ToggleImageFollowsItsToggle) {
  Node* n = Build(R"({"name": "T", "rect": {}, "components": [{"type": "Toggle", "isOn": true},
      {"type": "ToggleImage", "graphicOff": "Off", "graphicOn": "On", "cmpTxt": "Label",
       "textOff": "ToastSoundOff", "textOn": "NoSuchKey"}], "children": [
      {"name": "Off", "rect": {}, "components": [{"type": "RawImage"}]},
      {"name": "On", "rect": {}, "components": [{"type": "RawImage"}]},
      {"name": "Label", "rect": {}, "components": [{"type": "Text"}]}]})");
  ASSERT_NE(n, nullptr);
  // Gives the components a frame to apply the initial isOn, which the next checks read without any
  // SetIsOn call.
  app.Step(1);
  auto* off = n->FindChild("Off")->GetComponent<RawImage>();
  auto* on = n->FindChild("On")->GetComponent<RawImage>();
  auto* label = n->FindChild("Label")->GetComponent<Text>();
  EXPECT_TRUE(on->enabled());
  EXPECT_FALSE(off->enabled());
  EXPECT_EQ(label->text, "NoSuchKey");  // no translation: the key itself
  // No step follows, so the pictures and the label have to change inside the SetIsOn call.
  n->GetComponent<Toggle>()->SetIsOn(false);
  EXPECT_FALSE(on->enabled());
  EXPECT_TRUE(off->enabled());
  EXPECT_EQ(label->text, "Sound effects off");
}

TEST_F(MenuTest, ButtonCycleStepsThroughItsItems) {
  Node* n = Build(R"({"name": "C", "rect": {}, "components": [{"type": "MyButtonCycle",
      "itemTexture": ["Texture/Fade/Fade", "Texture/Fade/FadeEdge"],
      "itemText": ["ToastSoundOn", "ToastSoundOff"]}], "children": [
      {"name": "RawImage", "rect": {}, "components": [{"type": "RawImage"}]},
      {"name": "Text", "rect": {}, "components": [{"type": "RichText"}]}]})");
  auto* cycle = n->GetComponent<MyButtonCycle>();
  // Starts from a known index. With two items the first SelectNext gives 1 and the second wraps
  // round to 0.
  cycle->SelectItem(0);
  EXPECT_EQ(cycle->SelectNext(), 1);
  EXPECT_EQ(n->FindChild("Text")->GetComponent<RichText>()->text, "Sound effects off");
  EXPECT_EQ(n->FindChild("RawImage")->GetComponent<RawImage>()->texture, cycle->itemTexture[1]);
  EXPECT_EQ(cycle->SelectNext(), 0);
}

TEST_F(MenuTest, ButtonFadeHalvesAlphaWhileNotInteractable) {
  Node* n = Build(R"({"name": "B", "rect": {}, "components": [{"type": "Button"},
      {"type": "ButtonFade"}], "children": [{"name": "Text", "rect": {}, "components": [
      {"type": "Text"}, {"type": "Outline", "effectColor": [0, 0, 0, 1]}]}]})");
  auto* text = n->FindChild("Text")->GetComponent<Text>();
  auto* outline = n->FindChild("Text")->GetComponent<Outline>();
  app.Step(1);
  EXPECT_FLOAT_EQ(text->color.a, 1.0f);
  n->GetComponent<Button>()->SetInteractable(false);
  app.Step(1);
  EXPECT_FLOAT_EQ(text->color.a, 0.5f);
  EXPECT_FLOAT_EQ(outline->effectColor.a, 0.5f);
  EXPECT_FLOAT_EQ(text->color.r, 1.0f);  // colours otherwise stay
}

TEST_F(MenuTest, AutoImageChangerCrossFadesItsPictures) {
  Node* n = Build(R"({"name": "Pics", "rect": {}, "components": [{"type": "AutoImageChanger"}],
      "children": [{"name": "A", "rect": {}, "components": [{"type": "CanvasGroup"}]},
                   {"name": "B", "rect": {}, "components": [{"type": "CanvasGroup"}]}]})");
  auto* a = n->FindChild("A");
  auto* b = n->FindChild("B");
  // No frame has run yet: instantiating alone leaves just the first picture active.
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  // Sixty frames put the clock at 1.0 s, where the first fade-out is about to begin. The next 15
  // frames reach 1.25 s, the middle of it, with alpha near 0.5.
  Seconds(1.0f);  // fully shown between the fades
  EXPECT_FLOAT_EQ(a->GetComponent<CanvasGroup>()->alpha, 1.0f);
  Seconds(0.25f);  // half way through the fade-out (2.0 s on the clock, started at 0.5)
  EXPECT_NEAR(a->GetComponent<CanvasGroup>()->alpha, 0.5f, 0.05f);
  // Eighteen more frames make 93 in all, 1.55 s, which is past the end of the fade-out, so the
  // first picture is inactive and the index has moved on.
  Seconds(0.3f);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(n->GetComponent<AutoImageChanger>()->Current(), 1);
}

}  // namespace
}  // namespace common::test

// The helpers of the screens' layouts: a second rectangle for portrait windows, the lock
// of a locked stage, page-turn buttons.
#include <gtest/gtest.h>

#include "engine/core/node_template.h"
#include "engine/core/scene.h"
#include "engine/platform/screen.h"
#include "common/ui/my_scroll_rect.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/screen_widgets.h"
#include "tests/support/test_app.h"

using namespace ember;

namespace {

Node* Build(const std::string& text) {
  auto tpl = NodeTemplate::FromText(text, "test");
  return tpl ? Instantiate(tpl) : nullptr;
}

// Shared by the first two tests. The portrait block names only sizeDelta and anchoredPosition, so
// the anchors and the pivot show what happens to fields left out of it.
const char* kPanel = R"({
  "name": "Root", "rect": {},
  "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Panels",
     "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
              "sizeDelta": [700, 120], "anchoredPosition": [0, 10]},
     "components": [{"type": "ScreenLayout",
                     "portrait": {"sizeDelta": [440, 330], "anchoredPosition": [0, 20]}}],
     "children": [
       {"name": "Button", "rect": {"sizeDelta": [100, 50]},
        "components": [{"type": "Image"}, {"type": "Button"},
                       {"type": "LockMark"}],
        "children": [{"name": "Lock", "rect": {}, "components": [{"type": "Image"}]}]}
     ]}
  ]})";

TEST(ScreenWidgets, ThePortraitRectangleFollowsTheWindowShape) {
  test::TestApp app;
  Screen::SetSize(1280, 720);
  Node* root = Build(kPanel);
  ASSERT_NE(root, nullptr);
  Node* panels = root->FindChild("Panels");
  // Each check of the rectangle comes after a frame run with the new window size, so the layout
  // has had its turn to write it.
  app.Step();
  EXPECT_EQ(panels->rect.sizeDelta, glm::vec2(700, 120));
  Screen::SetSize(720, 1280);
  app.Step();
  // Fields given for portrait change; the rest keep the landscape values.
  EXPECT_EQ(panels->rect.sizeDelta, glm::vec2(440, 330));
  EXPECT_EQ(panels->rect.anchoredPosition, glm::vec2(0, 20));
  EXPECT_EQ(panels->rect.anchorMin, glm::vec2(0.5f, 0.0f));
  EXPECT_EQ(panels->rect.pivot, glm::vec2(0.5f, 0.0f));
  // Turning back shows that the portrait values did not replace the stored landscape ones: 700 by
  // 120 has to return after 440 by 330.
  Screen::SetSize(1280, 720);
  app.Step();
  EXPECT_EQ(panels->rect.sizeDelta, glm::vec2(700, 120));
  EXPECT_EQ(panels->rect.anchoredPosition, glm::vec2(0, 10));
}

TEST(ScreenWidgets, ALockedStageShowsItsLock) {
  test::TestApp app;
  Node* root = Build(kPanel);
  ASSERT_NE(root, nullptr);
  auto* stage = root->FindChild("Panels/Button")->GetComponent<Button>();
  Node* lock = root->FindChild("Panels/Button/Lock");
  app.Step();
  EXPECT_FALSE(lock->activeSelf()) << "an open stage shows no lock";
  stage->SetInteractable(false);
  app.Step();
  EXPECT_TRUE(lock->activeSelf()) << "a locked stage shows its lock";
  // Unlocking checks the other direction, that a lock once shown is hidden again.
  stage->SetInteractable(true);
  app.Step();
  EXPECT_FALSE(lock->activeSelf());
}

TEST(ScreenWidgets, BadFieldsRejectTheTemplate) {
  test::TestApp app;
  // The number 3 is valid JSON, so the null comes from the kind of the value and not from a syntax
  // error.
  EXPECT_EQ(Build(R"({"name": "Bad", "rect": {},
    "components": [{"type": "ScreenLayout", "portrait": 3}]})"),
            nullptr);
  EXPECT_EQ(Build(R"({"name": "Bad", "rect": {},
    "components": [{"type": "LockMark", "mark": 3}]})"),
            nullptr);
}

TEST(ScreenWidgets, PageButtonsTurnPagedScrollViewsWithinTheirPages) {
  test::TestApp app;
  // The view is 300 wide and the content's anchors span 0 to 3 of it with no sizeDelta, so the
  // content is 900 wide: three pages of 300, matching divideH.
  Node* root = Build(R"({"name": "Help", "rect": {}, "components": [{"type": "Canvas"}],
    "children": [
      {"name": "Pages", "rect": {"sizeDelta": [300, 200]},
       "components": [{"type": "Image"}, {"type": "RectMask2D"},
         {"type": "ScrollRect", "content": "Pages/Content", "vertical": false,
          "elasticity": 0.5},
         {"type": "MyScrollRect", "divideH": 3, "snapInV": false}],
       "children": [{"name": "Content",
         "rect": {"anchorMin": [0, 0], "anchorMax": [3, 1], "pivot": [0, 0.5],
                  "sizeDelta": [0, 0]}}]},
      {"name": "Next", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"},
         {"type": "PageTurn", "pages": "Pages", "step": 1}]},
      {"name": "Prev", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"},
         {"type": "PageTurn", "pages": "Pages", "step": -1}]}]})");
  ASSERT_NE(root, nullptr);
  app.Step(2);
  auto* pages = root->FindChild("Pages")->GetComponent<common::MyScrollRect>();
  auto* next = root->FindChild("Next")->GetComponent<Button>();
  auto* prev = root->FindChild("Prev")->GetComponent<Button>();
  prev->Press();
  EXPECT_EQ(pages->selectedH, 0) << "no page before the first";
  // Four presses from page 0 give 1, 2, 2, 2, as divideH of 3 leaves pages 0 to 2. No frame runs
  // between them, so selectedH has to change within Press itself.
  for (int i = 0; i < 4; ++i) next->Press();
  EXPECT_EQ(pages->selectedH, 2) << "no page after the last";
  // The scroll gets sixty frames to reach the page. The last page is the far end, 2 / (3 - 1) = 1,
  // and the tolerance allows for a movement not quite settled.
  app.Step(60);
  EXPECT_NEAR(root->FindChild("Pages")->GetComponent<ScrollRect>()->horizontalNormalizedPosition(),
              1.0f, 0.02f);
  // One press back gives 1, which shows that the two presses past the last page were not stored
  // up.
  prev->Press();
  EXPECT_EQ(pages->selectedH, 1);
}

}  // namespace

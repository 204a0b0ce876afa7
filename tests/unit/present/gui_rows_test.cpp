// The immediate-mode two-column row. Apart from the other overlay tests: the GUI pass
// and the UI text layer each declare a TextAnchor.
#include <gtest/gtest.h>

#include "common/system/mui.h"
#include "engine/render/draw_list.h"
#include "engine/render/gui.h"
#include "tests/support/test_app.h"

namespace common {
namespace {

using namespace ember;

TEST(GuiRowsTest, TwoColumnRowGivesTheSubjectItsScaledWidth) {
  test::TestApp app;
  MUI::defaultScreenSize = {800, 480};
  GUIStyle subject;
  subject.fontSize = 20;
  subject.background = {1, 0, 0, 1};  // drawn as a box, so the row can be measured
  GUIStyle value = subject;
  value.background = {0, 0, 1, 1};
  GUI::SetStyle("subject", subject);
  GUI::SetStyle("value", value);
  GUI::BeginPass();
  DrawLists::gui.Clear();
  MUI::GuiBatchTowColumns("Score", "120", "subject", "value", 200);
  MUI::GuiBatchTowColumns("Best", "300", "subject", "value", 200);
  // The background boxes only (a text layer, when installed, adds the labels' pictures).
  struct Box {
    glm::vec2 x;
    float y;
  };
  std::vector<Box> boxes;
  auto& v = DrawLists::gui.vertices;
  for (size_t q = 0; q + 3 < v.size(); q += 4) {
    if (v[q].color != glm::vec4(1, 0, 0, 1) && v[q].color != glm::vec4(0, 0, 1, 1)) continue;
    Box b{{v[q].position.x, v[q].position.x}, v[q].position.y};
    for (size_t k = q; k < q + 4; ++k) {
      b.x = {std::min(b.x[0], v[k].position.x), std::max(b.x[1], v[k].position.x)};
      b.y = std::min(b.y, v[k].position.y);
    }
    boxes.push_back(b);
  }
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].x, glm::vec2(0.0f, 320.0f)) << "200 reference pixels on a 1280 screen";
  EXPECT_EQ(boxes[1].x, glm::vec2(320.0f, 1280.0f)) << "the value takes the rest";
  EXPECT_LT(boxes[2].y, boxes[0].y) << "the next row sits below";
}

}  // namespace
}  // namespace common

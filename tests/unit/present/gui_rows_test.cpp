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
  auto& v = DrawLists::gui.vertices;
  ASSERT_EQ(v.size(), 16u);
  auto span = [&](int quad) {
    float lo = v[quad * 4].position.x, hi = lo;
    for (int k = 0; k < 4; ++k) {
      lo = std::min(lo, v[quad * 4 + k].position.x);
      hi = std::max(hi, v[quad * 4 + k].position.x);
    }
    return glm::vec2(lo, hi);
  };
  EXPECT_EQ(span(0), glm::vec2(0.0f, 320.0f)) << "200 reference pixels on a 1280 screen";
  EXPECT_EQ(span(1), glm::vec2(320.0f, 1280.0f)) << "the value takes the rest";
  EXPECT_LT(v[8].position.y, v[0].position.y) << "the next row sits below";
}

}  // namespace
}  // namespace common

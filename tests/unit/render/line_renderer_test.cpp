/*
 * Builds a line component from a JSON template, then checks its point list: how it is read, moved
 * into world space, overwritten and grown. The steps share one line, so each check rests on the
 * writes before it.
 */
#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/node_template.h"
#include "tests/unit/render/render_app.h"

using namespace ember;

namespace {

TEST(LineRenderer, PointsAreSetByIndexAndOutOfRangeIsRefused) {
  test::TestApp app(test::EngineOnly());
  auto tpl = NodeTemplate::FromText(R"({"name": "Tail", "position": [1, 0, 0],
      "components": [{"type": "LineRenderer", "positions": [[0, 0, 0], [0, 2, 0]],
      "startWidth": 1.5, "endWidth": 0, "useWorldSpace": false}]})",
                                    "PreFab/Tail");
  Node* n = Instantiate(*tpl);
  ASSERT_TRUE(n);
  auto* line = n->GetComponent<LineRenderer>();
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->startWidth, 1.5f);
  // With useWorldSpace false the node's position is added to the stored point: (1, 0, 0) + (0, 2,
  // 0) = (1, 2, 0).
  EXPECT_EQ(line->WorldPositions()[1], glm::vec3(1, 2, 0));
  line->SetPosition(1, {0, 5, 0});
  EXPECT_EQ(line->GetPosition(1), glm::vec3(0, 5, 0));
  Debug::SetStderrEnabled(false);
  line->SetPosition(2, {9, 9, 9});
  Debug::SetStderrEnabled(true);
  EXPECT_EQ(line->positionCount(), 2);
  line->SetPositionCount(3);
  EXPECT_EQ(line->GetPosition(2), glm::vec3(0.0f));
}

}  // namespace

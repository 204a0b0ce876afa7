// Rigidbody and BoxCollider as templates describe them, and edits made by code.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/node_template.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/test_app.h"
#include "tests/unit/physics/physics_board.h"

namespace ember::test {
namespace {

// Builds nodes from template text, steps the physics world and checks the outcome through
// component fields, rays and the sleeping state. Build turns a component list into a live node, or
// null when the template is rejected, and messages of Warning level or above land in log, where
// tests count them. The fixture's app advances the simulation: scale and size edits get a step
// before the next ray is cast, and landings are awaited with StepUntil until all bodies sleep.
class PhysicsComponents : public ::testing::Test {
 protected:
  // The sink captures this, so it must be gone before the fixture is destroyed; TearDown sees to
  // that. app is a member and already built by now, so messages from its construction don't reach
  // log.
  void SetUp() override {
    Debug::SetStderrEnabled(false);
    Debug::SetCaptureSink([this](LogLevel level, std::string_view m) {
      if (level >= LogLevel::Warning) log.emplace_back(m);
    });
  }
  void TearDown() override {
    Debug::SetCaptureSink(nullptr);
    Debug::SetStderrEnabled(true);
  }
  Node* Build(const std::string& components) {
    // The text is spliced between the brackets as raw JSON, so several components are passed as
    // comma-separated objects without brackets of their own. The path given here is the one log
    // messages are expected to mention.
    auto tpl = NodeTemplate::FromText(R"({"name": "Thing", "components": [)" + components + "]}",
                                      "PreFab/Thing");
    return tpl ? Instantiate(tpl, nullptr) : nullptr;
  }

  TestApp app;
  std::vector<std::string> log;
};

TEST_F(PhysicsComponents, TemplatesSetEveryField) {
  Node* n = Build(R"({"type": "BoxCollider", "size": [2, 3, 4], "center": [0, 1, 0],
                      "isTrigger": true},
                     {"type": "Rigidbody", "mass": 2.5, "useGravity": false, "isKinematic": true,
                      "drag": 0.5, "angularDrag": 1, "freezePosition": [true, false, 1],
                      "freezeRotation": [false, true, false], "sleepThreshold": 0.1})");
  ASSERT_NE(n, nullptr);
  auto* box = n->GetComponent<BoxCollider>();
  EXPECT_EQ(box->size, glm::vec3(2, 3, 4));
  EXPECT_EQ(box->center, glm::vec3(0, 1, 0));
  EXPECT_TRUE(box->isTrigger);
  auto* body = n->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(body->mass, 2.5f);
  EXPECT_FALSE(body->useGravity);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FLOAT_EQ(body->drag, 0.5f);
  EXPECT_FLOAT_EQ(body->angularDrag, 1.0f);
  EXPECT_FLOAT_EQ(body->sleepThreshold, 0.1f);
  // freezePosition was [true, false, 1]: the number 1 counts as true, so X and Z are frozen and Y
  // stays free. freezeRotation adds just Y.
  EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezePositionX |
                                   RigidbodyConstraints::FreezePositionZ |
                                   RigidbodyConstraints::FreezeRotationY);
  EXPECT_EQ(box->attachedRigidbody(), body);
  EXPECT_TRUE(log.empty());

  Node* plain = Build(R"({"type": "BoxCollider"}, {"type": "Rigidbody"})");
  EXPECT_EQ(plain->GetComponent<BoxCollider>()->size, glm::vec3(1));
  EXPECT_FLOAT_EQ(plain->GetComponent<Rigidbody>()->mass, 1.0f);
  EXPECT_TRUE(plain->GetComponent<Rigidbody>()->useGravity);
  EXPECT_EQ(plain->GetComponent<Rigidbody>()->constraints, RigidbodyConstraints::None);
}

TEST_F(PhysicsComponents, OddValuesAreLoggedAndReplacedByDefaults) {
  struct Case {
    const char* components;
    void (*check)(Node&);
  };
  // One message is expected per row, even for the size row, where two of the three numbers are
  // odd: -2 loses its sign and 0 becomes some positive thickness.
  const Case cases[] = {
      {R"({"type": "Rigidbody", "mass": -3})",
       [](Node& n) { EXPECT_FLOAT_EQ(n.GetComponent<Rigidbody>()->mass, 1.0f); }},
      {R"({"type": "Rigidbody", "mass": 0})",
       [](Node& n) { EXPECT_FLOAT_EQ(n.GetComponent<Rigidbody>()->mass, 1.0f); }},
      {R"({"type": "Rigidbody", "drag": -1})",
       [](Node& n) { EXPECT_FLOAT_EQ(n.GetComponent<Rigidbody>()->drag, 0.0f); }},
      {R"({"type": "Rigidbody", "sleepThreshold": -1})",
       [](Node& n) { EXPECT_FLOAT_EQ(n.GetComponent<Rigidbody>()->sleepThreshold, 0.2f); }},
      {R"({"type": "BoxCollider", "size": [-2, 0, 1]})",
       [](Node& n) {
         glm::vec3 size = n.GetComponent<BoxCollider>()->size;
         EXPECT_FLOAT_EQ(size.x, 2.0f);
         EXPECT_GT(size.y, 0.0f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.components);
    // log gathers over the whole test, so it is emptied here to make the count below belong to
    // this row alone.
    log.clear();
    Node* n = Build(c.components);
    ASSERT_NE(n, nullptr);
    c.check(*n);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("PreFab/Thing"), std::string::npos) << log[0];
  }
}

TEST_F(PhysicsComponents, MalformedFieldsRejectTheTemplateWithOneError) {
  // Unlike an out-of-range number, a wrong shape or type fails the whole template: two entries
  // where three are needed, a string in place of a list, a string among booleans.
  for (const char* components : {
           R"({"type": "Rigidbody", "freezePosition": [true, false]})",
           R"({"type": "Rigidbody", "freezeRotation": "all"})",
           R"({"type": "Rigidbody", "freezeRotation": [true, "no", false]})",
           R"({"type": "Rigidbody", "mass": "heavy"})",
           R"({"type": "BoxCollider", "size": [1, 2]})",
       }) {
    SCOPED_TRACE(components);
    log.clear();
    EXPECT_EQ(Build(components), nullptr);
    EXPECT_EQ(log.size(), 1u);
  }
  // A rejected Rigidbody must not leave a body behind in the world.
  EXPECT_EQ(Physics::BodyCount(), 0);
  app.Step(2);  // and the world is fine
}

TEST_F(PhysicsComponents, CentresAndScalesPlaceTheShape) {
  // A static box 1 wide, offset 2 to the right of its node, on a node scaled 2 in x:
  // it spans x 3..5.
  Node* n = Build(R"({"type": "BoxCollider", "center": [2, 0, 0]})");
  n->SetLocalScale({2, 1, 1});
  // The step lets the new scale reach the shape. The centre is at 2 × 2 = 4 and half the width is
  // 0.5 × 2 = 1, so the near face is at x = 3.
  app.Step(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, hit));
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_FALSE(Physics::Raycast({4, 0, 0}, {1, 0, 0}, 10.0f, hit)) << "starts inside it";

  // The same offset on a body: the compound falls and lands on the floor by its box.
  MakeFloor();
  // The box's bottom is 1.5 below the node (1 of offset plus half a unit), so on a floor at 0 the
  // node rests at y = 1.5 and the box's top at 1.5 - 1 + 0.5 = 1.
  Node* b = Build(R"({"type": "BoxCollider", "center": [0, -1, 0]},
                     {"type": "Rigidbody", "freezeRotation": [true, true, true]})");
  b->SetPosition({-3, 4, 0});
  ASSERT_TRUE(app.StepUntil([] { return Physics::AllBodiesSleeping(); }, 240, "landing"));
  EXPECT_NEAR(b->position().y, 1.5f, 0.05f);
  ASSERT_TRUE(Physics::Raycast({-3, 5, 0}, {0, -1, 0}, 10.0f, hit));
  EXPECT_EQ(hit.node, b);
  EXPECT_NEAR(hit.point.y, 1.0f, 0.05f);
}

TEST_F(PhysicsComponents, EditsByCodeTakeEffectAtTheNextStep) {
  Node* wall = Build(R"({"type": "BoxCollider"})");
  wall->SetPosition({5, 0, 0});
  RaycastHit hit;
  // Rays see a new collider at its new position before any step has run: 5 - 0.5 = 4.5.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  // A size written straight to the field is picked up by the step that follows: the near face
  // moves to 5 - 1.5 = 3.5.
  wall->GetComponent<BoxCollider>()->size = {3, 1, 1};
  app.Step(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);

  // Switching a resting body to kinematic and back keeps it where it is.
  MakeFloor();
  Node* block = MakeBlock(CellCentre(0, 0));
  ASSERT_TRUE(app.StepUntil([] { return Physics::AllBodiesSleeping(); }, 240, "rest"));
  auto* body = block->GetComponent<Rigidbody>();
  // While kinematic the body ignores gravity, so it holds row 3 (y = 3.5) for 30 steps. Made
  // dynamic again, it has to start falling without any other nudge.
  body->isKinematic = true;
  block->SetPosition(CellCentre(0, 3));
  app.Step(30);
  EXPECT_NEAR(block->position().y, 3.5f, 1e-4f);
  body->isKinematic = false;
  ASSERT_TRUE(app.StepUntil([] { return Physics::AllBodiesSleeping(); }, 240, "fall"));
  EXPECT_NEAR(block->position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsComponents, ATriggerPushesNothingAndReportsNoContactButRaysSeeIt) {
  // The zone spans y 1.5 to 2.5, right in the path of the block that falls from 5.
  Node* zone = Build(R"({"type": "BoxCollider", "size": [4, 1, 4], "isTrigger": true})");
  zone->SetPosition({0, 2, 0});
  MakeFloor();
  Node* block = MakeBlock({0, 5, 0});
  ASSERT_TRUE(app.StepUntil([] { return Physics::AllBodiesSleeping(); }, 240, "landing"));
  EXPECT_NEAR(block->position().y, 0.5f, 0.05f) << "fell through the trigger";
  RaycastHit hit;
  // The ray meets the zone's top at 2.5 before the block's top at 1, so a hit on zone shows that
  // rays don't skip triggers.
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, hit));
  EXPECT_EQ(hit.node, zone);
}

TEST_F(PhysicsComponents, RemovingTheFloorWakesWhatStandsOnIt) {
  Node* floor = MakeFloor();
  Node* block = MakeBlock(CellCentre(3, 0));
  ASSERT_TRUE(app.StepUntil([] { return Physics::AllBodiesSleeping(); }, 240, "rest"));
  // The collider goes but the floor's node stays. The body must be awake at once, before any step,
  // or it would go on sleeping in mid-air.
  DestroyImmediate(floor->GetComponent<Collider>());
  EXPECT_FALSE(Physics::AllBodiesSleeping());
  app.Step(30);
  // The centre rested at 0.5, so below 0 it has sunk past the height of the former floor.
  EXPECT_LT(block->position().y, 0.0f);
}

TEST_F(PhysicsComponents, NonFiniteInputIsRefusedWithoutHarm) {
  MakeFloor();
  Node* block = MakeBlock(CellCentre(0, 0));
  ASSERT_TRUE(app.StepUntil([] { return Physics::AllBodiesSleeping(); }, 240, "rest"));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Two routes to the body are tried: NaN through the node's position and infinity through
  // MovePosition. Both must leave the body's place in the world alone.
  block->SetPosition({nan, 0, 0});
  block->GetComponent<Rigidbody>()->MovePosition({0, inf, 0});
  app.Step(2);
  EXPECT_FALSE(log.empty());
  RaycastHit hit;
  // The ray starts 0.1 below the floor's top, inside its box, and a collider isn't reported from
  // within. The next surface above is the block's underside at y = 0, provided the body is still
  // in column 0.
  ASSERT_TRUE(Physics::Raycast({CellCentre(0, 0).x, -0.1f, 0}, {0, 1, 0}, 10.0f, hit))
      << "the body stayed where it was";
  EXPECT_EQ(hit.node, block);
  EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, {0, 1, 0}, 10.0f, hit));
  EXPECT_FALSE(Physics::Raycast({0, -0.1f, 0}, {0, inf, 0}, 10.0f, hit));
  EXPECT_TRUE(Physics::Raycast({CellCentre(0, 0).x, -0.1f, 0}, {0, 1, 0}, inf, hit))
      << "an unbounded ray";
  EXPECT_FALSE(Physics::Raycast({0, -0.1f, 0}, {0, 1, 0}, nan, hit));
  EXPECT_FALSE(Physics::Raycast({0, -0.1f, 0}, {0, 1, 0}, -1.0f, hit));
}

}  // namespace
}  // namespace ember::test

/*
 * Checks that Pausable freezes the bodies and behaviours below its node and later puts them back.
 * Setting pausing does nothing by itself; the component acts when the next frame runs, so a Step
 * follows each switch. The fixture builds a falling body, a sleeping one and an ignored one, then
 * runs 20 frames so that the moving ones have a speed to lose and regain.
 */
#include <gtest/gtest.h>

#include "common/input/pausable.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/test_app.h"

namespace common::test {
namespace {

using ember::Node;
using ember::Rigidbody;

// Counts its own updates, so a count that stands still shows that the behaviour is off.
class Ticker : public ember::Component {
  EMBER_COMPONENT(Ticker)
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
};

struct PauseScene : ::testing::Test {
  PauseScene() {
    root = app.scene().CreateNode("World");
    pausable = root->AddComponent<Pausable>();
    falling = Body("Falling", {0, 10, 0});
    resting = Body("Resting", {3, 10, 0});
    ignored = Body("Ignored", {6, 10, 0});
    // Put to sleep before the first step, so it does not start to fall.
    resting->GetComponent<Rigidbody>()->Sleep();
    pausable->ignoreNodes.emplace_back(ignored);
    ticker = falling->AddComponent<Ticker>();
    off = falling->AddComponent<Ticker>();
    // Disabled before the pause, to show that a resume does not switch on everything it finds.
    off->SetEnabled(false);
    ignoredTicker = ignored->AddComponent<Ticker>();
    app.Step(20);  // falling and ignored pick up speed
  }
  // Bodies hang under root, which is how Pausable reaches them. The collider and renderer are
  // there to show that a pause leaves them enabled.
  Node* Body(const char* name, glm::vec3 pos) {
    Node* n = app.scene().CreateNode(name, root);
    n->SetPosition(pos);
    n->AddComponent<ember::BoxCollider>();
    n->AddComponent<ember::MeshRenderer>();
    n->AddComponent<Rigidbody>();
    return n;
  }
  Rigidbody* Rb(Node* n) { return n->GetComponent<Rigidbody>(); }

  ember::test::TestApp app;
  Node *root, *falling, *resting, *ignored;
  Pausable* pausable;
  Ticker *ticker, *off, *ignoredTicker;
};

TEST_F(PauseScene, FreezesMotionAndBehavioursAndRestoresThemExactly) {
  const glm::vec3 v = Rb(falling)->velocity();
  // Without real speed here, the unchanged height checked below would prove nothing.
  ASSERT_LT(v.y, -1.0f);
  pausable->pausing = true;
  app.Step();
  EXPECT_TRUE(Rb(falling)->IsSleeping());
  EXPECT_FALSE(Rb(falling)->useGravity);
  EXPECT_FALSE(ticker->enabled());
  ASSERT_EQ(pausable->pausingRigidbodies.size(), 1u);  // resting sleeps, ignored is ignored
  const float y = falling->position().y;
  const int ticks = ticker->ticks;
  app.Step(30);
  // Exact equality is meant: a frozen body may not drift at all in 30 frames.
  EXPECT_EQ(falling->position().y, y);
  EXPECT_EQ(ticker->ticks, ticks);
  // Bodies and renderers stay: a frozen scene still shows and stands.
  EXPECT_TRUE(Rb(falling)->enabled());
  EXPECT_TRUE(falling->GetComponent<ember::BoxCollider>()->enabled());
  EXPECT_TRUE(falling->GetComponent<ember::MeshRenderer>()->enabled());

  pausable->pausing = false;
  app.Step();
  EXPECT_TRUE(Rb(falling)->useGravity);
  EXPECT_TRUE(ticker->enabled());
  EXPECT_FALSE(off->enabled());  // was off before the pause
  EXPECT_TRUE(pausable->pausingComponents.empty());
  app.Step(2);
  EXPECT_LT(falling->position().y, y);  // moving again
}

TEST_F(PauseScene, SleepingAndIgnoredBodiesAreLeftAlone) {
  const glm::vec3 iv = Rb(ignored)->velocity();
  pausable->pausing = true;
  app.Step();
  for (const auto& h : pausable->pausingRigidbodies) {
    EXPECT_NE(h->node(), resting);
    EXPECT_NE(h->node(), ignored);
  }
  EXPECT_TRUE(Rb(ignored)->useGravity);
  EXPECT_TRUE(ignoredTicker->enabled());
  EXPECT_LT(Rb(ignored)->velocity().y, iv.y);  // still falling
  pausable->pausing = false;
  app.Step();
  EXPECT_TRUE(Rb(resting)->IsSleeping());  // not woken by the resume
}

TEST_F(PauseScene, SavedVelocitiesComeBack) {
  pausable->pausing = true;
  app.Step();
  ASSERT_FALSE(pausable->rigidbodyVelocities.empty());
  // The two lists run in parallel, so entry 0 here belongs to body 0 below. The copy keeps the
  // value whatever the resume does to the list.
  const glm::vec3 saved = pausable->rigidbodyVelocities[0].velocity;
  Rigidbody* rb = pausable->pausingRigidbodies[0].Get();
  pausable->pausing = false;
  app.Step();
  EXPECT_NEAR(rb->velocity().y, saved.y, 0.3f);  // at most one step of gravity since
}

TEST_F(PauseScene, SettingAndClearingInOneFrameDoesNothing) {
  pausable->pausing = true;
  pausable->pausing = false;
  // Only the value found when the frame runs counts, so a switch there and back is no change.
  app.Step();
  EXPECT_TRUE(ticker->enabled());
  EXPECT_FALSE(Rb(falling)->IsSleeping());
  EXPECT_TRUE(pausable->pausingRigidbodies.empty());
}

}  // namespace
}  // namespace common::test

/*
 * Drives a particle system through emission, bursts, ageing, motion and template loading, and
 * checks its live count and its playing and alive states. The fixture owns a headless app; most
 * tests take a quiet system from it, set fields, start it with Play or Emit, then advance time
 * with Simulate or with whole app frames. Playing and alive are separate: a system that has
 * finished emitting stays alive until its last particle dies.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/node_template.h"
#include "tests/unit/render/render_app.h"

using namespace ember;

namespace {

// GoogleTest builds a new fixture for each test, so no system or scene carries over from one test
// to the next.
class ParticleTest : public ::testing::Test {
 protected:
  ParticleTest() : app_(test::EngineOnly()) {}
  // A system that does not play on its own, so each test starts it.
  ParticleSystem* Make() {
    auto* ps = app_.scene().CreateNode("PS")->AddComponent<ParticleSystem>();
    ps->Stop();
    // With a rate of zero, particles come only from what the test asks for. Equal ends of the
    // lifetime range make each particle last exactly one second unless the test changes it.
    ps->emissionRate = 0;
    ps->startLifetime = {1.0f, 1.0f};
    return ps;
  }
  test::TestApp app_;
};

TEST_F(ParticleTest, RateEmitsItsCountPerSecondAndParticlesDieAtTheirLifetime) {
  ParticleSystem* ps = Make();
  ps->emissionRate = 30;
  ps->duration = 10;
  ps->startLifetime = {0.5f, 0.5f};
  ps->Play();
  ps->Simulate(0.25f);
  EXPECT_EQ(ps->particleCount(), 7);  // 7.5 owed; the half carries over
  ps->Simulate(0.25f);
  // Half a second at 30 per second owes 15 in total, and none has died yet.
  EXPECT_EQ(ps->particleCount(), 15);
  // Steady state: half a second of emission alive at a time.
  for (int i = 0; i < 60; ++i) ps->Simulate(1.0f / 60.0f);
  // 30 per second times a 0.5 s life is 15. The margin of one allows for births and deaths that
  // fall on a frame edge.
  EXPECT_NEAR(ps->particleCount(), 15, 1);
}

TEST_F(ParticleTest, BurstsFireOncePerCycleAndLoopingRepeatsThem) {
  struct Case {
    bool looping;
    int expected;  // after 3.5 s of 1 s cycles
  };
  // Cycles start at 0, 1, 2 and 3 s within the 3.5 s, so looping gives 4 bursts of 5. The 100 s
  // lifetime keeps deaths out of the count.
  for (Case c : {Case{true, 4 * 5}, Case{false, 5}}) {
    ParticleSystem* ps = Make();
    ps->looping = c.looping;
    ps->duration = 1.0f;
    ps->startLifetime = {100.0f, 100.0f};
    ps->bursts = {{0.0f, 5}};
    ps->Play();
    for (int i = 0; i < 210; ++i) ps->Simulate(1.0f / 60.0f);
    EXPECT_EQ(ps->particleCount(), c.expected) << (c.looping ? "looping" : "once");
    EXPECT_EQ(ps->isPlaying(), c.looping);
  }
}

TEST_F(ParticleTest, IsAliveUntilTheLastParticleOfAStoppedSystemDies) {
  ParticleSystem* ps = Make();
  ps->emissionRate = 20;
  ps->Play();
  app_.Step(30);  // half a second of 1/60 s frames
  EXPECT_GT(ps->particleCount(), 0);
  ps->Stop();
  int count = ps->particleCount();
  app_.Step(1);
  EXPECT_EQ(ps->particleCount(), count) << "no emission after Stop, nobody dead yet";
  EXPECT_TRUE(ps->IsAlive());
  // Particles last 1 s, so these 60 frames, after the one above, outlast even the youngest.
  app_.Step(60);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, NonLoopingSystemEndsAfterDurationAndDelay) {
  ParticleSystem* ps = Make();
  ps->looping = false;
  ps->duration = 0.5f;
  ps->startDelay = 0.5f;
  ps->emissionRate = 10;
  ps->startLifetime = {0.25f, 0.25f};
  ps->Play();
  ps->Simulate(0.4f);
  EXPECT_EQ(ps->particleCount(), 0) << "still in the start delay";
  for (int i = 0; i < 6; ++i) ps->Simulate(0.1f);
  // 0.4 + 6 * 0.1 = 1 s, which uses up the 0.5 s delay and the 0.5 s duration. Particles born near
  // the end are still inside their 0.25 s life, until the 0.3 s step below outlasts them.
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  ps->Simulate(0.3f);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, EmissionSwitchAndLoopSwitchStopAFlame) {
  ParticleSystem* ps = Make();
  ps->emissionRate = 50;
  ps->duration = 0.2f;
  ps->Play();
  ps->Simulate(0.1f);
  ps->emissionEnabled = false;
  int count = ps->particleCount();
  ps->Simulate(0.1f);
  // Lifetimes are 1 s and only 0.2 s has passed, so an unchanged count means nothing was emitted,
  // not that births and deaths balanced.
  EXPECT_EQ(ps->particleCount(), count);
  ps->emissionEnabled = true;
  ps->looping = false;
  // 2 s covers what is left of the 0.2 s cycle plus the 1 s life of its last particle.
  for (int i = 0; i < 20; ++i) ps->Simulate(0.1f);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, EmitWorksWhenStoppedAndRespectsMaxParticles) {
  ParticleSystem* ps = Make();
  ps->maxParticles = 8;
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_TRUE(ps->IsAlive());
  ps->Emit(5);
  // Five are there already, so only three of the next five fit under the cap of eight.
  EXPECT_EQ(ps->particleCount(), 8);
  ps->Clear();
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, ParticlesMoveFallAndChangeOverTheirLife) {
  ParticleSystem* ps = Make();
  ps->node()->SetPosition({1, 2, 3});
  ps->shape = ParticleShape::Point;
  ps->direction = {1, 0, 0};
  ps->startSpeed = {2, 2};
  ps->gravityModifier = 1.0f;
  ps->startColor = {1, 1, 1, 1};
  ps->endColor = {0, 0, 0, 0};
  ps->colorOverLifetime = true;
  ps->sizeOverLifetime = {1.0f, 0.0f};
  ps->Emit(1);
  ps->Simulate(0.5f);
  const Particle& p = ps->particles().at(0);
  // Start x 1 plus speed 2 for 0.5 s gives 2. The particle is then halfway through its 1 s life,
  // so alpha is halfway from 1 to 0 and the size factor is 0.5.
  EXPECT_NEAR(p.position.x, 2.0f, 1e-4f);
  EXPECT_LT(p.position.y, 2.0f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(p.size, 0.5f * p.startSize, 1e-4f);
  // Local simulation keeps positions relative to the node.
  ps->simulationSpace = ParticleSpace::Local;
  ps->Clear();
  ps->Emit(1);
  ps->node()->SetPosition({10, 0, 0});
  // The node moved after the emission and the particle went with it; one kept in world space would
  // have stayed near x = 1.
  EXPECT_NEAR(ps->WorldPosition(ps->particles()[0]).x, 10.0f, 1e-4f);
}

TEST_F(ParticleTest, SheetFramesRunFromTheTopLeft) {
  ParticleSystem* ps = Make();
  // Four frames over a 1 s life take 0.25 s each, so age 0.3 shows the second and 0.99 the fourth.
  // A rect is x, y, width, height with y counted from the bottom, which is why the top row starts
  // at 0.5.
  ps->sheetTiles = {2, 2};
  Particle p;
  p.lifetime = 1.0f;
  p.age = 0.0f;
  EXPECT_EQ(ps->SheetRect(p), glm::vec4(0.0f, 0.5f, 0.5f, 0.5f));
  p.age = 0.3f;
  EXPECT_EQ(ps->SheetRect(p), glm::vec4(0.5f, 0.5f, 0.5f, 0.5f));
  p.age = 0.99f;
  EXPECT_EQ(ps->SheetRect(p), glm::vec4(0.5f, 0.0f, 0.5f, 0.5f));
}

TEST_F(ParticleTest, ReadsTemplateFieldsAndPlaysOnAwake) {
  auto tpl = NodeTemplate::FromText(R"({"name": "Fx", "components": [{"type": "ParticleSystem",
      "looping": false, "duration": 1, "startLifetime": 2, "startSpeed": [1, 3],
      "bursts": [{"time": 0, "count": 12}], "emissionRate": 0, "maxParticles": 10,
      "shape": "sphere", "sheetTiles": [4, 2], "startColor2": [1, 0, 0, 1],
      "simulationSpace": "local"}]})",
                                    "PreFab/Fx");
  ASSERT_TRUE(tpl);
  Node* n = Instantiate(*tpl);
  ASSERT_TRUE(n);
  auto* ps = n->GetComponent<ParticleSystem>();
  // A single number in the template fills both ends of the range; a pair, as in startSpeed, sets
  // them separately.
  EXPECT_EQ(ps->startLifetime, glm::vec2(2.0f));
  EXPECT_EQ(ps->startSpeed, glm::vec2(1.0f, 3.0f));
  EXPECT_EQ(ps->shape, ParticleShape::Sphere);
  EXPECT_EQ(ps->sheetTiles, glm::ivec2(4, 2));
  EXPECT_TRUE(ps->randomStartColor);
  EXPECT_EQ(ps->simulationSpace, ParticleSpace::Local);
  EXPECT_TRUE(ps->isPlaying());
  app_.Step(2);
  EXPECT_EQ(ps->particleCount(), 10) << "a burst of 12 capped at maxParticles";
}

TEST_F(ParticleTest, UnknownShapeIsATemplateError) {
  auto tpl = NodeTemplate::FromText(
      R"({"name": "Fx", "components": [{"type": "ParticleSystem", "shape": "torus"}]})",
      "PreFab/Fx");
  ASSERT_TRUE(tpl);
  Debug::SetStderrEnabled(false);
  // The text itself parses, so the bad shape shows only when the node is built, and then no node
  // is returned.
  EXPECT_EQ(Instantiate(*tpl), nullptr);
  Debug::SetStderrEnabled(true);
}

}  // namespace

// Lifecycle, destruction and lookup rules of the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/scene.h"
#include "tests/support/test_app.h"

namespace ember {
namespace {

// Pins down the order in which a scene calls its components, and what lookup, destruction and
// parenting give at each point of a frame. Recording components append their id and the callback's
// name to one shared list, and tests step the app and compare that list with the sequence they
// expect. The list outlives a single test, so the fixture empties it before each one, and tests
// empty it again after steps whose entries don't matter. Later tests use small components of their
// own for clearing a scene and for type lookups across related classes.
std::vector<std::string> journal;

// The id is read when a callback runs, so Awake and OnEnable, which run inside AddComponent, are
// logged as "r" before a test can set another id.
class Recorder : public Component {
  EMBER_COMPONENT(Recorder)
 public:
  std::string id = "r";
  std::function<void(Recorder&)> onUpdate;
  void Awake() override { journal.push_back(id + ".Awake"); }
  void OnEnable() override { journal.push_back(id + ".OnEnable"); }
  void Start() override { journal.push_back(id + ".Start"); }
  void Update() override {
    journal.push_back(id + ".Update");
    // Runs after the entry is written, so Update stands in the journal before anything the hook
    // causes.
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { journal.push_back(id + ".LateUpdate"); }
  void OnDisable() override { journal.push_back(id + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(id + ".OnDestroy"); }
};

// Has a type name of its own, so an execution order can be set for it without moving Recorder.
class First : public Recorder {
  EMBER_COMPONENT(First)
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  // Gives a recorder on a node named after its id. The clear drops everything logged so far, not
  // just this recorder's entries, so tests make their recorders first and act afterwards.
  Recorder* Make(const std::string& id, Node* parent = nullptr) {
    auto* r = app.scene().CreateNode(id, parent)->AddComponent<Recorder>();
    journal.clear();  // Awake/OnEnable ran inside AddComponent; tests look at what follows
    r->id = id;
    return r;
  }
  test::TestApp app;
};

TEST_F(SceneTest, AwakeAndOnEnableRunAtOnceStartBeforeFirstUpdate) {
  Node* n = app.scene().CreateNode("a");
  auto* r = n->AddComponent<Recorder>();
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  journal.clear();
  app.Step(2);
  // Two frames, but Start comes only in the first.
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate", "r.Update",
                                               "r.LateUpdate"}));
  journal.clear();
  r->SetEnabled(false);
  app.Step(1);
  r->SetEnabled(true);
  app.Step(1);
  // The disabled frame adds nothing, and enabling again brings OnEnable but no second Start.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.Update", "r.LateUpdate"}));
}

TEST_F(SceneTest, NodeMadeDuringUpdateStartsNextFrame) {
  Recorder* parent = Make("p");
  Recorder* child = nullptr;
  parent->onUpdate = [&](Recorder& self) {
    // The hook runs in each frame, and without this the second step would make another child.
    if (child) return;
    child = self.node()->GetScene()->CreateNode("c")->AddComponent<Recorder>();
    child->id = "c";
  };
  app.Step(1);
  // The child wakes in the middle of p's Update and is logged as "r" because its id is set
  // afterwards. It has no LateUpdate here: a component that has not started sits out the rest of
  // the frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"p.Start", "p.Update", "r.Awake", "r.OnEnable",
                                               "p.LateUpdate"}));
  journal.clear();
  app.Step(1);
  // Starts run before the first Update of the frame, so c.Start comes ahead of p.Update although p
  // is older.
  EXPECT_EQ(journal, (std::vector<std::string>{"c.Start", "p.Update", "c.Update", "p.LateUpdate",
                                               "c.LateUpdate"}));
}

TEST_F(SceneTest, InactiveNodeAwakesOnFirstActivation) {
  Node* n = app.scene().CreateNode("n");
  n->SetActive(false);
  auto* r = n->AddComponent<Recorder>();
  app.Step(1);
  // Under an inactive node even Awake waits, and a whole frame passes without a call.
  EXPECT_TRUE(journal.empty());
  n->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  journal.clear();
  app.Step(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
  (void)r;
}

TEST_F(SceneTest, DeactivatingParentDisablesChildrenAndReactivatingRestores) {
  Recorder* p = Make("p");
  Recorder* c = Make("c", p->node());
  app.Step(1);
  journal.clear();
  p->node()->SetActive(false);
  EXPECT_FALSE(c->node()->activeInHierarchy());
  // The child's own switch stays on while the parent is off, which is how it comes back without
  // being activated itself.
  EXPECT_TRUE(c->node()->activeSelf());
  app.Step(1);
  // Each is disabled once, parent first, and the step in between adds no updates.
  EXPECT_EQ(journal, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
  journal.clear();
  p->node()->SetActive(true);
  EXPECT_TRUE(c->node()->activeInHierarchy());
  EXPECT_EQ(journal, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrame) {
  Recorder* victim = Make("victim");
  // The test looks at the node after it is freed, which a raw pointer could not answer.
  Handle<Node> handle(victim->node());
  Node* seenDuringFrame = nullptr;
  Recorder* killer = Make("killer");
  killer->onUpdate = [&](Recorder&) {
    // The handle stays set until the frame ends, so it can't tell by itself that the node is
    // already queued.
    if (handle && !handle->IsDestroyRequested()) {
      Destroy(handle.Get());
      seenDuringFrame = Find("victim");
    }
  };
  app.Step(1);
  EXPECT_NE(seenDuringFrame, nullptr) << "a destroyed node is still found until the frame ends";
  EXPECT_FALSE(handle) << "the handle reads none once the node is freed";
  EXPECT_EQ(Find("victim"), nullptr);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "victim.OnDestroy"), journal.end());
}

TEST_F(SceneTest, DestroyImmediateDuringTraversalIsSafe) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  Handle<Component> hb(b);
  a->onUpdate = [&](Recorder&) {
    // a was made first and updates first, so b's node is freed while the same pass has yet to
    // reach it.
    if (hb) DestroyImmediate(hb->node());
  };
  app.Step(1);
  EXPECT_FALSE(hb);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.Update"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.OnDestroy"), 1);
  // A second frame would trip over b if the scene still listed it.
  app.Step(1);
}

TEST_F(SceneTest, DestroyingAComponentLeavesItsNode) {
  Recorder* r = Make("n");
  Node* n = r->node();
  Destroy(r);
  EXPECT_EQ(n->GetComponent<Recorder>(), nullptr) << "a queued component is no longer returned";
  // Carries out the queued removal. The node stays, now without components.
  app.Step(1);
  EXPECT_EQ(Find("n"), n);
  EXPECT_TRUE(n->Components().empty());
}

TEST_F(SceneTest, ExecutionOrderRunsLowerFirst) {
  ComponentRegistry::SetExecutionOrder(First::kTypeName, -100);
  // Made before the other one, so creation order alone would put it first.
  Make("late");
  auto* f = app.scene().CreateNode("early")->AddComponent<First>();
  f->id = "early";
  journal.clear();
  app.Step(1);
  // Guards the indexes below. Both starts come before both updates, so entries 0 and 2 belong to
  // "early" and 1 and 3 to "late".
  ASSERT_GE(journal.size(), 4u);
  EXPECT_EQ(journal[0], "early.Start");
  EXPECT_EQ(journal[2], "early.Update");
  // The order is set through a static call and not on this app, so it is put back for later tests.
  ComponentRegistry::SetExecutionOrder(First::kTypeName, 0);
}

TEST_F(SceneTest, FindByNamePathAndTag) {
  Scene& s = app.scene();
  Node* root = s.CreateNode("Root");
  Node* a = s.CreateNode("A", root);
  Node* b = s.CreateNode("B", a);
  b->tag = "Falls";
  Node* hidden = s.CreateNode("Hidden", root);
  hidden->tag = "Falls";
  hidden->SetActive(false);
  Node* c = s.CreateNode("C");
  c->tag = "Falls";

  EXPECT_EQ(s.Find("B"), b);
  EXPECT_EQ(s.Find("Root/A/B"), b);
  // A path has to name each level, and this one skips A.
  EXPECT_EQ(s.Find("Root/B"), nullptr);
  EXPECT_EQ(s.Find("Hidden"), nullptr) << "inactive nodes are not found";
  EXPECT_EQ(root->FindChild("Hidden"), hidden) << "but a parent can reach them";
  std::vector<Node*> tagged;
  s.FindGameObjectsWithTag("Falls", tagged);
  // Hidden carries the tag too but is left out because it is inactive.
  EXPECT_EQ(tagged, (std::vector<Node*>{b, c}));
  Node* fresh = s.CreateNode("Fresh");
  fresh->tag = "Falls";
  s.FindGameObjectsWithTag("Falls", tagged);
  // The vector still held two entries before the call, so 3 and not 5 shows that the call empties
  // it first.
  EXPECT_EQ(tagged.size(), 3u) << "nodes made this frame are found";
}

TEST_F(SceneTest, WorldTransformFollowsParents) {
  Scene& s = app.scene();
  Node* p = s.CreateNode("p");
  Node* c = s.CreateNode("c", p);
  p->SetLocalPosition({1, 2, 0});
  p->SetLocalEulerAngles({0, 0, 90});
  c->SetLocalPosition({1, 0, 0});
  // The parent's 90 degrees about z turn the offset (1, 0, 0) into (0, 1, 0), and adding (1, 2, 0)
  // gives (1, 3, 0).
  glm::vec3 w = c->position();
  EXPECT_NEAR(w.x, 1.0f, 1e-5);
  EXPECT_NEAR(w.y, 3.0f, 1e-5);
  // A world position has to be turned back into the parent's space: (4, 3, 0) from the parent
  // becomes (3, -4, 0) once the 90 degrees are undone.
  c->SetPosition({5, 5, 0});
  EXPECT_NEAR(c->position().x, 5.0f, 1e-4);
  EXPECT_NEAR(c->position().y, 5.0f, 1e-4);
  EXPECT_NEAR(p->localEulerAngles().z, 90.0f, 1e-3);
  p->SetLocalEulerAngles({0, 0, -90});
  EXPECT_NEAR(p->localEulerAngles().z, 270.0f, 1e-3) << "angles read back in 0..360";
  // The child itself is not touched below, so a changed version can only come from its parent.
  uint64_t v = c->TransformVersion();
  p->SetLocalPosition({0, 0, 0});
  EXPECT_NE(c->TransformVersion(), v) << "moving a parent counts as moving the child";
}

TEST_F(SceneTest, SetParentRefusesCycles) {
  Scene& s = app.scene();
  Node* a = s.CreateNode("a");
  Node* b = s.CreateNode("b", a);
  b->SetParent(nullptr);
  EXPECT_EQ(b->Parent(), nullptr);
  b->SetParent(a);
  // b is a child of a again, so this would close a loop. The request is ignored and both links
  // stay as they were.
  a->SetParent(b);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(b->Parent(), a);
}

}  // namespace
}  // namespace ember

namespace ember {
namespace {

// Queues another node from OnDestroy, as a sign does with its tail.
class QueuesOnDestroy : public Component {
  EMBER_COMPONENT(QueuesOnDestroy)
 public:
  Handle<Node> other;
  void OnDestroy() override {
    // Tail may be freed before this runs. The handle then reads none and nothing is queued.
    if (other) Destroy(other.Get());
  }
};

TEST(SceneClear, DestroysWhatOnDestroyQueues) {
  test::TestApp app;
  Node* tail = app.scene().CreateNode("Tail");
  auto* sign = app.scene().CreateNode("Sign")->AddComponent<QueuesOnDestroy>();
  sign->other = tail;
  // Sign's OnDestroy can queue Tail while the clear is under way, so the clear has to deal with
  // that request too.
  app.scene().Clear();
  EXPECT_TRUE(app.scene().Roots().empty());
  app.Step(2);  // the flush must not touch the freed tail
}

}  // namespace
}  // namespace ember

namespace ember {
namespace {

class Shape : public Component {
  EMBER_COMPONENT(Shape)
};
class Square : public Shape {};  // shares its parent's type name
// Not a Component, so it can be found only through the concrete class. The virtual destructor
// gives it the run-time type information that a dynamic cast needs.
struct Clickable {
  virtual ~Clickable() = default;
};
class Knob : public Shape, public Clickable {};

// Type lookups remember their answer per concrete class; classes that share a type name
// or add an interface must still be told apart, in either order of first use.
TEST(ComponentLookup, TellsClassesApartWhateverWasAskedFirst) {
  test::TestApp app;
  Node* a = app.scene().CreateNode("a");
  Node* b = app.scene().CreateNode("b");
  Node* c = app.scene().CreateNode("c");
  auto* square = a->AddComponent<Square>();
  auto* shape = b->AddComponent<Shape>();
  auto* knob = c->AddComponent<Knob>();
  // The second round repeats each question once its answer may have been remembered, so a wrong
  // memory shows up there.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(a->GetComponent<Square>(), square);
    // Both classes report the same type name, so comparing names alone would take this Shape for a
    // Square.
    EXPECT_EQ(b->GetComponent<Square>(), nullptr);
    EXPECT_EQ(b->GetComponent<Shape>(), shape);
    EXPECT_EQ(a->GetComponent<Shape>(), square);
    // The Clickable part of a Knob need not start at the same address as its Shape part, so the
    // lookup has to adjust the pointer.
    EXPECT_EQ(ComponentCast<Clickable>(knob), static_cast<Clickable*>(knob));
    EXPECT_EQ(ComponentCast<Clickable>(square), nullptr);
    EXPECT_EQ(c->GetComponent<Square>(), nullptr);
  }
  // Square and Knob count as well, since both derive from Shape.
  EXPECT_EQ(app.scene().FindObjectsOfType<Shape>().size(), 3u);
}

}  // namespace
}  // namespace ember

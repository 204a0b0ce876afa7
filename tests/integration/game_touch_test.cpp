// The touch tracker over a board: the single pointer, the finger slots and the tests of
// a pointer over the UI.
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "tests/integration/game_test_scene.h"

namespace game::test {
namespace {

using common::MyTouch;

// Each test starts from a settled two-row board with the game paused. Input goes in either as
// pointer events through the app or as finger events posted straight to ember::Input, and the app
// is stepped before the results are read from MyTouch's static fields. Cell gives the screen point
// to aim at, and At gives the block expected there.
class Touch : public BoardScene {
 public:
  void SetUp() override {
    BoardScene::SetUp();
    // The board comes before the pause because Settle steps until the game is in MODE_INPUT with
    // nothing moving, or 1200 frames have passed.
    Board({"0000000000", "0000000000"});
    // Nothing reads and clears the pick while the game is paused.
    Game::scene = Game::PAUSE;
  }
  static glm::vec2 Cell(int x, int y) {
    // Uses the same mapping as At: ten columns centred on 0, so cell (3, 0) is the world point
    // (-1.5, 0.5). The z of -0.5 lies on the camera's side of the blocks' centres.
    glm::vec3 p = ember::Camera::main()->WorldToScreenPoint({x - 4.5f, y + 0.5f, -0.5f});
    return {p.x, p.y};
  }
  static void Finger(ember::InputEvent::Type type, int id, glm::vec2 pos) {
    ember::InputEvent e;
    e.type = type;
    // For touch events the button field carries the finger id, which the tracker reports back as
    // fingerId.
    e.button = id;
    e.position = pos;
    ember::Input::Post(e);
  }
};

TEST_F(Touch, PressPicksAndKeepsThePickAfterTheRelease) {
  glm::vec2 a = Cell(3, 0);
  app_->Press(a.x, a.y);
  app_->Step(1);
  ember::Node* block = At(3, 0)->node();
  EXPECT_EQ(MyTouch::selectedNode.Get(), block);
  EXPECT_EQ(MyTouch::selectedNodeDown.Get(), block) << "set in the frame of the press";
  app_->Step(1);
  EXPECT_EQ(MyTouch::selectedNode.Get(), block);
  EXPECT_FALSE(MyTouch::selectedNodeDown) << "only in the frame of the press";
  app_->Release(a.x, a.y);
  app_->Step(3);
  EXPECT_EQ(MyTouch::selectedNode.Get(), block) << "kept until a reader clears it";
}

TEST_F(Touch, PressOnNothingAndSlidingOffPickNone) {
  glm::vec3 sky = ember::Camera::main()->WorldToScreenPoint({0.0f, 30.0f, 0.0f});
  app_->Press(sky.x, sky.y);
  app_->Step(1);
  EXPECT_FALSE(MyTouch::selectedNode);
  // A miss also resets the hit point, so no earlier one is left to read.
  EXPECT_EQ(MyTouch::selectedHit, glm::vec3(0.0f));
  app_->Release(sky.x, sky.y);
  app_->Step(1);
  glm::vec2 a = Cell(5, 1);
  app_->Press(a.x, a.y);
  app_->Step(1);
  EXPECT_TRUE(MyTouch::selectedNode);
  app_->Move(sky.x, sky.y);
  app_->Step(1);
  EXPECT_FALSE(MyTouch::selectedNode) << "none in the first frame over nothing";
}

TEST_F(Touch, FingerSlotsFillFreeAndRefill) {
  auto* tracker = app_->scene().FindObjectOfType<MyTouch>();
  ASSERT_TRUE(tracker);
  tracker->useMultiTouch = true;
  // Fingers 10 to 15 press columns 0 to 5, one finger more than there are slots. Slot, column and
  // id - 10 agree for the first five.
  for (int id = 0; id < 6; ++id) Finger(ember::InputEvent::Type::TouchDown, 10 + id, Cell(id, 0));
  app_->Step(1);
  ASSERT_EQ(MyTouch::status.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(MyTouch::status[i].fingerId, 10 + i);
    EXPECT_EQ(MyTouch::status[i].selectedNode.Get(), At(i, 0)->node());
    EXPECT_EQ(MyTouch::status[i].selectedNodeDown.Get(), At(i, 0)->node());
  }
  EXPECT_EQ(MyTouch::GetTouchNodeIndex(At(5, 0)->node()), -1) << "a sixth finger is ignored";
  EXPECT_EQ(MyTouch::GetTouchNodeIndex(At(2, 0)->node()), 2);
  app_->Step(1);
  EXPECT_FALSE(MyTouch::status[0].selectedNodeDown) << "only while the phase is began";
  // Finger 12 holds slot 2. Finger 15 gets no new event, so the tracker has to find it among the
  // touches still held.
  Finger(ember::InputEvent::Type::TouchUp, 12, Cell(2, 0));
  app_->Step(3);
  // The lifted finger's slot is freed once it is gone, and the waiting finger takes it.
  EXPECT_EQ(MyTouch::status[2].fingerId, 15);
  EXPECT_EQ(MyTouch::status[2].selectedNode.Get(), At(5, 0)->node());
}

TEST_F(Touch, TrailFollowsThePointerOnItsPlane) {
  ember::Node* trailNode = app_->scene().CreateNode("Trail");
  auto* particles = trailNode->AddComponent<ember::ParticleSystem>();
  particles->playOnAwake = false;
  // With emission off, the particles counted below can only come from the tracker's burst.
  particles->emissionEnabled = false;
  auto* trail = trailNode->AddComponent<common::MyTouch>();
  trail->useEffect = true;
  trail->fixedPosition = 5.0f;
  app_->Step(1);  // the new tracker starts
  glm::vec2 a = Cell(2, 1);
  app_->Press(a.x, a.y);
  app_->Step(1);
  glm::vec3 p = trailNode->position();
  EXPECT_FLOAT_EQ(p.z, 5.0f);
  // Projecting back shows that the trail lies under the pointer, not merely at the right depth.
  glm::vec3 back = ember::Camera::main()->WorldToScreenPoint(p);
  EXPECT_NEAR(back.x, a.x, 1.0f);
  EXPECT_NEAR(back.y, a.y, 1.0f);
  EXPECT_GE(particles->particleCount(), 20) << "a burst in the frame of the press";
}

TEST_F(Touch, NoPointerIsOverTheUiOfAnEmptyCanvasList) {
  glm::vec2 a = Cell(3, 0);
  app_->Press(a.x, a.y);
  app_->Step(1);
  EXPECT_FALSE(MyTouch::IsPointerOverUiAll());
  EXPECT_FALSE(MyTouch::IsPointerOverUiSingle());
}

}  // namespace
}  // namespace game::test

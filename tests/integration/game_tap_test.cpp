// Taps through the pointer: picking, sliding, releasing, the touch lock and taps while
// the board still moves.
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/integration/game_test_scene.h"

namespace game::test {
namespace {

class TapMechanics : public BoardScene {
 protected:
  glm::vec3 ScreenOf(glm::vec3 world) { return ember::Camera::main()->WorldToScreenPoint(world); }
  // Cells are one unit wide and the ten columns are centred on x 0, so cell (4, 1) is aimed at
  // through world (-0.5, 1.5, -0.5), on the side of the block towards the camera.
  glm::vec3 Cell(int x, int y) { return ScreenOf({x - 4.5f, y + 0.5f, -0.5f}); }
  // A fireCount of zero or more counts as burning. An empty cell gives false, and so does one
  // whose block has left MODE_DEFAULT, because At finds no block there.
  static bool Burning(int x, int y) {
    Block* b = At(x, y);
    return b && b->fireCount >= 0.0f;
  }
};

TEST_F(TapMechanics, ReleaseOnABlockTapsIt) {
  Board({"0000000000", "0000000000", "0000000000"});
  TapCell(4, 1);
  EXPECT_TRUE(Burning(4, 1));
  EXPECT_FALSE(Game::befCursor);
}

// A click held for no time at all (a touchpad tap) gives its press and release in one
// frame: the block is still picked while the button is seen held, and tapped after.
TEST_F(TapMechanics, AClickInsideOneFrameTaps) {
  Board({"0000000000", "0000000000", "0000000000"});
  glm::vec3 a = Cell(4, 1);
  app_->Press(a.x, a.y);
  app_->Release(a.x, a.y);
  app_->Step(2);
  EXPECT_TRUE(Burning(4, 1));
}

TEST_F(TapMechanics, SlidingOffTheBoardMakesNoTap) {
  Board({"0000000000", "0000000000", "0000000000"});
  glm::vec3 a = Cell(4, 1);
  // Height 30 is far above the three-row board, so the pointer leaves every block and the floor as
  // well.
  glm::vec3 sky = ScreenOf({0.0f, 30.0f, 0.0f});
  app_->Press(a.x, a.y);
  app_->Step(2);
  EXPECT_TRUE(Game::befCursor);
  app_->Move(sky.x, sky.y);
  app_->Step(2);
  app_->Release(sky.x, sky.y);
  app_->Step(2);
  // The whole row is checked, since the slide must light neither the pressed block nor one of its
  // neighbours.
  for (int x = 0; x < 10; ++x) EXPECT_FALSE(Burning(x, 1)) << x;
}

TEST_F(TapMechanics, SlidingOntoAnotherBlockTapsThatBlock) {
  Board({"0000000000", "0000000000", "0000000000"});
  glm::vec3 a = Cell(4, 1), b = Cell(7, 1);
  app_->Press(a.x, a.y);
  // The press gets frames of its own, so the first block is already marked when the pointer slides
  // on to the second.
  app_->Step(2);
  app_->Move(b.x, b.y);
  app_->Step(2);
  app_->Release(b.x, b.y);
  app_->Step(1);
  EXPECT_TRUE(Burning(7, 1));
  EXPECT_FALSE(Burning(4, 1));
}

TEST_F(TapMechanics, SlidingOntoTheFloorKeepsTheMark) {
  Board({"0000000000", "0000000000", "0000000000"});
  // This point lies on the front face of the floor's box, which spans y -1 to 0 and z -2 to 2.
  // Unlike the sky, the floor has a collider but is no block, so the mark stays on (4, 1) and the
  // release taps it.
  glm::vec3 a = Cell(4, 1), floor = ScreenOf({-4.0f, -0.5f, -2.0f});
  app_->Press(a.x, a.y);
  app_->Step(2);
  app_->Move(floor.x, floor.y);
  app_->Step(2);
  app_->Release(floor.x, floor.y);
  app_->Step(1);
  EXPECT_TRUE(Burning(4, 1));
}

TEST_F(TapMechanics, TouchLockIsFrozenWhileHeld) {
  Board({"0000000000", "0000000000", "0000000000"});
  Game::touchLock = 0.25f;
  glm::vec3 a = Cell(4, 1);
  app_->Press(a.x, a.y);
  // Sixty frames are a full second, four times the lock, so a lock that ran down while held would
  // show here.
  app_->Step(60);
  EXPECT_FLOAT_EQ(Game::touchLock, 0.25f);
  app_->Release(a.x, a.y);
  app_->Step(1);
  EXPECT_FALSE(Burning(4, 1)) << "a release during the lock makes no tap";
  // The lock runs again after the release: 0.25 s is 15 frames, so 20 more bring it to exactly
  // zero.
  app_->Step(20);
  EXPECT_EQ(Game::touchLock, 0.0f);
}

TEST_F(TapMechanics, PickedBlockIsMarkedAndWobblesForASecond) {
  Board({"0000000000", "0000000000", "0000000000"});
  glm::vec3 a = Cell(4, 1);
  app_->Press(a.x, a.y);
  app_->Step(2);
  Block* b = At(4, 1);
  ASSERT_TRUE(b);
  EXPECT_EQ(Game::befCursor.Get(), b->node());
  EXPECT_GT(b->countVib, 0.0f);
  ember::Node* mesh = b->node()->FindChild("Mesh");
  ASSERT_TRUE(mesh);
  app_->Move(a.x, a.y + 0.5f);  // held on the same block: the wobble restarts, no new mark
  app_->Step(30);
  EXPECT_NE(mesh->localScale().x, 1.0f);
  // Releasing in the sky makes no tap, so the block is still there after 70 frames, enough for the
  // one-second wobble to end. At rest countVib is -1 and the mesh is back at its plain scale.
  app_->Release(ScreenOf({0.0f, 30.0f, 0.0f}).x, ScreenOf({0.0f, 30.0f, 0.0f}).y);
  app_->Step(70);
  EXPECT_EQ(b->countVib, -1.0f);
  EXPECT_EQ(mesh->localScale(), glm::vec3(1.0f));
}

TEST_F(TapMechanics, ItemsAnnounceThemselvesWhenTheyComeIntoView) {
  Board({"0000000000", "0000000000", "0000000000"});
  Game::stockItem = {1, 0};
  Game::Generate(-4.5f);  // drops the owed item into column 0
  app_->Step(2);
  ember::Node* item = nullptr;
  for (ember::Node* n : app_->scene().FindGameObjectsWithTag(Game::TAG_FALLS))
    if (n->name == "ItemDown2") item = n;
  ASSERT_TRUE(item);
  // Board sets this flag on the blocks it builds, but the item was generated afterwards, so here
  // the flag comes from its own arrival.
  EXPECT_TRUE(item->GetComponent<Block>()->WasGreetinged);
  EXPECT_TRUE(item->FindChild("ItemAppear")) << "the sparkle rides on the item";
}

TEST_F(TapMechanics, ReleaseOverTheUiMakesNoTap) {
  Board({"0000000000", "0000000000", "0000000000"});
  // A full-screen image over the board, as a dialog's shade would be.
  ember::Node* canvas = app_->scene().CreateNode("Canvas");
  canvas->rect.isRect = true;
  canvas->AddComponent<ember::Canvas>();
  ember::Node* shade = app_->scene().CreateNode("Shade", canvas);
  shade->rect.isRect = true;
  // Anchors in opposite corners with a zero sizeDelta stretch the shade over the whole canvas, so
  // it covers the cell wherever that is on the screen.
  shade->rect.anchorMin = {0.0f, 0.0f};
  shade->rect.anchorMax = {1.0f, 1.0f};
  shade->rect.sizeDelta = {0.0f, 0.0f};
  shade->AddComponent<ember::Image>();
  app_->Step(1);
  glm::vec3 a = Cell(4, 1);
  app_->Press(a.x, a.y);
  app_->Step(1);
  EXPECT_TRUE(common::MyTouch::IsPointerOverUiAll());
  EXPECT_TRUE(common::MyTouch::IsPointerOverUiSingle());
  app_->Release(a.x, a.y);
  app_->Step(2);
  EXPECT_FALSE(Burning(4, 1));
}

TEST_F(TapMechanics, NoTapWhileTheBoardMoves) {
  // Passing false skips Settle, and the three frames of TapCell are too few for the board to come
  // to rest.
  Board({"0000000000", "0000000000", "0000000000"}, false);
  TapCell(4, 1);
  EXPECT_EQ(Game::mode, Game::MODE_DEMO);
  EXPECT_FALSE(Burning(4, 1));
}


// A collapsed block keeps its collider for a second. The board rests again once its
// replacement has landed, and taps are taken from then on; only the evaluation waits
// for the removal, since it rebuilds the grid from the colliders.
TEST_F(TapMechanics, ATapWhileACollapsedItemAwaitsRemovalIsTaken) {
  Board({"0000000000", "0000000000", "0000400000"});
  TapCell(4, 0);
  app_->Step(12 - 3);  // 0.2 s after the item's tap
  ASSERT_TRUE(Game::IsBoardMoving()) << "its replacement is still falling";
  glm::vec3 a = Cell(7, 1);
  app_->Press(a.x, a.y);
  app_->Step(1);
  ASSERT_TRUE(app_->StepUntil([] { return !Game::IsBoardMoving(); }, 60, "the board rests"));
  ASSERT_TRUE(Game::IsRemovalPending());
  app_->Release(a.x, a.y);
  app_->Step(1);
  EXPECT_TRUE(Burning(7, 1));
}

TEST_F(TapMechanics, TheBoardIsNotEvaluatedWithACollapsedBlockStillInPlace) {
  Board({"0000000000", "0000000000", "0000400000"});
  TapCell(4, 0);
  for (int f = 0; f < 60 && Game::IsRemovalPending(); ++f) {
    EXPECT_NE(Game::stage(4, 0), TYPE_ITEM_D2) << "frame " << f << ": the tapped item is back";
    app_->Step(1);
  }
  Settle();
  EXPECT_EQ(Game::stage(4, 0), TYPE_SOIL) << "the soil above has fallen into the cell";
}

}  // namespace
}  // namespace game::test

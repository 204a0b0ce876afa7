// A headless game on fixed boards: fire, blasts, taps, rescues, wall lines and the
// agreement of the safety test with what a tap really does.
#include <algorithm>
#include <cmath>

#include "common/audio/music.h"
#include "common/system/signboard.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game/game_audio_tables.h"
#include "tests/integration/game_test_scene.h"

namespace game::test {
namespace {

// Boards are written top row first, so the last string is y = 0. In the digits, 0 is soil, 1 a
// bomb, 2 a wall, 3 a survivor, 4 and 5 items, 6 a corpse and 7 a dummy.
const std::vector<std::string> kSoil4 = {"0000000000", "0000000000", "0000000000", "0000000000"};

// Taps (x, y) directly and steps until the tapped block has collapsed; the seconds taken.
float TapAndTimeCollapse(BoardScene& s, int x, int y) {
  // The handle follows this block, not the cell, so it still tells that the block is gone when
  // another has taken its place.
  ember::Handle<Block> tapped = BoardScene::Keep(x, y);
  EXPECT_TRUE(tapped);
  tapped->Tap();
  int frames = 0;
  s.app_->StepUntil(
      [&] {
        // The condition doubles as the frame counter: it counts how often it is asked, and the
        // count times the fixed step gives the seconds.
        ++frames;
        return BoardScene::Removed(tapped);
      },
      600, "the tapped block to collapse");
  return frames * ember::Time::fixedDeltaTime;
}

// The parameter is the fire power.
class FireReach : public BoardScene, public ::testing::WithParamInterface<int> {};

TEST_P(FireReach, BurnsEveryBlockWithinPowerMinusOneSteps) {
  const int power = GetParam();
  Board(kSoil4);
  Game::SetFirePower(power);
  // Handles to all forty blocks are taken before the tap, because afterwards the cells may hold
  // blocks that fell in from above.
  std::vector<std::pair<Vector2I, ember::Handle<Block>>> cells;
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 4; ++y) cells.push_back({{x, y}, Keep(x, y)});
  float seconds = TapAndTimeCollapse(*this, 4, 1);
  // Power 1 takes 1.0 s, power 2 takes 1.25 s and power 3 takes 1.5 s, give or take two and a half
  // frames at 60 a second.
  EXPECT_NEAR(seconds, 0.75f + 0.25f * power, 2.5f / 60.0f);
  app_->Step(3);  // every lit block collapses at about the same moment
  for (auto& [cell, block] : cells) {
    // Distance is counted in steps along rows and columns. With power 3 the fire from (4, 1) takes
    // (6, 1) and (5, 2), both two steps away, but not (7, 1). The comparison works both ways:
    // blocks beyond the reach must still be there.
    int steps = std::abs(cell.x - 4) + std::abs(cell.y - 1);
    EXPECT_EQ(Removed(block), steps <= power - 1) << cell.x << "," << cell.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Powers, FireReach, ::testing::Values(1, 2, 3));

struct ShieldCase {
  // Shown when an expectation fails, to tell which board it was.
  const char* what;
  std::vector<std::string> board;
  Vector2I tap;
  bool survivorDies;
};

class Shields : public BoardScene, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(Shields, SurvivorLivesOrDies) {
  const ShieldCase& c = GetParam();
  Board(c.board);
  At(c.tap.x, c.tap.y)->Tap();
  // 150 frames are 2.5 s, well past the 1.5 s a block burns at power 3.
  app_->Step(150);
  EXPECT_EQ(Game::scene == Game::GAMEOVER, c.survivorDies) << c.what;
  if (c.survivorDies) {
    app_->Step(2);
    // The survivor stands at (2, 1) on each of these boards, so this is where its corpse must be.
    Block* corpse = At(2, 1);
    ASSERT_TRUE(corpse) << c.what;
    EXPECT_EQ(corpse->node()->name, "Corpse") << c.what;
  }
}

// With power 3 the fire reaches two steps, just the distance from (0, 1) to the survivor at (2,
// 1). A wall or dummy at (1, 1) blocks that path, and the way round it is longer than two steps.
// In the last case the tapped block is a bomb, and its blast goes through the dummy.
INSTANTIATE_TEST_SUITE_P(
    Boards, Shields,
    ::testing::Values(
        ShieldCase{
            "open path of two steps", {"0000000000", "0030000000", "0000000000"}, {0, 1}, true},
        ShieldCase{"a wall shields", {"0000000000", "0230000000", "0000000000"}, {0, 1}, false},
        ShieldCase{
            "a dummy shields from fire", {"0000000000", "0730000000", "0000000000"}, {0, 1}, false},
        ShieldCase{"a dummy does not shield from a blast",
                   {"0000000000", "1730000000", "0000000000"},
                   {0, 1},
                   true}));

// The tapped soil lights the bomb next to it at (1, 1), and the other bomb is at (8, 1). After 78
// frames the row still stands; after 18 more, 1.6 s in all, the blast has cleared it up to the
// last column.
TEST_F(BoardScene, BombReachedByFireBurnsThenBlastsAndChains) {
  Board({"0000000000", "0100000010", "0000000000"});
  auto far = Keep(9, 1), second = Keep(8, 1), mid = Keep(5, 1);
  At(0, 1)->Tap();
  app_->Step(static_cast<int>(1.3f * 60));
  EXPECT_FALSE(Removed(mid)) << "the bomb burns before it blasts";
  app_->Step(static_cast<int>(0.3f * 60));
  EXPECT_TRUE(Removed(mid));
  EXPECT_TRUE(Removed(second));
  EXPECT_TRUE(Removed(far));
}

// The bomb at (2, 1) is tapped itself, so it goes off within three frames without burning first.
// To the left the blast passes the soil and kills the survivor at (0, 1); to the right it ends at
// the wall at (4, 1), which stays.
TEST_F(BoardScene, BlastStopsAtWallsAndKillsSurvivorsInItsStretch) {
  Board({"0000000000", "3010200003", "0000000000"});
  auto wall = Keep(4, 1), beyond = Keep(5, 1), farSurvivor = Keep(9, 1);
  At(2, 1)->Tap();
  app_->Step(3);
  EXPECT_EQ(Game::scene, Game::GAMEOVER);
  EXPECT_FALSE(Removed(wall));
  EXPECT_FALSE(Removed(beyond));
  EXPECT_FALSE(Removed(farSurvivor));
}

TEST_F(BoardScene, AfterADeathNoRescueCounts) {
  // The fire kills the survivor at (2, 1) and lights the bomb, whose blast later takes
  // the support of the survivor at (5, 1).
  Board({"0000000000", "0030030000", "1000000000"});
  // The survivor at (2, 1) is two steps from this cell and the bomb at (0, 0) one step, so both
  // are within reach of power 3. The survivor at (5, 1) is five steps away.
  At(1, 0)->Tap();
  app_->StepUntil([] { return Game::scene == Game::GAMEOVER; }, 200, "the death");
  app_->Step(3);
  ASSERT_TRUE(At(2, 1));
  EXPECT_EQ(At(2, 1)->node()->name, "Corpse");
  app_->Step(240);
  // The second survivor has dropped from row 1 to the floor, which would be a rescue in a running
  // game. The count and the score must stay at zero.
  ASSERT_TRUE(At(5, 0));
  EXPECT_EQ(At(5, 0)->node()->name, "Survivor") << "the other survivor is on the floor";
  EXPECT_EQ(Game::escaper, 0);
  EXPECT_EQ(Game::score, 0);
}

TEST_F(BoardScene, TapsOnWallSurvivorCorpseAndDummyChangeNothing) {
  Board({"0000000000", "2367000000", "0000000000"});
  // A value other than zero, so that a reset of the combo would show as well as an increase.
  Game::combo = 5;
  for (int x = 0; x < 4; ++x) {
    auto b = Keep(x, 1);
    b->Tap();
    app_->Step(5);
    EXPECT_FALSE(Removed(b)) << x;
    EXPECT_EQ(Game::combo, 5) << x;
    EXPECT_EQ(Game::mode, Game::MODE_INPUT) << x;
  }
}

// The item is one step from the tapped soil and burns with it. Its effect belongs to a tap, so the
// power stays at 3.
TEST_F(BoardScene, ItemDestroyedByFireChangesNothing) {
  Board({"0000000000", "0400000000", "0000000000"});
  auto item = Keep(1, 1);
  At(0, 1)->Tap();
  app_->Step(120);
  EXPECT_TRUE(Removed(item));
  EXPECT_EQ(Game::firePower, 3);
}

TEST_F(BoardScene, TappedItemLowersThePowerForOneIgnition) {
  Board({"0000000000", "0000000005", "0000000000"});
  // The item is in the last column, away from the cells at (0, 1) and (1, 1) that are used further
  // on.
  At(9, 1)->Tap();
  EXPECT_EQ(Game::firePower, 1);
  Settle();
  EXPECT_EQ(Game::firePower, 1) << "a bomb-less evaluation keeps the power until it is used";
  auto neighbour = Keep(1, 1);
  // With power 1 the block burns for 0.75 + 0.25 = 1.0 s and the fire reaches zero steps, so even
  // the block beside it survives. Once this ignition is over the power is back at 3.
  float seconds = TapAndTimeCollapse(*this, 0, 1);
  EXPECT_NEAR(seconds, 1.0f, 2.5f / 60.0f);
  app_->Step(3);
  EXPECT_FALSE(Removed(neighbour));
  Settle();
  EXPECT_EQ(Game::firePower, 3);
}

TEST_F(BoardScene, RescuesScoreDangerTimesCombo) {
  // A bomb in the bottom row takes the support of both survivors at once.
  Board({"0000000000", "0000030300", "1000000000"});
  // Read before the tap, because later evaluations may change it. It must be above zero, or the
  // score check would hold even if nothing had been scored.
  const int danger = Game::extreme;
  ASSERT_GT(danger, 0);
  At(0, 0)->Tap();
  app_->StepUntil([] { return Game::escaper == 2; }, 600, "two rescues");
  EXPECT_EQ(Game::combo, 2);
  // The first rescue counts once and the second twice, so a danger of 20 would give 20 + 40 = 60.
  EXPECT_EQ(Game::score, danger * 1 + danger * 2);
  EXPECT_EQ(Game::scene, Game::PLAY);
}

TEST_F(BoardScene, WallLinesVanishAtRest) {
  Board({"0000000000", "2000000000", "2000000000", "2220000000"}, false);
  // A column of three and a row of three share the corner at (0, 0), and both lines must go. The
  // handles are taken before the board settles, while the walls are still in their cells.
  auto corner = Keep(0, 0), right = Keep(2, 0), top = Keep(0, 2);
  Settle();
  EXPECT_TRUE(Removed(corner));
  EXPECT_TRUE(Removed(right));
  EXPECT_TRUE(Removed(top));
  EXPECT_EQ(Game::stockItem, (std::array<int, 2>{0, 0}));
}

TEST_F(BoardScene, FourWallsOweAnItemThatIsTheFirstNewBlock) {
  Board({"0000000000", "2222000000"}, false);
  app_->StepUntil([] { return Game::mode == Game::MODE_INPUT; }, 600, "first rest");
  // The walls are removed at the first evaluation; the first replacement is the item.
  std::vector<ember::Node*> items;
  // New blocks are looked up by tag and name, since the item may still be falling and not yet be
  // in a cell.
  app_->scene().FindGameObjectsWithTag(Game::TAG_FALLS, items);
  int found = 0;
  for (ember::Node* n : items)
    if (n->name == "ItemDown2" && std::abs(n->position().x - (-4.5f)) < 0.01f) ++found;
  // Exactly one item, in column 0: its centre is at x = 0 - 5 + 0.5 = -4.5. The stock is then back
  // at zero, so the item owed has been handed out.
  EXPECT_EQ(found, 1);
  EXPECT_EQ(Game::stockItem, (std::array<int, 2>{0, 0}));
}

TEST_F(BoardScene, FirePowerGaugeHasOnePipPerPowerCentredUnderTheBoard) {
  auto pips = [&] {
    app_->Step(1);  // destroyed pips go at the end of the frame
    return app_->scene().FindGameObjectsWithTag(Game::TAG_GAUGE);
  };
  ASSERT_EQ(pips().size(), 3u);
  Game::SetFirePower(2);
  std::vector<ember::Node*> two = pips();
  ASSERT_EQ(two.size(), 2u);
  std::vector<float> xs;
  for (ember::Node* n : two) {
    xs.push_back(n->position().x);
    EXPECT_FLOAT_EQ(n->position().y, 0.3f) << "standing on the floor: half its 0.6 height up";
    EXPECT_FLOAT_EQ(n->position().z, -1.2f);
  }
  // Sorted because the order in which the search returns the pips is not the matter here, just
  // their places: one unit apart and centred on x = 0.
  std::sort(xs.begin(), xs.end());
  EXPECT_FLOAT_EQ(xs[0], -0.5f);
  EXPECT_FLOAT_EQ(xs[1], 0.5f);
  Game::SetFirePower(2);  // the power in force: nothing is rebuilt
  // Compares the nodes themselves, not their number, so pips replaced by new ones would be
  // noticed.
  EXPECT_EQ(pips(), two);
}

TEST_F(BoardScene, BoardThatNeverRestsIsNeverEvaluated) {
  Board({"0000000000", "2220000000"}, false);
  ember::Node* restless = At(9, 0)->node();
  for (int i = 0; i < 120; ++i) {
    // Woken again before each step, this one body keeps the board from coming to rest for the
    // whole 120 frames.
    restless->GetComponent<ember::Rigidbody>()->WakeUp();
    app_->Step(1);
  }
  EXPECT_EQ(Game::mode, Game::MODE_DEMO);
  EXPECT_TRUE(At(0, 0)) << "no wall line was removed while a body stays awake";
  Settle();
  // Without the waking the board rests and the line goes. The cell may now be empty or hold
  // another block, so just a wall there is a failure; the first At keeps the name from being read
  // on an empty cell.
  EXPECT_FALSE(At(0, 0) && At(0, 0)->node()->name == "Wall");
}

TEST_F(BoardScene, CheckmateRaisesTheBannerAndItsMusicUntilASafeCellAppears) {
  // The handle can be null, and the banner counts as up when its component is enabled and its node
  // is active, parents included.
  auto bannerUp = [] {
    common::Signboard* r = Game::scrDecal[1].Get();
    return r && r->enabled() && r->node()->activeInHierarchy();
  };
  // Every soil cell touches a survivor; no item, no bomb.
  Board({"3030303030", "0303030303", "2020202020"});
  EXPECT_EQ(Game::extreme, 100);
  EXPECT_TRUE(bannerUp());
  EXPECT_TRUE(common::Music::Check(BGM::CHECK_MATE));
  // One survivor in a corner leaves soil far from it, so there are safe cells again and the banner
  // must go without any tap.
  Board({"0000000000", "0000000000", "0000000003"});
  EXPECT_FALSE(bannerUp());
  EXPECT_LT(Game::extreme, 100);
}

struct AgreeCase {
  std::vector<std::string> board;
  Vector2I tap;
};

class SafetyAgrees : public BoardScene, public ::testing::WithParamInterface<AgreeCase> {};

TEST_P(SafetyAgrees, WithWhatATapDoes) {
  const AgreeCase& c = GetParam();
  Board(c.board);
  // Must be asked before the tap, which changes the board the answer depends on.
  bool predicted = Game::IsSafety(c.tap.x, c.tap.y, Game::firePower);
  At(c.tap.x, c.tap.y)->Tap();
  app_->Step(150);
  // Checked in both directions: a safe cell must not end the game, and an unsafe one must.
  EXPECT_EQ(Game::scene != Game::GAMEOVER, predicted);
}

// The first two boards are the edge of the reach at power 3: a survivor two steps away dies, one
// three steps away lives. In the fourth the fire lights the bomb at (1, 1), whose blast runs along
// the row to the survivor at (8, 1); in the fifth a wall at (7, 1) stands between them.
INSTANTIATE_TEST_SUITE_P(
    Boards, SafetyAgrees,
    ::testing::Values(AgreeCase{{"0000000000", "0030000000", "0000000000"}, {0, 1}},
                      AgreeCase{{"0000000000", "0003000000", "0000000000"}, {0, 1}},
                      AgreeCase{{"0000000000", "0230000000", "0000000000"}, {0, 1}},
                      AgreeCase{{"0000000000", "0100000030", "0000000000"}, {0, 1}},
                      AgreeCase{{"0000000000", "0100000230", "0000000000"}, {0, 1}},
                      AgreeCase{{"0000000000", "0000310000", "0000000000"}, {6, 1}},
                      AgreeCase{{"0030000000", "0000000000", "0000000000"}, {2, 0}},
                      AgreeCase{{"0000000000", "0060300000", "0000000000"}, {1, 1}}));

}  // namespace
}  // namespace game::test

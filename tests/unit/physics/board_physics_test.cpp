// The behaviour the board's rules rely on: a dropped board settles into its cells and
// sleeps, removals let columns fall, rays find neighbours, landings report one contact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/test_app.h"
#include "tests/unit/physics/physics_board.h"

namespace ember::test {
namespace {

// Drives the physics world frame by frame and checks where blocks come to rest, what rays hit and
// which contacts are reported. The BoardPhysics fixture owns the app and the floor; a test drops
// or places blocks, lets SettleSeconds step until the bodies sleep, and then compares columns with
// cell centres. A board is a list of columns, and a block's index in its column is the row it is
// expected in, so tests that remove blocks must keep these lists in step with the scene. Frames
// are counted at this rate, so 60 steps are one second.
constexpr int kFramesPerSecond = 60;

// Records every contact begin its node receives.
class ContactLog : public Component {
  EMBER_COMPONENT(ContactLog)
 public:
  // Stores a copy, because the test reads the collisions long after the step that reported them.
  void OnCollisionEnter(const Collision& c) override { received.push_back(c); }
  std::vector<Collision> received;
};

class BoardPhysics : public ::testing::Test {
 protected:
  // The app member is constructed before SetUp runs, so the floor is created in its world.
  void SetUp() override { floor = MakeFloor(); }

  // Steps until every body sleeps; returns the simulated seconds it took, or -1.
  float SettleSeconds(float limit) {
    // A limit of 3 s means 180 steps. The check follows a step, so the smallest result is 1/60 and
    // a caller can tell success from -1 by testing for more than 0.
    for (int frame = 1; frame <= static_cast<int>(limit * kFramesPerSecond); ++frame) {
      app.Step(1);
      if (Physics::AllBodiesSleeping()) return static_cast<float>(frame) / kFramesPerSecond;
    }
    return -1.0f;
  }

  // Every block of the column stands in its cell, bottom to top.
  void ExpectColumnInCells(const std::vector<Node*>& column, int x) {
    // The index is the row, so a caller that removed a block must have erased it from the list
    // before calling this.
    for (size_t k = 0; k < column.size(); ++k) {
      glm::vec3 cell = CellCentre(x, static_cast<int>(k));
      glm::vec3 p = column[k]->position();
      EXPECT_NEAR(p.x, cell.x, 0.05f) << "column " << x << " block " << k;
      EXPECT_NEAR(p.y, cell.y, 0.05f) << "column " << x << " block " << k;
      EXPECT_TRUE(column[k]->GetComponent<Rigidbody>()->IsSleeping());
    }
  }

  // Declared before the floor pointer and built first; the scene that holds the floor lives in it.
  TestApp app;
  Node* floor = nullptr;
};

TEST_F(BoardPhysics, DroppedBoardRestsInItsCellsAndSleepsWithinThreeSeconds) {
  auto board = DropBoard();
  // Without this check, a world that never woke its bodies would pass the settling test after a
  // single step.
  EXPECT_FALSE(Physics::AllBodiesSleeping()) << "new bodies are awake";
  float seconds = SettleSeconds(3.0f);
  ASSERT_GT(seconds, 0.0f) << "the board did not sleep within 3 s";
  // Puts the measured time into the test report, so a slow change shows before the limit is
  // reached.
  RecordProperty("settle_seconds", std::to_string(seconds));
  for (int x = 0; x < 10; ++x) ExpectColumnInCells(board[x], x);
  // Ten columns of eight blocks; the floor is not counted, as it has no rigid body.
  EXPECT_EQ(Physics::BodyCount(), 80);

  // Rays of length 1 from every centre find the four neighbours, the floor or nothing.
  auto at = [&](int x, int y) -> Node* {
    // Tested before the array access, so a step down from row 0 yields the floor and not an index
    // of -1.
    if (y < 0) return floor;
    return x >= 0 && x < 10 && y < 8 ? board[x][y] : nullptr;
  };
  const int steps[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 8; ++y) {
      for (const auto& d : steps) {
        RaycastHit hit;
        // A ray as long as the distance between two centres reaches into the neighbouring cell but
        // not through it to the next one.
        bool found = Physics::Raycast(CellCentre(x, y), {d[0], d[1], 0}, 1.0f, hit);
        Node* expected = at(x + d[0], y + d[1]);
        // The node is read only when the ray hit something; otherwise the result is compared as
        // null, which is what lies beyond the sides and the top.
        EXPECT_EQ(found ? hit.node : nullptr, expected)
            << "from " << x << "," << y << " towards " << d[0] << "," << d[1];
      }
    }
  }
}

// Each way a block can leave the board must let its column fall at once.
TEST_F(BoardPhysics, RemovingABottomBlockLetsItsColumnFallOneRowAndSleepAgain) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*remove)(Node*);
  };
  const Case cases[] = {
      {"Destroy", [](Node* n) { Destroy(n); }},
      {"DestroyImmediate", [](Node* n) { DestroyImmediate(n); }},
      {"SetActive(false)", [](Node* n) { n->SetActive(false); }},
      {"remove the Rigidbody and BoxCollider",
       [](Node* n) {
         DestroyImmediate(n->GetComponent<Rigidbody>());
         DestroyImmediate(n->GetComponent<Collider>());
       }},
  };
  auto board = DropBoard();
  ASSERT_GT(SettleSeconds(3.0f), 0.0f);
  // Advances by two, so the cases use columns 0, 2, 4 and 6, and the columns 1, 3, 5 and 7 beside
  // them stay full.
  int x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Node*>& column = board[x];
    Node* bottom = column.front();
    // Done before the removal, so that the block that stood in row 1 becomes index 0 and is
    // expected one row lower.
    column.erase(column.begin());
    c.remove(bottom);
    app.Step(1);
    // Sleeping bodies are not simulated, so a column that was not woken would hang in the air and
    // still count as settled.
    EXPECT_FALSE(Physics::AllBodiesSleeping()) << "the column above must wake";
    float seconds = SettleSeconds(3.0f);
    ASSERT_GT(seconds, 0.0f);
    RecordProperty(std::string("resettle_seconds_") + std::to_string(x), std::to_string(seconds));
    ExpectColumnInCells(column, x);
    ExpectColumnInCells(board[x + 1], x + 1);  // the neighbour did not move
    x += 2;
  }
}

// Columns a hair apart never touch: each is a simulation island of its own, so a falling
// column leaves its neighbours asleep. A body that is moved across, or let go sideways,
// still meets the columns it reaches.
TEST_F(BoardPhysics, ColumnsSleepApartButBodiesMovedAcrossStillMeetThem) {
  auto board = DropBoard(10, 6);
  ASSERT_GT(SettleSeconds(3.0f), 0.0f);
  auto sleeps = [](const std::vector<Node*>& column) {
    return std::all_of(column.begin(), column.end(),
                       [](Node* n) { return n->GetComponent<Rigidbody>()->IsSleeping(); });
  };
  Destroy(board[4].front());
  board[4].erase(board[4].begin());
  for (int frame = 0; frame < 30; ++frame) {
    app.Step(1);
    EXPECT_TRUE(sleeps(board[3]) && sleeps(board[5])) << "frame " << frame;
  }
  EXPECT_FALSE(sleeps(board[4])) << "the column falls";
  ASSERT_GT(SettleSeconds(3.0f), 0.0f);
  ExpectColumnInCells(board[4], 4);

  // Teleported by code from the top of column 8 to above column 1: it lands on column 1.
  Node* moved = board[8].back();
  moved->SetPosition({CellCentre(1, 0).x, 7.5f, 0.0f});
  ASSERT_GT(SettleSeconds(3.0f), 0.0f);
  EXPECT_NEAR(moved->position().y, CellCentre(1, 6).y, 0.05f) << "it rests on the column";

  // Let go sideways: the top block of column 6 slides into column 7's top block.
  Node* loose = board[6].back();
  Rigidbody* body = loose->GetComponent<Rigidbody>();
  body->constraints = RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation;
  body->useGravity = false;
  body->SetVelocity({0.3f, 0.0f, 0.0f});
  float furthest = loose->position().x;
  for (int frame = 0; frame < 60; ++frame) {
    app.Step(1);
    furthest = std::max(furthest, loose->position().x);
  }
  EXPECT_LT(furthest, CellCentre(7, 0).x - 0.97f) << "stopped at its neighbour's face";
}

// The game's turn: blocks vanish together (a blast along a row, a fire up a column) and
// each is replaced by a new block 1.5 above the highest one of its column.
TEST_F(BoardPhysics, ABoardRefilledAfterRemovalsSettlesBackIntoItsCells) {
  struct Cell {
    int x, row;
  };
  struct Case {
    const char* name;
    std::vector<Cell> removed;
  };
  const Case cases[] = {
      {"a row of five", {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
      {"three up a column", {{7, 0}, {7, 1}, {7, 2}}},
      {"a cross at the bottom", {{0, 0}, {1, 0}, {2, 0}, {1, 1}}},
  };
  auto board = DropBoard();
  ASSERT_GT(SettleSeconds(3.0f), 0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Collects the nodes before anything is erased. With rows 0, 1 and 2 of column 7, erasing the
    // first would shift the others, and row 1 would then name a different block.
    std::vector<Node*> gone;
    for (const Cell& cell : c.removed) gone.push_back(board[cell.x][cell.row]);
    for (Node* n : gone) {
      // Turns a world x back into a column index: a block at x = -2.5 gives 2.5, which the cast
      // cuts to column 2.
      auto& column = board[static_cast<int>(n->position().x + 5.0f)];
      column.erase(std::find(column.begin(), column.end(), n));
      Destroy(n);
      // A column with no blocks left counts from 0, so its new block starts at 1.5.
      float top = 0.0f;
      // Blocks added earlier in this loop count too, as no step is made in between. A column whose
      // top block is at 7.5 gets its three new ones at about 9, 10.5 and 12, clear of each other.
      for (Node* m : column) top = std::max(top, m->position().y);
      column.push_back(MakeBlock({n->position().x, top + 1.5f, 0.0f}));
    }
    float seconds = SettleSeconds(3.0f);
    ASSERT_GT(seconds, 0.0f);
    RecordProperty(std::string("refill_seconds_") + c.name, std::to_string(seconds));
    // Checks the untouched columns as well, since a blast must not push its neighbours out of
    // line.
    for (int x = 0; x < 10; ++x) ExpectColumnInCells(board[x], x);
  }
}

TEST_F(BoardPhysics, RaysFindNeighboursAndNeverTheColliderTheyStartIn) {
  // Column 0 full; column 1 only its bottom block; column 2 empty; column 3 its bottom.
  std::vector<std::vector<Node*>> board(4);
  // Placed straight into their cells, so settling here means little more than falling asleep.
  for (int k = 0; k < 8; ++k) board[0].push_back(MakeBlock(CellCentre(0, k)));
  board[1].push_back(MakeBlock(CellCentre(1, 0)));
  board[3].push_back(MakeBlock(CellCentre(3, 0)));
  ASSERT_GT(SettleSeconds(3.0f), 0.0f);

  const glm::vec3 left{-1, 0, 0}, right{1, 0, 0}, up{0, 1, 0}, down{0, -1, 0};
  struct Case {
    const char* name;
    glm::vec3 origin, direction;
    float length;
    Node* expected;  // none: the ray finds nothing
    // Measured to the near face. Side by side, a block begins 0.51 from the neighbouring centre,
    // being a little narrower than its cell; stacked blocks touch, so up and down it is 0.5.
    // Across one empty cell it is 1 + 0.51 = 1.51.
    float distance;
  };
  const Case cases[] = {
      {"right to the neighbour", CellCentre(0, 0), right, 1.0f, board[1][0], 0.51f},
      {"left to the neighbour", CellCentre(1, 0), left, 1.0f, board[0][0], 0.51f},
      {"up to the block above", CellCentre(0, 3), up, 1.0f, board[0][4], 0.5f},
      {"down to the block below", CellCentre(0, 3), down, 1.0f, board[0][2], 0.5f},
      {"down from the bottom row to the floor", CellCentre(0, 0), down, 10.0f, floor, 0.5f},
      {"from inside the floor up", {CellCentre(0, 0).x, -0.1f, 0}, up, 10.0f, board[0][0], 0.1f},
      {"from deep in the floor up", {CellCentre(1, 0).x, -0.5f, 0}, up, 10.0f, board[1][0], 0.5f},
      {"across an empty cell", CellCentre(1, 0), right, 1.0f, nullptr, 0},
      {"over an empty cell", CellCentre(3, 0), left, 1.0f, nullptr, 0},
      {"across an empty cell with reach", CellCentre(1, 0), right, 2.0f, board[3][0], 1.51f},
      {"up from the top of a column", CellCentre(0, 7), up, 10.0f, nullptr, 0},
      {"up an empty column from the floor", {CellCentre(2, 0).x, -0.1f, 0}, up, 10.0f, nullptr, 0},
      {"a direction that is not unit length",
       CellCentre(0, 0),
       {3, 0, 0},
       1.0f,
       board[1][0],
       0.51f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    bool found = Physics::Raycast(c.origin, c.direction, c.length, hit);
    if (!c.expected) {
      EXPECT_FALSE(found) << "hit " << (hit.node ? hit.node->name : "?");
      // Without a hit the fields below have no meaning, so the case ends here.
      continue;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.node, c.expected);
    EXPECT_EQ(hit.collider, c.expected->GetComponent<Collider>());
    // For the floor both sides are null: a static collider has no rigid body to report.
    EXPECT_EQ(hit.rigidbody, c.expected->GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.distance, c.distance, 0.03f);
    // Distance is in world units whatever the length of the direction. With (3, 0, 0) and a reach
    // of 1, the ray still ends after 1 unit and the hit is at 0.51, not a third of that.
    EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * hit.distance)),
                0.0f, 1e-4f);
    EXPECT_LT(glm::dot(hit.normal, c.direction), 0.0f) << "the normal faces the ray";
  }
}

TEST_F(BoardPhysics, RaysCanSkipAColliderAndListEveryHitNearestFirst) {
  std::vector<Node*> column;
  for (int k = 0; k < 3; ++k) column.push_back(MakeBlock(CellCentre(4, k)));
  ASSERT_GT(SettleSeconds(3.0f), 0.0f);
  // Lies just inside the floor, so the floor itself must be missing from the results below.
  glm::vec3 origin{CellCentre(4, 0).x, -0.1f, 0.0f};

  RaycastHit hit;
  // Skipping the lowest block makes the ray go on to the second one, where it would otherwise stop
  // at the first.
  ASSERT_TRUE(Physics::Raycast(origin, {0, 1, 0}, 10.0f, hit, column[0]->GetComponent<Collider>()));
  EXPECT_EQ(hit.node, column[1]);

  std::vector<RaycastHit> all;
  // Three hits for three blocks: the floor that the ray starts in is not listed.
  ASSERT_EQ(Physics::RaycastAll(origin, {0, 1, 0}, 10.0f, all), 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(all[k].node, column[k]);
  // A zero vector cannot be normalised, so it has to be caught before any division by its length.
  EXPECT_EQ(Physics::RaycastAll(origin, {0, 0, 0}, 10.0f, all), 0) << "no direction, no ray";
}

TEST_F(BoardPhysics, RaysSeeFallingBodiesWhereTheirNodesAreAndFacesAtTheirEnd) {
  // High enough that it is still in the air after the 80 steps of this test: it falls about 9
  // units in them.
  Node* block = MakeBlock({0, 60, 0});
  app.Step(60);  // falling at about 10 m/s, a sixth of a unit per step
  for (int frame = 0; frame < 20; ++frame) {
    app.Step(1);
    glm::vec3 p = block->position();
    RaycastHit hit;
    // The top face is 0.5 above the centre, so a ray at 0.45 hits and one at 0.55 misses. A
    // collider one step behind its node would be about 0.17 too high, and the second ray would hit
    // it.
    ASSERT_TRUE(Physics::Raycast({p.x - 3.0f, p.y + 0.45f, 0}, {1, 0, 0}, 3.0f, hit));
    EXPECT_EQ(hit.node, block);
    EXPECT_FALSE(Physics::Raycast({p.x - 3.0f, p.y + 0.55f, 0}, {1, 0, 0}, 3.0f, hit));
  }
  // The floor's top face lies exactly at the end of this ray.
  RaycastHit hit;
  // The start is 2 above the floor and the ray is 2 long, so a hit at exactly full length must
  // count.
  ASSERT_TRUE(Physics::Raycast({4.0f, 2.0f, 0}, {0, -1, 0}, 2.0f, hit));
  EXPECT_EQ(hit.node, floor);
  EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
}

TEST_F(BoardPhysics, LandingReportsOneBeginPerTouchingPairWithItsContactPoint) {
  // The logs are attached before the first step, as a contact that begins earlier would not be
  // recorded.
  auto* floorLog = floor->AddComponent<ContactLog>();
  auto board = DropBoard(3, 8);
  std::map<Node*, ContactLog*> logs;
  for (auto& column : board)
    for (Node* block : column) logs[block] = block->AddComponent<ContactLog>();
  ASSERT_GT(SettleSeconds(3.0f), 0.0f);
  // Half a second of rest: contacts that persist must not be reported as beginning again.
  app.Step(30);  // and nothing more while it rests

  // Every touching pair began once: floor–bottom block, and each block on the one below.
  EXPECT_EQ(floorLog->received.size(), 3u);
  for (const Collision& c : floorLog->received) {
    ASSERT_FALSE(c.contacts.empty());
    // The first contact point is read, so the list must not be empty; the floor's top face is at y
    // = 0.
    EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_NEAR(c.contacts[0].normal.y, -1.0f, 1e-3f) << "points from the block to the floor";
    // Seen from the floor, the other party is a block, which does have a rigid body.
    EXPECT_NE(c.rigidbody, nullptr);
  }
  for (size_t x = 0; x < board.size(); ++x) {
    for (size_t k = 0; k < board[x].size(); ++k) {
      SCOPED_TRACE("column " + std::to_string(x) + " block " + std::to_string(k));
      // A multiset, so that a partner reported twice is counted twice and not hidden.
      std::multiset<Node*> partners;
      for (const Collision& c : logs[board[x][k]]->received) partners.insert(c.node);
      Node* below = k == 0 ? floor : board[x][k - 1];
      EXPECT_EQ(partners.count(below), 1u);
      // The top block touches just the one below it; the blocks under it have a second partner
      // above.
      size_t expected = k + 1 < board[x].size() ? 2u : 1u;  // and the one above, once
      // A total above this would mean a repeated contact or one with the next column, which the
      // narrow gap between columns should rule out.
      EXPECT_EQ(partners.size(), expected);
    }
  }
  // The bottom block meets the floor before the block above lands on it, so the floor comes first
  // in its log.
  const Collision& landing = logs[board[0][0]]->received.front();
  EXPECT_EQ(landing.node, floor);
  EXPECT_EQ(landing.rigidbody, nullptr) << "the floor is static";
  EXPECT_NEAR(landing.contacts[0].point.y, 0.0f, 0.05f);
  EXPECT_NEAR(landing.contacts[0].normal.y, 1.0f, 1e-3f) << "points from the floor to the block";
  // Dropped from 1.5 (1.0 above the floor): it hits at about sqrt(2 g) = 4.4 m/s.
  EXPECT_NEAR(landing.relativeVelocity.y, -4.43f, 0.3f);
}

// Unturned boxes that only meet along y touch at one point, in the middle of where their
// footprints overlap, with the normal along y; anything else keeps Bullet's own contacts.
TEST_F(BoardPhysics, SlidingBoxesMeetFaceToFaceAtTheMiddleOfTheirOverlap) {
  auto staticBox = [](const glm::vec3& position, const glm::vec3& size) {
    std::string text = "{\"name\": \"Ledge\", \"components\": [{\"type\": \"BoxCollider\", " +
                       std::string("\"size\": [") + std::to_string(size.x) + ", " +
                       std::to_string(size.y) + ", " + std::to_string(size.z) + "]}]}";
    Node* box = Instantiate(NodeTemplate::FromText(text, "ledge"), nullptr);
    box->SetPosition(position);
    return box;
  };
  struct Case {
    const char* name;
    glm::vec3 start, velocity;
    float turn;                  // degrees about z
    glm::vec3 ledge, ledgeSize;  // none when the size is zero: the floor
    glm::vec3 point, normal;     // the block's first contact
    float restY, slack;          // where it ends, give or take
  };
  const Case cases[] = {
      {"on the floor", {2.3f, 1.5f, 0.4f}, {}, 0, {}, {}, {2.3f, 0, 0.4f}, {0, 1, 0}, 0.5f, 0.01f},
      {"half over a narrow ledge",
       {0, 3, 0},
       {},
       0,
       {0.5f, 1, 0},
       {0.6f, 2, 1},
       {0.345f, 2, 0},
       {0, 1, 0},
       2.5f,
       0.01f},
      {"rising under a ceiling",
       {-3, 1.5f, 0},
       {0, 1, 0},
       0,
       {-3, 3, 0},
       {1, 1, 1},
       {-3, 2.5f, 0},
       {0, -1, 0},
       2.0f,
       0.05f},  // nothing holds it there: it drifts back from the face it hit
      // Its lowest edge takes the weight: (0.49 + 0.5) / sqrt 2 below its centre.
      {"turned on its edge", {4, 2, 0}, {}, 45, {}, {}, {4, 0, 0}, {0, 1, 0}, 0.700f, 0.01f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* ledge = c.ledgeSize == glm::vec3(0) ? nullptr : staticBox(c.ledge, c.ledgeSize);
    Node* block = MakeBlock(c.start);
    block->SetRotation(glm::angleAxis(glm::radians(c.turn), glm::vec3(0, 0, 1)));
    auto* body = block->GetComponent<Rigidbody>();
    auto* log = block->AddComponent<ContactLog>();
    if (c.velocity != glm::vec3(0)) {
      body->useGravity = false;
      body->SetVelocity(c.velocity);
    }
    app.Step(90);
    EXPECT_NEAR(block->position().y, c.restY, c.slack);
    ASSERT_FALSE(log->received.empty());
    const Collision& first = log->received.front();
    EXPECT_EQ(first.node, ledge ? ledge : floor);
    ASSERT_FALSE(first.contacts.empty());
    // The point lies between the faces, which the first step has pushed into each other.
    const glm::vec3 point = first.contacts[0].point;
    EXPECT_NEAR(point.y, c.point.y, 0.03f);
    if (c.turn == 0) {
      EXPECT_EQ(first.contacts.size(), 1u);
      EXPECT_NEAR(point.x, c.point.x, 1e-3f);
      EXPECT_NEAR(point.z, c.point.z, 1e-3f);
    }
    EXPECT_NEAR(glm::length(first.contacts[0].normal - c.normal), 0.0f, 1e-3f);
    DestroyImmediate(block);
    if (ledge) DestroyImmediate(ledge);
  }
}

// A handler may remove the other party before its own event is delivered.
class DestroyOther : public Component {
  EMBER_COMPONENT(DestroyOther)
 public:
  // Destroys the node at once, in the middle of event delivery, so the code that delivers must
  // cope with a party that disappears under it.
  void OnCollisionEnter(const Collision& c) override { DestroyImmediate(c.node); }
};

// Counts into storage that outlives the node.
class ContactCounter : public Component {
  EMBER_COMPONENT(ContactCounter)
 public:
  // Writes through the pointer without a check, so it has to be set before the first contact.
  void OnCollisionEnter(const Collision&) override { ++*count; }
  int* count = nullptr;
};

TEST_F(BoardPhysics, ContactHandlersMayDestroyTheOtherParty) {
  int floorContacts = 0;
  // The counter is a local of the test, so it can still be read after the floor and its component
  // are gone.
  floor->AddComponent<ContactCounter>()->count = &floorContacts;
  Node* block = MakeBlock(CellCentre(0, 1));
  block->AddComponent<DestroyOther>();
  // The block is one row above its resting place and lands after about 0.45 s, well within this
  // second.
  app.Step(60);
  EXPECT_EQ(Find("Floor"), nullptr);
  // Either party may be told first. The floor counts one contact if it comes first and none if the
  // block has already destroyed it.
  EXPECT_LE(floorContacts, 1) << "delivered at most before the floor went";
  app.Step(10);  // the block falls on with nothing under it
  EXPECT_LT(block->position().y, 0.0f);
}

TEST(PhysicsTime, ScaledTimeSimulatesThatMuchMorePerFrame) {
  for (float scale : {1.0f, 3.0f}) {
    SCOPED_TRACE(scale);
    // A new app for each scale, so no body or speed carries over; there is no floor here to end
    // the fall.
    TestApp fresh;
    Node* block = MakeBlock({0, 100, 0});
    Time::timeScale = scale;
    // Takes the difference, so the result does not depend on where the clock of the physics world
    // starts.
    double before = Physics::SimulatedTime();
    fresh.Step(kFramesPerSecond);
    // At scale 3, 60 frames must simulate 3 s. A limit on steps per frame that dropped time would
    // show here and as a speed short of 29.43 below.
    EXPECT_NEAR(Physics::SimulatedTime() - before, scale * 1.0, 1e-3);
    // Free fall for the whole simulated second, none of it dropped.
    EXPECT_NEAR(block->GetComponent<Rigidbody>()->velocity().y, -9.81f * scale, 0.05f * scale);
  }
}

TEST_F(BoardPhysics, KinematicAndGravityFreeBodiesStayPut) {
  struct Case {
    const char* name;
    void (*set)(Rigidbody&);
  };
  const Case cases[] = {
      {"kinematic", [](Rigidbody& b) { b.isKinematic = true; }},
      {"gravity off", [](Rigidbody& b) { b.useGravity = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* block = MakeBlock({3, 5, 0});
    // Applied before the first step, so the block has not begun to fall.
    c.set(*block->GetComponent<Rigidbody>());
    app.Step(kFramesPerSecond);
    EXPECT_NEAR(block->position().y, 5.0f, 1e-4f);
    // The next case places its block at the same spot and must not find this one there.
    DestroyImmediate(block);
  }
}

TEST_F(BoardPhysics, BodiesFollowTheirNodeWhenCodeMovesIt) {
  Node* block = MakeBlock(CellCentre(2, 0));
  ASSERT_GT(SettleSeconds(3.0f), 0.0f);
  // Sets the node, not the body, so the physics world has to pick up the new place at its next
  // step.
  block->SetPosition({CellCentre(6, 0).x, 4.5f, 0});
  app.Step(1);
  EXPECT_FALSE(block->GetComponent<Rigidbody>()->IsSleeping()) << "a moved body wakes";
  ASSERT_GT(SettleSeconds(3.0f), 0.0f);
  EXPECT_NEAR(block->position().x, CellCentre(6, 0).x, 1e-4f);
  // It falls from 4.5 to the floor and rests with its centre half a unit above it.
  EXPECT_NEAR(block->position().y, 0.5f, 0.05f);
  RaycastHit hit;
  // The collider has to leave the old column together with the node, or this ray would still hit
  // it.
  EXPECT_FALSE(Physics::Raycast({CellCentre(2, 0).x, -0.1f, 0}, {0, 1, 0}, 10.0f, hit));
  ASSERT_TRUE(Physics::Raycast({CellCentre(6, 0).x, -0.1f, 0}, {0, 1, 0}, 10.0f, hit));
  EXPECT_EQ(hit.node, block);

  // A kinematic body moved by code carries the dynamic body resting on it.
  Node* lift = MakeBlock(CellCentre(8, 0));
  Node* rider = MakeBlock(CellCentre(8, 1));
  // Changed after creation, so the body must take over the new kind before it is moved below.
  lift->GetComponent<Rigidbody>()->isKinematic = true;
  ASSERT_GT(SettleSeconds(3.0f), 0.0f);
  for (int i = 1; i <= 30; ++i) {
    // The target is worked out from the starting cell and not from the last position, so no
    // rounding error builds up. Over 30 steps it rises 30 x 0.05 = 1.5.
    lift->GetComponent<Rigidbody>()->MovePosition(CellCentre(8, 0) + glm::vec3(0, 0.05f * i, 0));
    app.Step(1);
  }
  EXPECT_NEAR(lift->position().y, 0.5f + 1.5f, 1e-4f);
  // The rider is pushed by contact and not placed, so it gets a wider tolerance than the lift.
  EXPECT_NEAR(rider->position().y, 1.5f + 1.5f, 0.1f);
}

// What pausing does with a moving body: save its motion, sleep without gravity, and
// later restore it.
TEST_F(BoardPhysics, APausedBodyHoldsStillAndResumesItsMotion) {
  Node* block = MakeBlock({0, 50, 0});
  auto* body = block->GetComponent<Rigidbody>();
  body->SetVelocity({0, 2, 0});
  app.Step(10);
  // Read before Sleep, as putting a body to sleep may clear its velocity.
  glm::vec3 saved = body->velocity();
  float y = block->position().y;
  body->Sleep();
  // Both measures belong to the pause; the half second that follows shows that nothing wakes the
  // body.
  body->useGravity = false;
  app.Step(30);
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_TRUE(Physics::AllBodiesSleeping());
  EXPECT_FLOAT_EQ(block->position().y, y);

  body->WakeUp();
  // Restored after waking the body, so that it goes on with the saved motion and not from rest.
  body->SetVelocity(saved);
  body->useGravity = true;
  EXPECT_FALSE(body->IsSleeping());
  app.Step(1);
  // One step adds 9.81 / 60, about 0.16, so the body resumes from the saved speed and not from
  // zero.
  EXPECT_NEAR(body->velocity().y, saved.y - 9.81f / 60.0f, 1e-3f);
  // The position moves by the speed as it is after this step's gravity: the velocity is updated
  // first and then applied for 1/60 s.
  EXPECT_NEAR(block->position().y, y + body->velocity().y / 60.0f, 1e-3f);
}

// A step moves a body by its velocity, turns it by its spin and slows it by its drag;
// a body that cannot turn keeps whatever turn it was given.
TEST_F(BoardPhysics, BodiesMoveTurnAndSlowAsTheirVelocitySpinAndDragSay) {
  struct Case {
    const char* name;
    bool free;  // no locks at all, else a block's
    float turn, drag;
    glm::vec3 velocity, spin;
  };
  const Case cases[] = {
      {"a block rising", false, 0, 0, {0, 2, 0}, {}},
      {"a turned block rising", false, 30, 0, {0, 2, 0}, {}},
      {"a block slowed by drag", false, 0, 1, {0, 5, 0}, {}},
      {"a free body spinning", true, 0, 0, {1, 0, 0}, {0, 0, 1.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec3 start{0, 20, 0};
    const glm::quat turned = glm::angleAxis(glm::radians(c.turn), glm::vec3(0, 0, 1));
    Node* block = MakeBlock(start);
    block->SetRotation(turned);
    auto* body = block->GetComponent<Rigidbody>();
    if (c.free) body->constraints = RigidbodyConstraints::None;
    body->useGravity = false;
    body->drag = c.drag;
    body->angularDrag = 0;
    body->SetVelocity(c.velocity);
    body->SetAngularVelocity(c.spin);
    const double before = Physics::SimulatedTime();
    app.Step(30);
    const float t = static_cast<float>(Physics::SimulatedTime() - before);
    // Drag d keeps e^-d of the speed per second, so the body covers v (1 - e^-dt) / d.
    const float covered = c.drag > 0 ? (1.0f - std::exp(-c.drag * t)) / c.drag : t;
    EXPECT_NEAR(glm::length(block->position() - (start + c.velocity * covered)), 0.0f, 0.02f);
    EXPECT_NEAR(glm::length(body->velocity() - c.velocity * std::exp(-c.drag * t)), 0.0f, 0.02f);
    const glm::quat expected = glm::angleAxis(c.spin.z * t, glm::vec3(0, 0, 1)) * turned;
    EXPECT_GT(std::abs(glm::dot(block->rotation(), expected)), 1.0f - 1e-5f);
    DestroyImmediate(block);
  }
}

TEST_F(BoardPhysics, ForcesAndImpulsesMoveAFreeBody) {
  Node* block = MakeBlock({0, 50, 0});
  auto* body = block->GetComponent<Rigidbody>();
  // Without gravity the speed comes from the forces alone, so the sums below need no correction
  // for falling.
  body->useGravity = false;
  body->mass = 2.0f;
  body->AddForce({0, 4, 0}, ForceMode::Impulse);
  EXPECT_NEAR(body->velocity().y, 2.0f, 1e-4f) << "before its first step: 4 N·s on 2 kg";
  app.Step(1);
  body->AddForce({0, 120, 0});  // one step of 1/60 s at 2 kg: +1 m/s
  app.Step(1);
  // The impulse gave 2 m/s and the force adds 120 / 2 / 60 = 1. A force acts for one step and is
  // then used up.
  EXPECT_NEAR(body->velocity().y, 3.0f, 1e-3f);
  body->AddForce({5, 0, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f) << "x is frozen for blocks";
}

}  // namespace
}  // namespace ember::test

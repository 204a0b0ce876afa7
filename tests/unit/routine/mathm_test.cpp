// Plane geometry, shuffles, index sorts and level tables.
#include "common/routine/mathm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

#include "engine/platform/screen.h"
#include "tests/support/test_app.h"

namespace common {
namespace {

using glm::vec2;

// With y up, angles grow clockwise from straight down: left is 90, up 180, right 270. Straight
// down itself comes out as 360, not 0, and (1, 1) lies between up and right at 225.
TEST(Mathm, GetAngleAroundTheCompass) {
  struct Case {
    vec2 to;
    float angle;
  } cases[] = {
      {{1, 0}, 270}, {{0, 1}, 180}, {{-1, 0}, 90}, {{0, -1}, 360}, {{1, 1}, 225}, {{1, -1}, 315},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Mathm::GetAngle({0, 0}, c.to), c.angle, 1e-3f) << c.to.x << "," << c.to.y;
    // Only the difference counts.
    EXPECT_NEAR(Mathm::GetAngle({5, -3}, vec2(5, -3) + c.to), c.angle, 1e-3f);
  }
}

TEST(Mathm, CheckCrossingOverSegments) {
  // Here v1 and v2 are the segments' end points, not directions. In the last case the lines would
  // meet at (1.5, 1.5), past the first segment's end at (1, 1).
  struct Case {
    const char* what;
    vec2 p1, v1, p2, v2;
    bool crosses;
  } cases[] = {
      {"an X", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
      {"touching at an end point", {0, 0}, {1, 1}, {1, 1}, {2, 0}, true},
      {"a T", {0, 0}, {2, 0}, {1, 0}, {1, 2}, true},
      {"collinear, overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false},
      {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false},
      {"lines would cross, segments do not", {0, 0}, {1, 1}, {3, 0}, {2, 1}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Mathm::CheckCrossingOver(c.p1, c.v1, c.p2, c.v2), c.crosses) << c.what;
    // Swapping the two segments must not change the answer.
    EXPECT_EQ(Mathm::CheckCrossingOver(c.p2, c.v2, c.p1, c.v1), c.crosses) << c.what << " swapped";
  }
}

TEST(Mathm, CheckPointLineAndCrossPoint) {
  EXPECT_EQ(Mathm::CheckPointLine({0, 0}, {1, 0}, {0.5f, 1}), 1);  // left, y up
  EXPECT_EQ(Mathm::CheckPointLine({0, 0}, {1, 0}, {0.5f, -1}), -1);
  // The point lies on the line but past (1, 0), so the test is against the endless line, not the
  // segment.
  EXPECT_EQ(Mathm::CheckPointLine({0, 0}, {1, 0}, {7, 0}), 0);

  vec2 p = Mathm::GetCrossPoint({0, 0}, {2, 2}, {0, 2}, {2, 0});
  EXPECT_FLOAT_EQ(p.x, 1);
  EXPECT_FLOAT_EQ(p.y, 1);
  // Beyond the segments: these are lines.
  p = Mathm::GetCrossPoint({0, 0}, {1, 0}, {3, 1}, {3, 2});
  // The first line is y = 0 and the second x = 3. They meet at (3, 0), outside both of the given
  // stretches.
  EXPECT_FLOAT_EQ(p.x, 3);
  EXPECT_FLOAT_EQ(p.y, 0);
  // Parallel lines give a finite point instead of infinity.
  p = Mathm::GetCrossPoint({0, 0}, {1, 0}, {0, 1}, {1, 1});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(Mathm, GetNewGuiPosIsTheOffsetFromTheScreenCentre) {
  ember::test::TestApp::Config config;
  config.width = 800;
  config.height = 480;
  ember::test::TestApp app(config);
  vec2 centre = Mathm::GetNewGuiPos({0.5f, 0.5f});
  vec2 corner = Mathm::GetNewGuiPos({1.0f, 0.0f});
  EXPECT_FLOAT_EQ(centre.x, 0);
  EXPECT_FLOAT_EQ(centre.y, 0);
  // Half the width to the right, (1 - 0.5) * 800 = 400, and half the height down, (0 - 0.5) * 480
  // = -240.
  EXPECT_FLOAT_EQ(corner.x, 400);
  EXPECT_FLOAT_EQ(corner.y, -240);
}

TEST(Mathm, GetRandomCardDealsDistinctCardsOfTheDeck) {
  ember::test::TestApp app;
  for (int round = 0; round < 20; ++round) {
    // Both bounds belong to the deck, so 3 to 12 is ten cards and six are dealt. The deal is
    // random, so it is repeated to give a rare duplicate or stray value a chance to show.
    auto cards = Mathm::GetRandomCard(3, 12, 6);
    ASSERT_EQ(cards.size(), 6u);
    std::set<int> distinct(cards.begin(), cards.end());
    EXPECT_EQ(distinct.size(), 6u);
    EXPECT_GE(*distinct.begin(), 3);
    EXPECT_LE(*distinct.rbegin(), 12);
  }
  // The whole deck is a permutation; asking for more than the deck gives the deck.
  auto all = Mathm::GetRandomCard(1, 5, 9);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4, 5}));
  // A lower bound above the upper one means an empty deck.
  EXPECT_TRUE(Mathm::GetRandomCard(5, 1, 3).empty());
}

TEST(Mathm, GetRandomCardShufflesTheSameWayForTheSameSeed) {
  // Each call builds its own app with seed 7 and destroys it on return, so both deals start from
  // the same random state. Dealing all ten cards compares the whole order.
  auto deal = [] {
    ember::test::TestApp::Config config;
    config.seed = 7;
    ember::test::TestApp app(config);
    return Mathm::GetRandomCard(0, 9, 10);
  };
  std::vector<int> first = deal(), second = deal();
  EXPECT_EQ(first, second);
}

TEST(Mathm, SortsGiveIndicesAndKeepTiesInListOrder) {
  using V = std::vector<int>;
  // The expected lists hold positions in the input, not values. For {3, 1, 3, 2} the two 3s at 0
  // and 2 keep that order both ways, so descending is not simply ascending reversed.
  struct Case {
    V list, ascending, descending;
  } cases[] = {
      {{3, 1, 3, 2}, {1, 3, 0, 2}, {0, 2, 3, 1}},
      {{}, {}, {}},
      {{5, 5, 5}, {0, 1, 2}, {0, 1, 2}},
      // The extremes of int sort like any other value.
      {{INT_MAX, 0, INT_MIN}, {2, 1, 0}, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Mathm::SortAscending(c.list), c.ascending);
    EXPECT_EQ(Mathm::SortDecending(c.list), c.descending);
  }
  std::vector<float> floats{0.5f, -2.0f, 0.5f, 9.0f};
  EXPECT_EQ(Mathm::SortAscending(floats), (V{1, 0, 2, 3}));
  EXPECT_EQ(Mathm::SortDecending(floats), (V{3, 0, 2, 1}));

  std::vector<std::string> words{"pear", "", "apple", "pear", "Zebra", ""};
  // Code-point order (capitals first); empty strings last either way, in list order.
  EXPECT_EQ(Mathm::SortAscending(words), (V{4, 2, 0, 3, 1, 5}));
  EXPECT_EQ(Mathm::SortDecending(words), (V{0, 3, 2, 4, 1, 5}));
}

// The first entry is 1, and each later one builds on a running value: add addPts when a step is
// due, then multiply by rateRest when a rest is due. For trmStep and trmRest, n means every index
// divisible by n, -1 means every entry and 0 means none.
TEST(Mathm, MakeLevelTable) {
  using V = std::vector<int>;
  // With rests every third entry, index 3 is (3 + 1) * 2 = 8 and index 6 is (10 + 1) * 2 = 22.
  // Rounding touches only the stored entry: 1, 1.5, 2.25, 3.375 is stored as 1, 1, 2, 3. The first
  // entry stays 1 even when the minimum is 4.
  struct Case {
    const char* what;
    int size, min, max, addPts, trmStep, trmRest;
    float rateRest;
    V table;
  } cases[] = {
      {"step every entry", 5, 0, 10, 2, 1, 0, 1.0f, {1, 3, 5, 7, 9}},
      {"clamped at the maximum", 5, 0, 6, 2, 1, 0, 1.0f, {1, 3, 5, 6, 6}},
      {"step every other entry", 5, 0, 99, 3, 2, 0, 1.0f, {1, 1, 4, 4, 7}},
      {"step always (-1)", 3, 0, 99, 4, -1, 0, 1.0f, {1, 5, 9}},
      {"step never (0)", 3, 0, 99, 4, 0, 0, 1.0f, {1, 1, 1}},
      {"rest doubles every third", 7, 0, 99, 1, 1, 3, 2.0f, {1, 2, 3, 8, 9, 10, 22}},
      {"rounded down", 4, 0, 99, 0, 0, -1, 1.5f, {1, 1, 2, 3}},
      {"raised to the minimum", 3, 4, 99, 0, 0, 0, 1.0f, {1, 4, 4}},
      {"empty", 0, 0, 10, 2, 1, 0, 1.0f, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(
        Mathm::MakeLevelTable(c.size, c.min, c.max, c.addPts, c.trmStep, c.trmRest, c.rateRest),
        c.table)
        << c.what;

  // With float arguments the entries keep their fractions. The step is added before the
  // multiplication, and the last entry is (4.125 + 0.5) * 1.5 = 6.9375.
  auto floats = Mathm::MakeLevelTable(4, 0.0f, 10.0f, 0.5f, 1, -1, 1.5f);
  ASSERT_EQ(floats.size(), 4u);
  EXPECT_FLOAT_EQ(floats[0], 1.0f);
  EXPECT_FLOAT_EQ(floats[1], 2.25f);   // (1 + 0.5) * 1.5
  EXPECT_FLOAT_EQ(floats[2], 4.125f);  // (2.25 + 0.5) * 1.5
  EXPECT_FLOAT_EQ(floats[3], 6.9375f);
}

}  // namespace
}  // namespace common

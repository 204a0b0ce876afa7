/*
 * Computes plane geometry, random draws, sort orders and level tables without keeping state
 * between calls. The geometry rests on the signed cross product, the six sorts share one selection
 * routine that differs only in its comparison, and both table forms share one template. Only the
 * GUI conversion and the card draw depend on more than their arguments: they read the screen size
 * and the engine's random numbers.
 */
#include "common/routine/mathm.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/platform/screen.h"

using namespace ember;

namespace common {

namespace {

constexpr float DEGREES_PER_RADIAN = 57.29578f;

// Positive when w points counter-clockwise from u with y up: (1, 0) and (0, 1) give 1.
float Cross(glm::vec2 u, glm::vec2 w) {
  return u.x * w.y - u.y * w.x;
}

int Sign(float v) {
  return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}

// Repeated selection: each step takes the first untaken element that beats every
// untaken one before it, so ties keep their order in the list. Starting from "no
// candidate" instead of a sentinel value also handles lists holding the extremes.
template <typename T, typename Better>
std::vector<int> SelectionOrder(const std::vector<T>& list, Better better) {
  // The result holds list positions, not ranks: {3, 1, 3} ascending gives {1, 0, 2}. The cost
  // grows with the square of the length.
  const int n = static_cast<int>(list.size());
  std::vector<int> order;
  order.reserve(n);
  std::vector<bool> taken(n, false);
  for (int step = 0; step < n; ++step) {
    int best = -1;
    for (int j = 0; j < n; ++j)
      if (!taken[j] && (best < 0 || better(list[j], list[best]))) best = j;
    // best is valid here, since every step starts with at least one untaken element and the first
    // one found is accepted.
    taken[best] = true;
    order.push_back(best);
  }
  return order;
}

// Empty strings sort after every other, in either direction.
template <typename Cmp>
auto StringBetter(Cmp cmp) {
  return [cmp](const std::string& a, const std::string& b) {
    // Testing a first makes two empty strings compare false, which keeps them in list order.
    if (a.empty()) return false;
    if (b.empty()) return true;
    return cmp(a, b);
  };
}

bool TermHolds(int term, int k) {
  if (term == -1) return true;
  // Must come before the modulo, which is undefined for 0.
  if (term == 0) return false;
  return k % term == 0;
}

template <typename T>
std::vector<T> LevelTable(int size, double min, double max, double addPts, int trmStep, int trmRest,
                          double rateRest) {
  std::vector<T> table;
  if (size <= 0) return table;
  table.reserve(size);
  // The running value stays a double, so the int form loses fractions only in the stored entry.
  // With addPts 2, trmStep 1, trmRest 3, rateRest 0.5 and limits 1 to 10, five entries are 1, 3,
  // 5, 3.5, 5.5, or 1, 3, 5, 3, 5 as ints.
  double a = 1.0;
  for (int i = 0; i < size; ++i) {
    if constexpr (std::is_integral_v<T>)
      table.push_back(static_cast<T>(std::floor(a)));
    else
      table.push_back(static_cast<T>(a));
    const int k = i + 1;
    if (TermHolds(trmStep, k)) a += addPts;
    if (TermHolds(trmRest, k)) a *= rateRest;
    // std::clamp needs ordered limits; when min exceeds max, min serves as both. The first entry
    // is stored before any clamp, so it is 1 whatever the limits.
    a = std::clamp(a, min, std::max(min, max));
  }
  return table;
}

}  // namespace

float Mathm::GetAngle(glm::vec2 p1, glm::vec2 p2) {
  glm::vec2 d = p2 - p1;
  return 270.0f - std::atan2(d.y, d.x) * DEGREES_PER_RADIAN;
}

bool Mathm::CheckCrossingOver(glm::vec2 p1, glm::vec2 v1, glm::vec2 p2, glm::vec2 v2) {
  // a and b tell on which side of the first segment's line p2 and v2 lie; c and d do the same for
  // p1 and v1 against the second. An end point on the line gives 0, which differs from either
  // side, while collinear segments give four equal zeros.
  float a = Cross(v1 - p1, p2 - p1);
  float b = Cross(v1 - p1, v2 - p1);
  float c = Cross(v2 - p2, p1 - p2);
  float d = Cross(v2 - p2, v1 - p2);
  return Sign(a) != Sign(b) && Sign(c) != Sign(d);
}

int Mathm::CheckPointLine(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return Sign(Cross(b - a, c - a));
}

glm::vec2 Mathm::GetCrossPoint(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
  float denominator = Cross(b - a, d - c);
  if (denominator == 0.0f) return a;
  // t is the fraction of the way from a to b and is not limited to 0..1, so the point may lie
  // outside both segments. For a (0, 0), b (4, 0), c (1, -1), d (1, 1), t = 2 / 8 and the result
  // is (1, 0).
  float t = Cross(c - a, d - c) / denominator;
  return a + (b - a) * t;
}

glm::vec2 Mathm::GetNewGuiPos(glm::vec2 pos) {
  // The main camera covers the whole screen, so its screen point of a viewport point is
  // the viewport point scaled by the screen size.
  return {(pos.x - 0.5f) * static_cast<float>(Screen::width),
          (pos.y - 0.5f) * static_cast<float>(Screen::height)};
}

std::vector<int> Mathm::GetRandomCard(int min, int max, int num) {
  if (max < min || num <= 0) return {};
  // Widened before subtracting, because the full int range would overflow an int.
  const long long span = static_cast<long long>(max) - min + 1;
  if (span > 1'000'000) {
    Debug::LogWarning("Mathm::GetRandomCard: a deck of {} cards is too large", span);
    return {};
  }
  const int n = static_cast<int>(span);
  if (num > n) {
    Debug::LogWarning("Mathm::GetRandomCard: {} cards asked from a deck of {}", num, n);
    num = n;
  }
  std::vector<int> deck(n);
  std::iota(deck.begin(), deck.end(), min);
  // Swapping only reorders the deck, so no card is drawn twice. The results are used as indices,
  // so Random::Range must exclude n.
  for (int i = 0; i < n; ++i) std::swap(deck[Random::Range(0, n)], deck[Random::Range(0, n)]);
  deck.resize(num);
  return deck;
}

std::vector<int> Mathm::SortAscending(const std::vector<int>& list) {
  return SelectionOrder(list, [](int a, int b) { return a < b; });
}
std::vector<int> Mathm::SortAscending(const std::vector<float>& list) {
  return SelectionOrder(list, [](float a, float b) { return a < b; });
}
std::vector<int> Mathm::SortAscending(const std::vector<std::string>& list) {
  return SelectionOrder(list, StringBetter(std::less<std::string>()));
}
std::vector<int> Mathm::SortDecending(const std::vector<int>& list) {
  return SelectionOrder(list, [](int a, int b) { return a > b; });
}
std::vector<int> Mathm::SortDecending(const std::vector<float>& list) {
  return SelectionOrder(list, [](float a, float b) { return a > b; });
}
std::vector<int> Mathm::SortDecending(const std::vector<std::string>& list) {
  return SelectionOrder(list, StringBetter(std::greater<std::string>()));
}

std::vector<int> Mathm::MakeLevelTable(int size, int min, int max, int addPts, int trmStep,
                                       int trmRest, float rateRest) {
  return LevelTable<int>(size, min, max, addPts, trmStep, trmRest, rateRest);
}

std::vector<float> Mathm::MakeLevelTable(int size, float min, float max, float addPts, int trmStep,
                                         int trmRest, float rateRest) {
  return LevelTable<float>(size, min, max, addPts, trmStep, trmRest, rateRest);
}

}  // namespace common

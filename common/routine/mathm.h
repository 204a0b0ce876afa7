#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace common {

// Plane geometry, the overlay-canvas position conversion, a card shuffle, index sorts
// and level tables. Every routine returns new values and leaves its arguments alone.
class Mathm {
 public:
  // 270 minus the direction of p2 seen from p1, in degrees: 270 right, 180 up, 90 left,
  // 360 down; always in [90, 450].
  static float GetAngle(glm::vec2 p1, glm::vec2 p2);
  // Whether the segments p1-v1 and p2-v2 cross. Touching at an end point counts;
  // collinear segments do not.
  static bool CheckCrossingOver(glm::vec2 p1, glm::vec2 v1, glm::vec2 p2, glm::vec2 v2);
  // -1, 0 or 1: 1 when c lies left of the line a->b (y up).
  static int CheckPointLine(glm::vec2 a, glm::vec2 b, glm::vec2 c);
  // Where the lines a-b and c-d meet. Parallel lines have no single crossing: a is
  // returned rather than an infinite point.
  static glm::vec2 GetCrossPoint(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d);
  // The pixel offset from the screen centre of a viewport position (0..1 across the
  // screen): the coordinates the overlay canvas uses.
  static glm::vec2 GetNewGuiPos(glm::vec2 pos);

  // The first num cards of the deck min..max after n random swaps (n = deck size).
  // num is clamped to the deck size (logged); an empty deck gives an empty array.
  static std::vector<int> GetRandomCard(int min, int max, int num);

  // Indices of list in ascending / descending order of value; equal values keep their
  // order. Strings compare by code point and an empty string always comes last.
  static std::vector<int> SortAscending(const std::vector<int>& list);
  static std::vector<int> SortAscending(const std::vector<float>& list);
  static std::vector<int> SortAscending(const std::vector<std::string>& list);
  static std::vector<int> SortDecending(const std::vector<int>& list);
  static std::vector<int> SortDecending(const std::vector<float>& list);
  static std::vector<int> SortDecending(const std::vector<std::string>& list);

  // A rising table of size entries starting at 1. After entry i (k = i + 1) the value
  // grows by addPts when the step test holds and is multiplied by rateRest when the rest
  // test holds, then is clamped to [min, max]. A test with term -1 always holds, with 0
  // never, otherwise when k is a multiple of the term. The int form rounds entries down.
  static std::vector<int> MakeLevelTable(int size, int min, int max, int addPts, int trmStep,
                                         int trmRest, float rateRest);
  static std::vector<float> MakeLevelTable(int size, float min, float max, float addPts,
                                           int trmStep, int trmRest, float rateRest);
};

}  // namespace common

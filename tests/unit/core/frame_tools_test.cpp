#include "engine/core/frame_tools.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using ember::InsertionSort;

// Sorted by key; ties keep their input order (the letter records it).
std::string SortedKeys(std::vector<std::pair<int, char>> v) {
  InsertionSort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out;
  for (auto& [k, c] : v) out += std::to_string(k) + c;
  return out;
}

TEST(InsertionSort, SortsAndKeepsTiesInOrder) {
  struct Case {
    std::vector<std::pair<int, char>> in;
    std::string out;
  } cases[] = {
      {{}, ""},
      {{{1, 'a'}}, "1a"},
      {{{2, 'a'}, {1, 'b'}}, "1b2a"},
      {{{1, 'a'}, {0, 'b'}, {1, 'c'}, {0, 'd'}, {-5, 'e'}}, "-5e0b0d1a1c"},
      {{{3, 'a'}, {2, 'b'}, {1, 'c'}, {0, 'd'}}, "0d1c2b3a"},  // reversed: every element walks to the front
      {{{0, 'a'}, {0, 'b'}, {0, 'c'}}, "0a0b0c"},
  };
  for (auto& c : cases) EXPECT_EQ(SortedKeys(c.in), c.out);
}

}  // namespace

// Arrays that grow by one or lose a row or column, always as new arrays.
#include "common/routine/my_array.h"

#include <gtest/gtest.h>

namespace common {
namespace {

using S = std::vector<std::string>;

TEST(MyArray, AddAppendsToACopy) {
  const S list{"a", "b"};
  EXPECT_EQ(MyArray::StrAdd(list, "c"), (S{"a", "b", "c"}));
  EXPECT_EQ(list, (S{"a", "b"}));
  EXPECT_EQ(MyArray::StrAdd({}, "x"), (S{"x"}));
  EXPECT_EQ(MyArray::IntAdd({1}, 2), (std::vector<int>{1, 2}));
  EXPECT_EQ(MyArray::BoolAdd({true}, false), (std::vector<bool>{true, false}));

  EXPECT_EQ(MyArray::StrAddUnique(list, "b"), list);
  EXPECT_EQ(MyArray::StrAddUnique(list, "B"), (S{"a", "b", "B"}));
}

TEST(MyArray, InsertAtAnyIndex) {
  const S list{"a", "b", "c"};
  struct Case {
    int ofs;
    S expected;
  } cases[] = {
      {0, {"x", "a", "b", "c"}},  {1, {"a", "x", "b", "c"}},  {3, {"a", "b", "c", "x"}},
      {99, {"a", "b", "c", "x"}}, {-1, {"x", "a", "b", "c"}},  // a caller error, logged
  };
  for (const auto& c : cases) EXPECT_EQ(MyArray::StrIns(list, "x", c.ofs), c.expected) << c.ofs;
  EXPECT_EQ(MyArray::IntIns({1, 2}, 9, 2), (std::vector<int>{1, 2, 9}));
  EXPECT_EQ(MyArray::IntIns({}, 9, 0), (std::vector<int>{9}));
  EXPECT_EQ(MyArray::BoolIns({false, false}, true, 1), (std::vector<bool>{false, true, false}));
}

TEST(MyArray, RemoveColAndRow) {
  // [column][row]
  const MyArray::StringTable table{{"a0", "a1", "a2"}, {"b0", "b1", "b2"}, {"c0", "c1", "c2"}};
  EXPECT_EQ(MyArray::RemoveCol(table, 1),
            (MyArray::StringTable{{"a0", "a1", "a2"}, {"c0", "c1", "c2"}}));
  EXPECT_EQ(MyArray::RemoveRow(table, 0),
            (MyArray::StringTable{{"a1", "a2"}, {"b1", "b2"}, {"c1", "c2"}}));
  EXPECT_EQ(MyArray::RemoveRow(table, 2),
            (MyArray::StringTable{{"a0", "a1"}, {"b0", "b1"}, {"c0", "c1"}}));
  // Out of range: an unchanged copy.
  EXPECT_EQ(MyArray::RemoveCol(table, 3), table);
  EXPECT_EQ(MyArray::RemoveRow(table, -1), table);
  // A ragged column too short for the row keeps what it has.
  EXPECT_EQ(MyArray::RemoveRow({{"a0", "a1"}, {"b0"}}, 1), (MyArray::StringTable{{"a0"}, {"b0"}}));
}

}  // namespace
}  // namespace common

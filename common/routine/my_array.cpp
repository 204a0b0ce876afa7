/*
 * Builds changed copies of lists and string tables. The typed add and insert functions are thin
 * wrappers around two templates, and what they log carries the wrapper's name. The table functions
 * check the index first and hand back a plain copy when it does not fit.
 */
#include "common/routine/my_array.h"

#include <algorithm>

#include "engine/core/debug.h"

using namespace ember;

namespace common {

namespace {

template <typename T>
std::vector<T> Added(const std::vector<T>& list, const T& value) {
  std::vector<T> out(list);
  out.push_back(value);
  return out;
}

template <typename T>
std::vector<T> Inserted(const std::vector<T>& list, const T& value, int ofs, const char* what) {
  // Tested before the cast below, where a negative value would turn into a huge size and append
  // instead.
  if (ofs < 0) {
    Debug::LogWarning("MyArray::{}: negative index {}; inserting first", what, ofs);
    ofs = 0;
  }
  std::vector<T> out = list;
  // For a list of 3, an ofs of 9 becomes 3, the end position, which insert accepts.
  size_t at = std::min(static_cast<size_t>(ofs), out.size());
  out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), value);
  return out;
}

}  // namespace

std::vector<std::string> MyArray::StrAdd(const std::vector<std::string>& list,
                                         const std::string& st) {
  return Added(list, st);
}

std::vector<int> MyArray::IntAdd(const std::vector<int>& list, int vl) {
  return Added(list, vl);
}

std::vector<bool> MyArray::BoolAdd(const std::vector<bool>& list, bool flg) {
  return Added(list, flg);
}

std::vector<std::string> MyArray::StrAddUnique(const std::vector<std::string>& list,
                                               const std::string& st) {
  // An exact, case-sensitive match; the search is linear.
  if (std::find(list.begin(), list.end(), st) != list.end()) return list;
  return StrAdd(list, st);
}

std::vector<std::string> MyArray::StrIns(const std::vector<std::string>& list,
                                         const std::string& st, int ofs) {
  return Inserted(list, st, ofs, "StrIns");
}

std::vector<int> MyArray::IntIns(const std::vector<int>& list, int vl, int ofs) {
  return Inserted(list, vl, ofs, "IntIns");
}

std::vector<bool> MyArray::BoolIns(const std::vector<bool>& list, bool flg, int ofs) {
  return Inserted(list, flg, ofs, "BoolIns");
}

MyArray::StringTable MyArray::RemoveCol(const StringTable& listA, int idx) {
  // An empty table rejects every index. The size is cast to int so that the log then shows an
  // upper bound of -1, not a wrapped number.
  if (idx < 0 || idx >= static_cast<int>(listA.size())) {
    Debug::LogWarning("MyArray::RemoveCol: index {} outside 0..{}", idx,
                      static_cast<int>(listA.size()) - 1);
    return listA;
  }
  StringTable out = listA;
  out.erase(out.begin() + idx);
  return out;
}

MyArray::StringTable MyArray::RemoveRow(const StringTable& listA, int idx) {
  // The longest column sets the valid range. With column lengths 3, 1 and 2, index 1 is accepted
  // and leaves lengths 2, 1 and 1.
  size_t rows = 0;
  for (const auto& col : listA) rows = std::max(rows, col.size());
  if (idx < 0 || static_cast<size_t>(idx) >= rows) {
    Debug::LogWarning("MyArray::RemoveRow: index {} outside 0..{}", idx,
                      static_cast<int>(rows) - 1);
    return listA;
  }
  StringTable out = listA;
  // A ragged column too short to hold the row keeps what it has.
  for (auto& col : out)
    if (static_cast<size_t>(idx) < col.size()) col.erase(col.begin() + idx);
  return out;
}

}  // namespace common

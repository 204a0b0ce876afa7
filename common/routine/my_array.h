#pragma once

#include <string>
#include <vector>

namespace common {

// Arrays that grow by one element or lose a row or column. Each routine returns a new
// array; the argument is never changed.
class MyArray {
 public:
  using StringTable = std::vector<std::vector<std::string>>;  // [first][second]

  static std::vector<std::string> StrAdd(const std::vector<std::string>& list,
                                         const std::string& st);
  static std::vector<int> IntAdd(const std::vector<int>& list, int vl);
  static std::vector<bool> BoolAdd(const std::vector<bool>& list, bool flg);
  // list itself when it already holds st, else StrAdd(list, st).
  static std::vector<std::string> StrAddUnique(const std::vector<std::string>& list,
                                               const std::string& st);

  // Inserts at ofs; an ofs at or past the end appends. A negative ofs is a caller
  // error: it is logged and the element goes first.
  static std::vector<std::string> StrIns(const std::vector<std::string>& list,
                                         const std::string& st, int ofs);
  static std::vector<int> IntIns(const std::vector<int>& list, int vl, int ofs);
  static std::vector<bool> BoolIns(const std::vector<bool>& list, bool flg, int ofs);

  // A copy without index idx of the first (RemoveCol) or second (RemoveRow) dimension.
  // An idx outside the table is logged and gives an unchanged copy.
  static StringTable RemoveCol(const StringTable& listA, int idx);
  static StringTable RemoveRow(const StringTable& listA, int idx);
};

}  // namespace common

#pragma once

#include <vector>

namespace game {

// A grid of kind codes indexed [x, y]: x the column from the left, y the row from the
// bottom. Stored column by column, the order in which the rules scan it.
class StageGrid {
 public:
  StageGrid() = default;
  StageGrid(int sizeX, int sizeY, int fill = -1)
      : sizeX_(sizeX < 0 ? 0 : sizeX),
        sizeY_(sizeY < 0 ? 0 : sizeY),
        cells_(static_cast<size_t>(sizeX_) * static_cast<size_t>(sizeY_), fill) {}

  int SizeX() const { return sizeX_; }
  int SizeY() const { return sizeY_; }
  int Count() const { return sizeX_ * sizeY_; }
  bool Empty() const { return cells_.empty(); }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < sizeX_ && y < sizeY_; }

  int& operator()(int x, int y) { return cells_[Index(x, y)]; }
  int operator()(int x, int y) const { return cells_[Index(x, y)]; }
  // Out-of-grid reads give the fallback, out-of-grid writes are dropped.
  int Get(int x, int y, int fallback = -1) const {
    return Contains(x, y) ? cells_[Index(x, y)] : fallback;
  }
  void Set(int x, int y, int value) {
    if (Contains(x, y)) cells_[Index(x, y)] = value;
  }
  void Fill(int value) { cells_.assign(cells_.size(), value); }
  bool operator==(const StageGrid&) const = default;

 private:
  size_t Index(int x, int y) const {
    return static_cast<size_t>(x) * static_cast<size_t>(sizeY_) + static_cast<size_t>(y);
  }

  int sizeX_ = 0;
  int sizeY_ = 0;
  std::vector<int> cells_;
};

}  // namespace game

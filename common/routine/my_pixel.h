#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/render/texture2d.h"

namespace common {

// Rotations, trims and the mean colour of RGBA pixel arrays. An array of a W x H
// picture holds row after row, row 0 first: pixel (x, y) is element y * W + x.
// An array whose size does not match its dimensions is logged and gives an empty one.
class MyPixel {
 public:
  using Pixels = std::vector<ember::Color32>;

  // Quarter turn right: an H-wide, W-high array; (x, y) lands at (H - 1 - y, x).
  static Pixels RotateR(int width, int height, const Pixels& cols);
  // Quarter turn left: an H-wide, W-high array; (x, y) lands at (y, W - 1 - x).
  static Pixels RotateL(int width, int height, const Pixels& cols);
  // Half turn: (x, y) lands at (W - 1 - x, H - 1 - y).
  static Pixels Rotate180(int width, int height, const Pixels& cols);
  // The tx x ty block whose pixel (i, j) is source pixel (sx + i, sy + j). A block
  // reaching outside the source is logged and gives an empty array.
  static Pixels Trim(int sx, int sy, int tx, int ty, int width, int height, const Pixels& cols);
  // Mean red, green and blue of every pixel (0..1), alpha 1. An empty texture gives
  // opaque black (logged).
  static glm::vec4 GetAverageColor(const ember::Texture2D& tex);
};

}  // namespace common

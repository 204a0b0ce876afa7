/*
 * Turns, cuts and averages pictures held as flat pixel arrays. The array operations first ask Fits
 * whether the array matches the stated size and return an empty array if not. The three rotations
 * then give Moved a rule from source to target coordinates, while Trim copies its block row by
 * row. Inputs stay untouched; each result is a new array.
 */
#include "common/routine/my_pixel.h"

#include "engine/core/debug.h"

using namespace ember;

namespace common {

namespace {

// The sign tests come first because the casts to size_t would turn a negative side into a huge
// number. A 0 x 0 picture with no pixels passes.
bool Fits(const char* what, int width, int height, const MyPixel::Pixels& cols) {
  if (width >= 0 && height >= 0 &&
      static_cast<size_t>(width) * static_cast<size_t>(height) == cols.size())
    return true;
  Debug::LogError("MyPixel::{}: {} pixels do not make a {} x {} picture", what, cols.size(), width,
                  height);
  return false;
}

// Moves every source pixel (x, y) to target (fx, fy) of a picture targetWidth wide.
template <typename Place>
MyPixel::Pixels Moved(int width, int height, const MyPixel::Pixels& cols, int targetWidth,
                      Place place) {
  // The rotation rules are one-to-one, so each element of out is written exactly once.
  MyPixel::Pixels out(cols.size());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      glm::ivec2 t = place(x, y);
      // For a 3 x 2 picture turned right, pixel (2, 0) goes to (1, 2) and is stored at 2 * 2 + 1 =
      // 5.
      out[static_cast<size_t>(t.y) * targetWidth + t.x] = cols[static_cast<size_t>(y) * width + x];
    }
  return out;
}

}  // namespace

MyPixel::Pixels MyPixel::RotateR(int width, int height, const Pixels& cols) {
  if (!Fits("RotateR", width, height, cols)) return {};
  // A quarter turn swaps the sides, so the target is height wide.
  return Moved(width, height, cols, height,
               [&](int x, int y) { return glm::ivec2(height - 1 - y, x); });
}

MyPixel::Pixels MyPixel::RotateL(int width, int height, const Pixels& cols) {
  if (!Fits("RotateL", width, height, cols)) return {};
  return Moved(width, height, cols, height,
               [&](int x, int y) { return glm::ivec2(y, width - 1 - x); });
}

MyPixel::Pixels MyPixel::Rotate180(int width, int height, const Pixels& cols) {
  if (!Fits("Rotate180", width, height, cols)) return {};
  return Moved(width, height, cols, width,
               [&](int x, int y) { return glm::ivec2(width - 1 - x, height - 1 - y); });
}

MyPixel::Pixels MyPixel::Trim(int sx, int sy, int tx, int ty, int width, int height,
                              const Pixels& cols) {
  if (!Fits("Trim", width, height, cols)) return {};
  // Subtracting from width, instead of adding sx + tx, cannot overflow, as both sides of the
  // subtraction are known to be non-negative here.
  if (sx < 0 || sy < 0 || tx < 0 || ty < 0 || sx > width - tx || sy > height - ty) {
    Debug::LogError("MyPixel::Trim: {} x {} at ({}, {}) is not inside {} x {}", tx, ty, sx, sy,
                    width, height);
    return {};
  }
  Pixels out;
  out.reserve(static_cast<size_t>(tx) * ty);
  for (int j = 0; j < ty; ++j)
    for (int i = 0; i < tx; ++i) out.push_back(cols[static_cast<size_t>(sy + j) * width + sx + i]);
  return out;
}

glm::vec4 MyPixel::GetAverageColor(const Texture2D& tex) {
  const auto& pixels = tex.GetPixels32();
  if (pixels.empty()) {
    Debug::LogWarning("MyPixel::GetAverageColor: the texture '{}' has no pixels", tex.path);
    return {0.0f, 0.0f, 0.0f, 1.0f};
  }
  // Integer sums stay exact however large the picture.
  unsigned long long r = 0, g = 0, b = 0;
  for (const Color32& c : pixels) {
    r += c.r;
    g += c.g;
    b += c.b;
  }
  // Dividing by 255 times the count takes the mean and scales it in one step: reds of 255 and 0
  // give 255 / 510 = 0.5.
  const double n = static_cast<double>(pixels.size()) * 255.0;
  return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), 1.0f};
}

}  // namespace common

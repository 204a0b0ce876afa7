// Pixel-array rotations, trims and the mean colour.
#include "common/routine/my_pixel.h"

#include <gtest/gtest.h>

namespace common {
namespace {

using ember::Color32;
using Pixels = MyPixel::Pixels;

// A W x H picture whose pixel (x, y) records its own coordinates.
Pixels Numbered(int w, int h) {
  Pixels p;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.push_back(Color32(x, y, 7, 255));
  return p;
}

Color32 At(const Pixels& p, int w, int x, int y) {
  return p[static_cast<size_t>(y) * w + x];
}

TEST(MyPixel, RotationsMoveEveryPixelWhereItBelongs) {
  const int W = 3, H = 2;
  const Pixels src = Numbered(W, H);
  const Pixels r = MyPixel::RotateR(W, H, src), l = MyPixel::RotateL(W, H, src),
               half = MyPixel::Rotate180(W, H, src);
  ASSERT_EQ(r.size(), src.size());
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const Color32 c = At(src, W, x, y);
      EXPECT_EQ(At(r, H, H - 1 - y, x), c);  // rotated pictures are H wide
      EXPECT_EQ(At(l, H, y, W - 1 - x), c);
      EXPECT_EQ(At(half, W, W - 1 - x, H - 1 - y), c);
    }
}

TEST(MyPixel, RotationIdentities) {
  struct Size {
    int w, h;
  } sizes[] = {{1, 1}, {3, 2}, {2, 5}, {4, 4}};
  for (auto [w, h] : sizes) {
    const Pixels src = Numbered(w, h);
    // R is H x W, so L of it takes (H, W).
    EXPECT_EQ(MyPixel::RotateL(h, w, MyPixel::RotateR(w, h, src)), src) << w << "x" << h;
    EXPECT_EQ(MyPixel::RotateR(h, w, MyPixel::RotateR(w, h, src)), MyPixel::Rotate180(w, h, src));
    EXPECT_EQ(MyPixel::Rotate180(w, h, MyPixel::Rotate180(w, h, src)), src);
  }
}

TEST(MyPixel, TrimCopiesTheBlock) {
  const Pixels src = Numbered(4, 3);
  const Pixels block = MyPixel::Trim(1, 1, 2, 2, 4, 3, src);
  EXPECT_EQ(block,
            (Pixels{At(src, 4, 1, 1), At(src, 4, 2, 1), At(src, 4, 1, 2), At(src, 4, 2, 2)}));
  EXPECT_EQ(MyPixel::Trim(0, 0, 4, 3, 4, 3, src), src);
  // Blocks reaching outside, and arrays that do not match their size, give nothing.
  EXPECT_TRUE(MyPixel::Trim(3, 0, 2, 1, 4, 3, src).empty());
  EXPECT_TRUE(MyPixel::Trim(-1, 0, 1, 1, 4, 3, src).empty());
  EXPECT_TRUE(MyPixel::RotateR(5, 3, src).empty());
}

TEST(MyPixel, GetAverageColorIsTheMeanWithOpaqueAlpha) {
  ember::Texture2D tex(2, 1);
  tex.SetPixels32({Color32(255, 0, 51, 0), Color32(0, 0, 153, 10)});
  const glm::vec4 mean = MyPixel::GetAverageColor(tex);
  EXPECT_NEAR(mean.r, 0.5f, 1e-6f);
  EXPECT_NEAR(mean.g, 0.0f, 1e-6f);
  EXPECT_NEAR(mean.b, 0.4f, 1e-6f);
  EXPECT_EQ(mean.a, 1.0f);
  EXPECT_EQ(MyPixel::GetAverageColor(ember::Texture2D()), glm::vec4(0, 0, 0, 1));
}

}  // namespace
}  // namespace common

/*
 * Checks a texture's pixel storage, PNG round trip and version counter without an app, then screen
 * reads and resource loading with a headless one. Colours go in as floats and are compared as
 * bytes, so 1 reads back as 255.
 */
#include "engine/render/texture2d.h"

#include <gtest/gtest.h>

#include "tests/unit/render/render_app.h"

using namespace ember;

namespace {

TEST(Texture2D, PixelsRoundTripThroughPng) {
  Texture2D tex(3, 2);
  tex.SetPixel(0, 0, {1, 0, 0, 1});
  tex.SetPixel(2, 1, {0, 0, 1, 0.5f});
  tex.Apply();
  EXPECT_EQ(tex.GetPixel32(0, 0), Color32(255, 0, 0, 255));
  // On a 3 by 2 texture, (5, 7) is pulled back to the last column and row, (2, 1).
  EXPECT_EQ(tex.GetPixel32(5, 7), tex.GetPixel32(2, 1)) << "reads clamp to the edge";
  std::vector<uint8_t> png = tex.EncodeToPNG();
  ASSERT_FALSE(png.empty());
  Texture2D back;
  ASSERT_TRUE(back.LoadImage(png));
  EXPECT_EQ(back.width(), 3);
  EXPECT_EQ(back.height(), 2);
  EXPECT_EQ(back.GetPixels32(), tex.GetPixels32()) << "bottom row stays the bottom row";
  EXPECT_FALSE(back.LoadImage({1, 2, 3}));
  EXPECT_EQ(back.width(), 3) << "a failed load keeps the picture";
}

TEST(Texture2D, ApplyBumpsTheVersionTheRendererUploads) {
  Texture2D tex(2, 2);
  uint64_t v = tex.Version();
  tex.SetPixels(std::vector<glm::vec4>(4, glm::vec4(0.5f)));
  tex.Apply();
  EXPECT_GT(tex.Version(), v);
}

TEST(Texture2D, ReadPixelsIsBlackWithoutARenderer) {
  test::TestApp app(test::EngineOnly());
  app.Step(1);
  Texture2D tex(4, 4, Color32(9, 9, 9, 9));
  // The texture starts as 9s, so opaque black proves the call wrote pixels instead of returning
  // early.
  tex.ReadPixels(0, 0, 4, 4);
  EXPECT_EQ(tex.GetPixel32(1, 1), Color32(0, 0, 0, 255));
}

TEST(Texture2D, DemoTexturesLoadAsResources) {
  test::TestApp app(test::EngineOnly());
  auto tex = Resources::Load<Texture2D>("Texture/Demo/Crate");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 64);
  EXPECT_EQ(tex->GetPixel32(0, 0).a, 255);
}

}  // namespace

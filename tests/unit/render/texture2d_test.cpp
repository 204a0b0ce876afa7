/*
 * Checks textures on the CPU side: pixel edits and their trip through PNG, pictures that decode
 * from a file on demand, the version counter, and reads without a renderer. The first three tests
 * use bare textures, while the last two start an app, one to step a frame and one to load a
 * resource by name. The file test writes its own PNG to the temp folder, later cuts it short for
 * the failure case and removes it at the end.
 */
#include "engine/render/texture2d.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/debug.h"

#include "tests/unit/render/render_app.h"

using namespace ember;

namespace {

TEST(Texture2D, PixelsRoundTripThroughPng) {
  Texture2D tex(3, 2);
  tex.SetPixel(0, 0, {1, 0, 0, 1});
  // Half alpha falls between two bytes (0.5 * 255 = 127.5). The round trip below compares stored
  // bytes with stored bytes, so it holds for either rounding.
  tex.SetPixel(2, 1, {0, 0, 1, 0.5f});
  tex.Apply();
  EXPECT_EQ(tex.GetPixel32(0, 0), Color32(255, 0, 0, 255));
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

// A PNG file reads its size at load, decodes on first use, and may let go of its pixels
// (after an upload) and decode them again; a changed picture keeps its pixels.
TEST(Texture2D, FilePicturesDecodeOnFirstUseAndMayDropTheirPixels) {
  const std::string file = (std::filesystem::temp_directory_path() / "emberfall_lazy.png").string();
  Texture2D made(3, 2, Color32(10, 20, 30, 255));
  made.SetPixel(2, 1, {1, 0, 0, 1});
  ASSERT_TRUE(made.SavePNG(file));

  auto tex = Texture2D::LoadFromFile(file, "");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 3);
  EXPECT_EQ(tex->height(), 2);
  // Asking for the size above must not have decoded anything; the pixel read that follows is what
  // does.
  EXPECT_FALSE(tex->PixelsHeld());
  EXPECT_EQ(tex->GetPixel32(2, 1), Color32(255, 0, 0, 255));
  EXPECT_TRUE(tex->PixelsHeld());
  EXPECT_TRUE(tex->ReleasePixels());
  EXPECT_FALSE(tex->PixelsHeld());
  EXPECT_EQ(tex->GetPixels32(), made.GetPixels32());  // decoded again
  tex->SetPixel(0, 0, {0, 1, 0, 1});
  // Dropping the pixels now would lose the green one, as decoding the file again would bring back
  // (10, 20, 30).
  EXPECT_FALSE(tex->ReleasePixels()) << "the file no longer holds this picture";
  EXPECT_EQ(tex->GetPixel32(0, 0), Color32(0, 255, 0, 255));

  // A file whose header reads but whose body is broken: the size stays, the picture is
  // transparent, and the error is logged.
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // The PNG signature (8 bytes) and the header chunk (25) end at byte 33, so 40 bytes keep the
    // size but cut into the next chunk.
    out.write(bytes.data(), 40);
  }
  std::vector<std::string> errors;
  Debug::SetStderrEnabled(false);
  // The sink covers both the load and the first pixel read, since decoding may wait until then. It
  // refers to the local errors list, so it is taken out again before the list goes away.
  Debug::SetCaptureSink([&](LogLevel level, std::string_view m) {
    if (level == LogLevel::Error) errors.emplace_back(m);
  });
  auto broken = Texture2D::LoadFromFile(file, "");
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->GetPixels32(), std::vector<Color32>(6, Color32(0, 0, 0, 0)));
  Debug::SetCaptureSink(nullptr);
  Debug::SetStderrEnabled(true);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cannot be decoded"), std::string::npos) << errors[0];
  std::filesystem::remove(file);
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
  // Filled with 9s so that the opaque black below proves ReadPixels wrote to the texture.
  Texture2D tex(4, 4, Color32(9, 9, 9, 9));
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

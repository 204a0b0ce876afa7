// Captures of frames the GL renderer really drew (off screen): sizes, the watermark mix
// on the read-back pixels and the framed picture.
#include <gtest/gtest.h>

#include "common/system/mio.h"
#include "common/system/my_capture.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "tests/unit/render/render_app.h"

namespace common::test {
namespace {

using ember::Color32;
using ember::test::DrawingApp;

// A frame size and the side expected of the framed picture. In these rows side is the largest
// power of two below the shorter edge: 1080 gives 1024, while 1024 itself gives 512.
struct GlSize {
  int w, h, side;
};

TEST(CaptureGl, ReadBackSizesWaterMarkAndPicture) {
  const GlSize sizes[] = {{1080, 1920, 1024}, {720, 1280, 512}, {1024, 768, 512},
                          {1024, 1024, 512}, {100, 100, 64}};
  for (const auto& sz : sizes) {
    SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h));
    // The textures are statics and outlive each pass, so without this a capture of the previous
    // size could still be there.
    MIO::ResetStatics();
    DrawingApp app(false, "", sz.w, sz.h);
    if (!ember::Graphics::IsDrawing()) GTEST_SKIP() << "no off-screen GL context here";
    const glm::vec4 clear{0.8f, 0.2f, 0.3f, 1.0f};
    auto* cam = app.app().scene().CreateNode("Camera")->AddComponent<ember::Camera>();
    cam->clearColor = clear;
    ember::Node* sys = app.app().scene().CreateNode("System");
    sys->AddComponent<MIO>();
    ASSERT_TRUE(MIO::waterMark);
    app.Step();
    MIO::TakeScreenShot();
    // The request is served within this one frame; the checks below expect a finished capture.
    app.Step();
    ASSERT_TRUE(MIO::EndOfTakeScreenShot());
    ASSERT_TRUE(MIO::captureTexture);
    const auto& cap = *MIO::captureTexture;
    EXPECT_EQ(cap.width(), sz.w);
    EXPECT_EQ(cap.height(), sz.h);
    const Color32 bg = ember::test::ToColor32(clear);
    // The far corner from the watermark, which starts at (0, 0), so the plain clear colour is
    // expected.
    EXPECT_TRUE(ember::test::Near(cap.GetPixel32(sz.w - 2, sz.h - 2), bg, 2));
    // The watermark's corner: an even mix of the frame and the watermark.
    const auto& wm = *MIO::waterMark;
    for (glm::ivec2 p : {glm::ivec2(3, 3), glm::ivec2(wm.width() / 2, wm.height() / 2)}) {
      if (p.x >= sz.w || p.y >= sz.h) continue;
      const Color32 m = wm.GetPixel32(p.x, p.y), got = cap.GetPixel32(p.x, p.y);
      // For example, the clear red 0.8 is byte 204; under a white mark pixel it gives (204 + 255 +
      // 1) / 2 = 230.
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], (bg[k] + m[k] + 1) / 2, 2) << p.x << "," << k;
      EXPECT_EQ(got.a, 255);
    }
    ASSERT_TRUE(MIO::pictureTexture);
    const auto& pic = *MIO::pictureTexture;
    EXPECT_EQ(pic.width(), sz.side);
    EXPECT_EQ(pic.GetPixel32(0, sz.side / 2), Color32(255, 255, 255, 255));
    // In a low frame the watermark could reach the centre, so the centre is compared only when the
    // mark is less than half the frame's height.
    if (sz.h > wm.height() * 2) {
      EXPECT_TRUE(ember::test::Near(pic.GetPixel32(sz.side / 2, sz.side / 2), bg, 2));
    }
  }
}

}  // namespace
}  // namespace common::test

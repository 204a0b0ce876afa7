/*
 * Checks the screenshot path from single pixels to the shared file. The first tests call static
 * helpers of MyCapture on textures whose pixels are known. The later ones go through MIO in a
 * running app: TakeScreenShot hands out a MyCapture, and the end of the next frame fills
 * captureTexture and pictureTexture. Saving, sharing and displaying work on those statics, so they
 * need a Step after the request. The app's screen is 1280 by 720, and the expected sizes rest on
 * that.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/system/mio.h"
#include "common/system/my_capture.h"
#include "common/system/signboard.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/unit/services/services_fixture.h"

namespace common::test {
namespace {

using ember::Color32;
using ember::Texture2D;

// A capture whose every pixel tells where it came from.
Texture2D Coded(int w, int h) {
  Texture2D t(w, h);
  std::vector<Color32> px(static_cast<size_t>(w) * h);
  // Red and green hold the low bytes of x and y; blue holds bits 8 to 11 of x in its low half and
  // of y in its high half, so coordinates up to 4095 stay distinct. Pixel (700, 300) becomes (188,
  // 44, 18).
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[static_cast<size_t>(y) * w + x] =
          Color32(x & 255, y & 255, ((x >> 8) & 15) | (((y >> 8) & 15) << 4), 77);
  t.SetPixels32(px);
  return t;
}

// The colour that Coded writes at (x, y), but with alpha 255: the picture must come out opaque
// although the capture's alpha is 77.
Color32 CodeOf(int x, int y) {
  return Color32(x & 255, y & 255, ((x >> 8) & 15) | (((y >> 8) & 15) << 4), 255);
}

// In the rows below, band is side / 32 and line is side / 128 but at least 1: a side of 512 gives
// 16 and 4, a side of 64 gives 2 and 1.
struct SizeRow {
  int w, h;
  int side, band, line;  // picture side, white band, black line
};
// The side is the largest power of two strictly below the shorter screen edge: 1080 gives 1024,
// but 1024 gives 512.
const SizeRow SIZES[] = {
    {1080, 1920, 1024, 32, 8}, {720, 1280, 512, 16, 4}, {1024, 768, 512, 16, 4},
    {1024, 1024, 512, 16, 4},  {100, 100, 64, 2, 1},    {1280, 720, 512, 16, 4},
};

TEST(MyCapturePicture, SideBandAndLineForEachScreen) {
  for (const auto& r : SIZES) {
    SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
    const Texture2D cap = Coded(r.w, r.h);
    auto pic = MyCapture::MakePicture(cap, 4);
    ASSERT_TRUE(pic);
    const int s = r.side;
    ASSERT_EQ(pic->width(), s);
    ASSERT_EQ(pic->height(), s);
    const Color32 white(255, 255, 255, 255), black(0, 0, 0, 255);
    // Anchor 4 cuts from the middle, so the lower-left corner of the cut on a 1080 by 1920 screen
    // is (28, 448).
    const glm::ivec2 o{(r.w - s) / 2, (r.h - s) / 2};
    const int m = s / 2;
    // Across the frame on each side: band, line, then the picture itself.
    const std::pair<glm::ivec2, glm::ivec2> sides[] = {
        {{0, m}, {1, 0}}, {{s - 1, m}, {-1, 0}}, {{m, 0}, {0, 1}}, {{m, s - 1}, {0, -1}}};
    // Walks inwards from the middle of each edge to one pixel past the frame. With side 1024,
    // steps 0 to 31 are white, 32 to 39 black and 40 is picture. The frame is painted over the
    // cut, not added around it, so that pixel keeps its plain offset from the origin.
    for (const auto& [start, step] : sides) {
      for (int k = 0; k < r.band + r.line + 1; ++k) {
        const glm::ivec2 p = start + step * k;
        const Color32 want = k < r.band ? white : k < r.band + r.line ? black : CodeOf(o.x + p.x, o.y + p.y);
        // ASSERT ends the test at the first wrong pixel, which avoids a failure message for each
        // one after it.
        ASSERT_EQ(pic->GetPixel32(p.x, p.y), want) << "at " << p.x << "," << p.y;
      }
    }
    // Corners are white, the centre is the capture's centre.
    EXPECT_EQ(pic->GetPixel32(0, 0), white);
    EXPECT_EQ(pic->GetPixel32(s - 1, s - 1), white);
    EXPECT_EQ(pic->GetPixel32(m, m), CodeOf(o.x + m, o.y + m));
  }
}

TEST(MyCapturePicture, TooSmallScreensGiveNoPicture) {
  // The smallest side is 64 and must lie strictly below the shorter edge, so an edge of 64 gives
  // no picture while 65 does.
  EXPECT_FALSE(MyCapture::MakePicture(Coded(64, 200), 4));
  EXPECT_FALSE(MyCapture::MakePicture(Coded(300, 10), 4));
  EXPECT_EQ(MyCapture::PictureSide(65), 64);
  EXPECT_EQ(MyCapture::PictureSide(128), 64);
  EXPECT_EQ(MyCapture::PictureSide(129), 128);
  EXPECT_EQ(MyCapture::PictureSide(40000), 40000);  // beyond 2^15 the whole side
}

TEST(MyCapturePicture, AnchorsCutFromTheirCorner) {
  const int W = 1080, H = 1920, s = 1024;
  // Anchors run row by row from the upper left, while y counts up from the bottom, so the first
  // row has the largest y. Here anchor 2 gives (56, 896) and anchor 4 gives (28, 448).
  const glm::ivec2 want[9] = {{0, H - s}, {(W - s) / 2, H - s}, {W - s, H - s},
                              {0, (H - s) / 2}, {(W - s) / 2, (H - s) / 2}, {W - s, (H - s) / 2},
                              {0, 0}, {(W - s) / 2, 0}, {W - s, 0}};
  for (int a = 0; a < 9; ++a) EXPECT_EQ(MyCapture::CropOrigin(a, W, H, s), want[a]) << a;
  // An anchor outside 0 to 8 falls back to the lower left, the same origin as anchor 6.
  EXPECT_EQ(MyCapture::CropOrigin(9, W, H, s), glm::ivec2(0, 0));
  EXPECT_EQ(MyCapture::CropOrigin(-1, W, H, s), glm::ivec2(0, 0));
  // The picture really is cut there: anchor 2 (upper right).
  auto pic = MyCapture::MakePicture(Coded(W, H), 2);
  // The point lies well past the 40 pixels of frame, so it still holds the capture's colour.
  EXPECT_EQ(pic->GetPixel32(500, 500), CodeOf(W - s + 500, H - s + 500));
}

TEST(MyCaptureWaterMark, EvenMixInTheLowerLeftCornerIgnoringItsAlpha) {
  Texture2D cap(8, 6, Color32(200, 100, 0, 255));
  Texture2D wm(3, 2);
  // Pixels are listed from the bottom row up, so the first three belong to y = 0.
  wm.SetPixels32({Color32(0, 0, 0, 0), Color32(255, 255, 255, 10), Color32(100, 50, 25, 255),
                  Color32(0, 200, 40, 128), Color32(1, 2, 3, 4), Color32(200, 100, 0, 0)});
  MyCapture::BlendWaterMark(cap, wm);
  EXPECT_EQ(cap.GetPixel32(0, 0), Color32(100, 50, 0, 255));
  // Each colour channel is (capture + watermark + 1) / 2: 200 with 255 gives 228, and 0 with 255
  // gives 128.
  EXPECT_EQ(cap.GetPixel32(1, 0), Color32(228, 178, 128, 255));  // halves round up
  EXPECT_EQ(cap.GetPixel32(2, 0), Color32(150, 75, 13, 255));
  EXPECT_EQ(cap.GetPixel32(0, 1), Color32(100, 150, 20, 255));
  EXPECT_EQ(cap.GetPixel32(2, 1), Color32(200, 100, 0, 255));
  // Outside the watermark nothing changes.
  EXPECT_EQ(cap.GetPixel32(3, 0), Color32(200, 100, 0, 255));
  EXPECT_EQ(cap.GetPixel32(0, 2), Color32(200, 100, 0, 255));
  // A watermark larger than the capture is clipped, not read out of bounds.
  Texture2D tiny(2, 2, Color32(0, 0, 0, 255));
  MyCapture::BlendWaterMark(tiny, Texture2D(5, 5, Color32(255, 255, 255, 255)));
  EXPECT_EQ(tiny.GetPixel32(1, 1), Color32(128, 128, 128, 255));
}

// Records, inside the frame, what MIO reports.
class CaptureProbe : public ember::Component {
  EMBER_COMPONENT(CaptureProbe)
 public:
  // LateUpdate runs before the capture at the end of the frame, so it still finds a request
  // pending.
  void LateUpdate() override { seenInFrame.push_back(MIO::EndOfTakeScreenShot()); }
  std::vector<bool> seenInFrame;
};

TEST(MyCaptureFrame, EndOfTakeScreenShotIsFalseUntilTheFrameHasEnded) {
  ServicesApp s;
  auto* probe = s.system->AddComponent<CaptureProbe>();
  // A frame without a request, for which the probe notes true.
  s.app.Step();
  EXPECT_TRUE(MIO::EndOfTakeScreenShot());
  ASSERT_TRUE(MIO::TakeScreenShot());
  EXPECT_FALSE(MIO::EndOfTakeScreenShot());
  s.app.Step();
  EXPECT_EQ(probe->seenInFrame, (std::vector<bool>{true, false}));  // busy during the frame
  EXPECT_TRUE(MIO::EndOfTakeScreenShot());
  ASSERT_TRUE(MIO::captureTexture);
  EXPECT_EQ(MIO::captureTexture->width(), 1280);
  EXPECT_EQ(MIO::captureTexture->height(), 720);
  ASSERT_TRUE(MIO::pictureTexture);
  EXPECT_EQ(MIO::pictureTexture->width(), 512);
  // The capture component is gone after its frame, so the next request does not meet an old one.
  EXPECT_EQ(s.system->GetComponent<MyCapture>(), nullptr);
}

TEST(MyCaptureFrame, SavingWritesAnOpaquePngAndDestroyingRemovesIt) {
  ServicesApp s;
  MIO::SaveCaptureImage();  // nothing captured: nothing written
  EXPECT_FALSE(std::filesystem::exists(MIO::captureFileName));
  MIO::TakeScreenShot();
  s.app.Step();
  MIO::SaveCaptureImage();
  EXPECT_EQ(MIO::captureFileName, s.app.dataDir() + "/screenshot.png");
  Texture2D back;
  ASSERT_TRUE(back.LoadImageFile(MIO::captureFileName));
  EXPECT_EQ(back.width(), 1280);
  // Headless frames are black: the lower-left corner shows half the watermark.
  ASSERT_TRUE(MIO::waterMark);
  const Color32 wm = MIO::waterMark->GetPixel32(10, 10);
  const Color32 got = back.GetPixel32(10, 10);
  // Over black the mix is (watermark + 1) / 2, so a watermark value of 201 gives 101.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(got[k], (wm[k] + 1) / 2) << k;
  EXPECT_EQ(got.a, 255);
  // The opposite corner lies outside the watermark and stays black.
  EXPECT_EQ(back.GetPixel32(1279, 719), Color32(0, 0, 0, 255));

  MIO::DestroyCaptureImage();
  EXPECT_FALSE(MIO::captureTexture);
  EXPECT_FALSE(MIO::pictureTexture);
  EXPECT_FALSE(std::filesystem::exists(MIO::captureFileName));
  MIO::DestroyCaptureImage();  // a missing file is no error
}

TEST(MyCaptureFrame, WithoutWaterMarkTheFrameIsUntouched) {
  ServicesApp s;
  // Options on the returned component take effect at the end of the frame, so they can be set
  // until Step runs.
  MIO::TakeScreenShot()->withWaterMark = false;
  s.app.Step();
  EXPECT_EQ(MIO::captureTexture->GetPixel32(10, 10), Color32(0, 0, 0, 255));
}

TEST(MyCaptureFrame, RectanglesStayInsideTheScreen) {
  ServicesApp s;
  MyCapture* c = MIO::TakeScreenShot();
  // The first two numbers are the centre. A width of 100 around x = 10 would begin at -40, so it
  // is moved to 0.
  c->SetRect(10, 10, 100, 50);
  EXPECT_EQ(c->captureRect.x, 0);
  EXPECT_EQ(c->captureRect.y, 0);
  // Centred on 1270 the rectangle would begin at 1220 and run past the edge, so it is moved back
  // to 1280 - 100 = 1180; likewise y becomes 720 - 50 = 670.
  c->SetRect(1270, 715, 100, 50);
  EXPECT_EQ(c->captureRect.x, 1180);
  EXPECT_EQ(c->captureRect.y, 670);
  c->SetRectRate(640, 360, 0.5f);
  // The rate is taken of 720, not of 1280, so 0.5 gives 360.
  EXPECT_EQ(c->captureRect.width, 360);
  c->SetRect(ember::Rect{0, 0, 5000, 5000});  // clamped to the screen when read
  s.app.Step();
  EXPECT_EQ(MIO::captureTexture->width(), 1280);
  EXPECT_EQ(MIO::captureTexture->height(), 720);
}

TEST(MyCaptureFrame, ShareOnCaptureSharesOnceAfterThePngIsWritten) {
  ServicesApp s;
  MIO::TakeScreenShotWithShare("Title", "https://x.example/s");
  // The request alone shares nothing, because the image does not exist until the frame ends.
  EXPECT_TRUE(s.shared.empty());
  s.app.Step();
  ASSERT_EQ(s.shared.size(), 1u);
  EXPECT_EQ(s.shared[0].text, "Title");
  EXPECT_EQ(s.shared[0].url, "https://x.example/s");
  EXPECT_EQ(s.shared[0].imagePath, MIO::captureFileName);
  EXPECT_TRUE(std::filesystem::exists(MIO::captureFileName));
  // Further frames must not share the same capture again.
  s.app.Step(3);
  EXPECT_EQ(s.shared.size(), 1u);
  // Empty arguments take the prepared text; the short form adds the short link.
  MIO::ShareReady("Prepared", "https://p.example");
  MIO::TakeScreenShotWithShare();
  s.app.Step();
  EXPECT_EQ(s.shared.back().text, "Prepared");
  EXPECT_EQ(s.shared.back().url, "https://p.example");
  MIO::TakeScreenShotWithShare("Only text");
  s.app.Step();
  EXPECT_EQ(s.shared.back().url, MIO::GetShortUrl());
}

TEST(MyCaptureDisplay, ThePictureFliesInAsAQuarterScreenHighSign) {
  ServicesApp s;
  s.app.scene().CreateNode("CanvasGUI")->AddComponent<ember::Canvas>();
  s.app.scene().CreateNode("Main Camera")->AddComponent<ember::Camera>()->isMain = true;
  MIO::TakeScreenShot();
  s.app.Step();
  // The second point is the goal in fractions of the screen: (0.5, 0.5) is the centre, which reads
  // as local position (0, 0) below.
  MIO::DispScreenShot({0, 0, 6}, {0.5f, 0.5f, 6}, 0, 0.25f, true);
  ember::Node* n = s.app.scene().Find("CanvasGUI/DispCapture");
  if (!n) n = ember::Find("DispCapture");
  ASSERT_TRUE(n);
  ASSERT_TRUE(MIO::scrSignboard);
  // A quarter of the 720 pixel height, from the 0.25f argument.
  EXPECT_EQ(ember::RectTransform(n).sizeDelta(), glm::vec2(180.0f, 180.0f));
  s.app.Step(120);  // 2 s: arrived at the centre, turned to within 10 degrees of upright
  EXPECT_NEAR(n->localPosition().x, 0.0f, 0.5f);
  EXPECT_NEAR(n->localPosition().y, 0.0f, 0.5f);
  const float z = n->localEulerAngles().z;
  // A tilt of -10 degrees can read as 350, so both ends of the circle are accepted, with half a
  // degree to spare.
  EXPECT_TRUE(z <= 10.5f || z >= 349.5f) << z;
  MIO::DestroyScreenShot();
  s.app.Step();
  EXPECT_FALSE(ember::Find("DispCapture"));
  EXPECT_FALSE(MIO::scrSignboard);
}

TEST(MyCaptureDisplay, NoPictureShowsNothing) {
  ServicesApp s;
  // No capture was taken, so there is no picture to put on a sign.
  MIO::DispScreenShot({0, 0, 6}, {0.5f, 0.5f, 6}, 0, 0.25f, true);
  EXPECT_FALSE(ember::Find("DispCapture"));
  EXPECT_FALSE(MIO::scrSignboard);
}

}  // namespace
}  // namespace common::test

/*
 * Takes one picture of the screen and publishes it through MIO. Awake resets the rectangle and the
 * old images, Start books a callback for the end of the frame, and that callback runs CaptureNow,
 * which reads the pixels, mixes in the watermark, has ImageProcess cut the framed square, shares
 * if asked and destroys the component. The rectangle, anchor and flags are read only in
 * CaptureNow, so they can be changed until then, but a rectangle set before Awake is overwritten.
 */
#include "common/system/my_capture.h"

#include <algorithm>

#include "common/system/mio.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/render/texture2d.h"

using namespace ember;

namespace common {

namespace {

Rect WholeScreen() {
  return {0.0f, 0.0f, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

}  // namespace

void MyCapture::Awake() {
  captureRect = WholeScreen();
  MIO::DestroyCaptureImage();
}

void MyCapture::Start() {
  Scene* scene = node() ? node()->GetScene() : nullptr;
  if (!scene) scene = Scene::Current();
  if (!scene) return;
  // A capture removed before the frame ends leaves a callback that does nothing.
  Handle<MyCapture> self(this);
  scene->AddEndOfFrameCallback([self] {
    // The handle alone is not enough: a component already marked for destruction may still
    // resolve, and it must not publish an image.
    if (MyCapture* c = self.Get(); c && !c->IsDestroyRequested()) c->CaptureNow();
  });
  booked_ = true;
}

void MyCapture::SetRect(int x, int y, int w, int h) {
  int rx = std::max(0, x - w / 2);
  int ry = std::max(0, y - h / 2);
  // The lower bound is applied first, then the upper: on a screen 800 wide, x 780 and w 100 start
  // at 730 and are pushed back to 700. A rectangle larger than the screen starts at 0 and keeps
  // its size here; CaptureNow trims it.
  if (rx + w > Screen::width) rx = std::max(0, Screen::width - w);
  if (ry + h > Screen::height) ry = std::max(0, Screen::height - h);
  captureRect = {static_cast<float>(rx), static_cast<float>(ry), static_cast<float>(w),
                 static_cast<float>(h)};
}

void MyCapture::SetRectRate(int x, int y, float rat) {
  // The square is sized from the shorter side, so a rate up to 1 fits in either orientation: 800 x
  // 480 at 0.5 gives 240.
  const int s = static_cast<int>(static_cast<float>(std::min(Screen::width, Screen::height)) * rat);
  SetRect(x, y, s, s);
}

void MyCapture::BlendWaterMark(Texture2D& capture, const Texture2D& waterMark) {
  const int w = std::min(capture.width(), waterMark.width());
  const int h = std::min(capture.height(), waterMark.height());
  if (w <= 0 || h <= 0) return;
  std::vector<Color32> px = capture.GetPixels32();
  const std::vector<Color32>& wm = waterMark.GetPixels32();
  const int cw = capture.width(), ww = waterMark.width();
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      // Each image is indexed with its own width, since only the overlap of the two is blended and
      // their rows may differ in length.
      Color32& c = px[static_cast<size_t>(j) * cw + i];
      const Color32& m = wm[static_cast<size_t>(j) * ww + i];
      // c + (m - c) * 0.5 on 8-bit channels, rounded to nearest.
      for (int k = 0; k < 3; ++k) c[k] = static_cast<uint8_t>((c[k] + m[k] + 1) / 2);
      c.a = 255;  // the capture has no alpha: it stays opaque whatever the watermark's is
    }
  }
  capture.SetPixels32(px);
}

int MyCapture::PictureSide(int m) {
  if (m <= 64) return 0;
  // Gives the largest power of two strictly below m: 480 gives 256, and 512 also gives 256. Above
  // 32768 the loop finds nothing and m itself is returned.
  for (int p = 6; p <= 15; ++p)
    if (m <= (1 << p)) return 1 << (p - 1);
  return m;
}

glm::ivec2 MyCapture::CropOrigin(int anchor, int w, int h, int s) {
  if (anchor < 0 || anchor > 8) return {0, 0};
  const int row = anchor / 3, col = anchor % 3;
  // Anchors count rows from the top while y counts from the bottom, so row 0 takes the largest y.
  // Anchor 5 with a side of 256 in 800 x 480 is row 1, column 2, and gives (544, 112). The side
  // must not exceed w or h, or the origin turns negative.
  const int y = row == 0 ? h - s : row == 1 ? (h - s) / 2 : 0;
  const int x = col == 0 ? 0 : col == 1 ? (w - s) / 2 : w - s;
  return {x, y};
}

std::shared_ptr<Texture2D> MyCapture::MakePicture(const Texture2D& capture, int anchor) {
  const int W = capture.width(), H = capture.height();
  const int s = PictureSide(std::min(W, H));
  if (s <= 0) return nullptr;
  const glm::ivec2 o = CropOrigin(anchor, W, H, s);
  // White border and black line widths follow the side: 256 gives 8 and 2. The minimum of 1 keeps
  // the black line at a side of 64, where the division gives 0.
  const int b = std::max(1, s / 32), n = std::max(1, s / 128);
  const std::vector<Color32>& src = capture.GetPixels32();
  std::vector<Color32> px(static_cast<size_t>(s) * s);
  for (int y = 0; y < s; ++y) {
    const int edgeY = std::min(y, s - 1 - y);
    for (int x = 0; x < s; ++x) {
      // Distance to the nearest side of the square, which selects border, line or image. The frame
      // covers the outer pixels of the crop and does not enlarge it.
      const int edge = std::min(edgeY, std::min(x, s - 1 - x));
      Color32& p = px[static_cast<size_t>(y) * s + x];
      if (edge < b)
        p = Color32(255, 255, 255, 255);
      else if (edge < b + n)
        p = Color32(0, 0, 0, 255);
      else {
        p = src[static_cast<size_t>(o.y + y) * W + (o.x + x)];
        p.a = 255;
      }
    }
  }
  auto pic = std::make_shared<Texture2D>(s, s);
  pic->filterMode = FilterMode::Bilinear;
  pic->SetPixels32(px);
  pic->Apply();
  return pic;
}

std::shared_ptr<Texture2D> MyCapture::ImageProcess() {
  if (!MIO::captureTexture) return nullptr;
  auto pic = MakePicture(*MIO::captureTexture, anchor);
  // A failed cut leaves the stored picture as it was, which is why CaptureNow clears it
  // beforehand.
  if (pic) MIO::pictureTexture = pic;
  return pic;
}

void MyCapture::CaptureNow() {
  const int w = std::clamp(static_cast<int>(captureRect.width), 0, Screen::width);
  const int h = std::clamp(static_cast<int>(captureRect.height), 0, Screen::height);
  if (w > 0 && h > 0) {
    captureImage = std::make_shared<Texture2D>(w, h);
    captureImage->filterMode = FilterMode::Bilinear;
    captureImage->ReadPixels(static_cast<int>(captureRect.x), static_cast<int>(captureRect.y), w,
                             h, 0, 0);
    // The frame has no alpha worth keeping: a PNG of it must be opaque.
    std::vector<Color32> px = captureImage->GetPixels32();
    for (auto& p : px) p.a = 255;
    // The pixels were edited in a copy, so they have to be written back before Apply.
    captureImage->SetPixels32(px);
    captureImage->Apply();
    if (withWaterMark && MIO::waterMark) {
      BlendWaterMark(*captureImage, *MIO::waterMark);
      captureImage->Apply();
    }
    // Order matters here: the old picture goes first so that a capture too small for a new one
    // leaves none, and captureTexture must be set before ImageProcess, which reads it. Sharing
    // comes last, when both images are in place.
    MIO::pictureTexture.reset();
    MIO::captureTexture = captureImage;
    ImageProcess();
    if (withShare) MIO::ShareImage();
  } else {
    Debug::LogWarning("MyCapture: empty capture rectangle; nothing captured");
  }
  // Reached after an empty rectangle too, so code waiting for the component to disappear is not
  // left waiting.
  ember::Destroy(this);
}

}  // namespace common

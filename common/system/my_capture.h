#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/platform/screen.h"

namespace ember {
class Texture2D;
}

namespace common {

// One screen capture in progress, on the node "System". It waits for the end of the
// frame after it starts (everything drawn), reads the frame back, blends the watermark,
// makes the framed square picture, shares when asked, and removes itself: its absence
// is what MIO::EndOfTakeScreenShot reports.
class MyCapture : public ember::Component {
  EMBER_COMPONENT(MyCapture)

 public:
  std::shared_ptr<ember::Texture2D> captureImage;
  ember::Rect captureRect;  // screen pixels, origin bottom left
  int anchor = 4;           // 0..8, upper left to lower right by rows
  bool withShare = false;
  bool withWaterMark = true;

  // The whole screen; discards the previous images.
  void Awake() override;
  // Books the read-back for the end of this frame.
  void Start() override;

  void SetRect(const ember::Rect& rct) { captureRect = rct; }
  // A w x h rectangle centred on (x, y), pushed back inside the screen.
  void SetRect(int x, int y, int w, int h);
  void SetRectRate(int x, int y, float rat);

  // The framed square picture of MIO::captureTexture (also kept in MIO::pictureTexture),
  // or none when the capture's smaller side is 64 pixels or less.
  std::shared_ptr<ember::Texture2D> ImageProcess();

  // --- the pixel work, on its own for tests and benchmarks ---------------------------
  // An even mix of each watermark pixel into the capture's lower-left corner; the
  // watermark's alpha plays no part. The result stays opaque.
  static void BlendWaterMark(ember::Texture2D& capture, const ember::Texture2D& waterMark);
  // The side of the picture for a capture whose smaller side is m; 0 for none.
  static int PictureSide(int m);
  // Lower-left corner of the s x s crop for the anchor in a w x h capture.
  static glm::ivec2 CropOrigin(int anchor, int w, int h, int s);
  // The framed s x s picture cut from the capture; none when the capture is too small.
  static std::shared_ptr<ember::Texture2D> MakePicture(const ember::Texture2D& capture,
                                                       int anchor);

  // The end-of-frame step: read back, blend, picture, share, remove.
  void CaptureNow();

 private:
  bool booked_ = false;
};

}  // namespace common

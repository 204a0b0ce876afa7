/*
 * Moves and fades a cursor picture with the mouse and saves screenshots on a key press. Awake
 * finds the picture on the node's first child; Update then handles the F key first, so screenshots
 * work even without a picture. The capture itself is put off to the end of the frame.
 */
#include "common/debug/movie_cursor.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "common/system/mio.h"
#include "common/system/smoothing.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/render/texture2d.h"
#include "engine/ui/raw_image.h"

using namespace ember;

namespace common {

void MovieCursor::Awake() {
  if (node()->ChildCount() == 0) {
    Debug::LogWarning("MovieCursor on '{}' has no child with a picture", node()->name);
    return;
  }
  cursor_ = node()->GetChild(0);
  raw_ = cursor_->GetComponent<RawImage>();
  Show(0);
}

// An index beyond the texture list keeps the current picture, so an empty list is allowed.
void MovieCursor::Show(int index) {
  RawImage* raw = raw_.Get();
  if (raw && index < static_cast<int>(texture.size())) raw->texture = texture[index];
}

// Resolution is one second: two shots within the same second get the same name.
std::string MovieCursor::ScreenshotName(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%y%m%d-%H%M%S", &local);
  return std::string("Ss_") + buf + ".png";
}

bool MovieCursor::SaveScreenshot(const std::string& path, int superSize) {
  // Zero and negative factors count as 1.
  const int k = std::max(1, superSize);
  Texture2D frame(Screen::width, Screen::height);
  frame.ReadPixels(0, 0, Screen::width, Screen::height);
  Texture2D out(Screen::width * k, Screen::height * k);
  if (k == 1) {
    out.SetPixels32(frame.GetPixels32());
  } else {
    // The frame is drawn once at the screen's size; larger pictures repeat its pixels.
    const auto& src = frame.GetPixels32();
    // Integer division picks the source pixel: with k = 2, output pixel (5, 3) copies frame pixel
    // (2, 1).
    std::vector<Color32> px(static_cast<size_t>(out.width()) * out.height());
    for (int y = 0; y < out.height(); ++y)
      for (int x = 0; x < out.width(); ++x)
        px[static_cast<size_t>(y) * out.width() + x] =
            src[static_cast<size_t>(y / k) * frame.width() + x / k];
    out.SetPixels32(px);
  }
  std::vector<Color32> px = out.GetPixels32();
  // Forces full opacity, so alpha left in the frame by blending does not make the picture
  // see-through.
  for (auto& p : px) p.a = 255;
  out.SetPixels32(px);
  const std::vector<uint8_t> png = out.EncodeToPNG();
  if (png.empty() || !MIO::FileSaveBinary(path, png)) {
    Debug::LogError("MovieCursor: could not save {}", path);
    return false;
  }
  Debug::Log("MovieCursor: saved {}", path);
  return true;
}

void MovieCursor::Update() {
  if (Input::GetKeyDown(KeyCode::F)) {
    const std::string path =
        Application::persistentDataPath() + "/" + ScreenshotName(std::time(nullptr));
    const int k = superSize;
    // The frame is complete only after rendering: save it then.
    if (Scene* s = node()->GetScene())
      s->AddEndOfFrameCallback([path, k] { SaveScreenshot(path, k); });
  }
  RawImage* raw = raw_.Get();
  Node* cursor = cursor_.Get();
  if (!raw || !cursor) return;
  const float dt = Time::deltaTime;
  // Equal means hidden: shift up with reverse off, or shift held with reverse on. Both branches
  // share vel, so a fade that turns round midway continues from its current speed.
  if (Input::GetKey(KeyCode::LeftShift) == reverse) {
    raw->SetEnabled(true);
    raw->color.a = SmoothDamp(raw->color.a, 0.0f, vel, 0.05f, INFINITY, dt);
    return;
  }
  raw->color.a = SmoothDamp(raw->color.a, 1.0f, vel, 0.05f, INFINITY, dt);
  const glm::vec3 m = Input::mousePosition();
  const glm::vec2 size = cursor->rect.sizeDelta;
  // Moves the origin from the screen's corner to its centre, then shifts by part of the picture's
  // size. On a 1280x720 screen with a 64x64 picture, the mouse at (640, 360) gives (16, 9.6).
  cursor->SetLocalPosition({m.x - static_cast<float>(Screen::width / 2) + 0.25f * size.x,
                            m.y - static_cast<float>(Screen::height / 2) + 0.15f * size.y, m.z});
  Show(Input::GetMouseButton(0) ? 1 : 0);
}

}  // namespace common

#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ember {
class RawImage;
class Texture2D;
}  // namespace ember

namespace common {

// For recording the game on a desktop: a cursor picture that follows the mouse while
// left shift is held (or while it is not, with `reverse`), and the F key saves a
// screenshot "Ss_yyMMdd-HHmmss.png" into the data folder at superSize times the screen.
class MovieCursor : public ember::Component {
  EMBER_COMPONENT(MovieCursor)

 public:
  std::vector<std::shared_ptr<ember::Texture2D>> texture;  // [0] button up, [1] held
  bool reverse = false;
  int superSize = 1;
  float vel = 0.0f;

  void Awake() override;
  void Update() override;

  // "Ss_" + local time as yyMMdd-HHmmss + ".png".
  static std::string ScreenshotName(std::time_t when);
  // Reads the finished frame back, scales it by superSize and writes it to path.
  static bool SaveScreenshot(const std::string& path, int superSize);

 private:
  void Show(int index);
  ember::Handle<ember::Node> cursor_;
  ember::Handle<ember::RawImage> raw_;
};

}  // namespace common

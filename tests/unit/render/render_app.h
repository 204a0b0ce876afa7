#pragma once

// Apps that really draw, for tests that look at pixels: off screen (SDL's offscreen
// video driver, no display needed) or in a real window (needs a display, e.g. Xvfb).

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/gui_fade.h"
#include "engine/render/texture2d.h"
#include "tests/support/test_app.h"
#include "tests/support/source_paths.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace ember::test {

// A headless app with the engine's components only.
inline TestApp::Config EngineOnly(int width = 1280, int height = 720) {
  TestApp::Config c;
  c.width = width;
  c.height = height;
  c.registerGame = false;
  return c;
}

class DrawingApp {
 public:
  DrawingApp(bool window, const std::string& scene, int width = 640, int height = 360)
      : dataDir_(MakeTempDir("emberfall-render")) {
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver keeps allocations past its unloading, where the leak checker can no
    // longer name them (so suppressions cannot match). Each test is its own process:
    // leave the driver's allocations on this thread out of the report.
    __lsan_disable();
#endif
    AppOptions o;
    o.headless = !window;
    if (!window) o.extra["render"] = "offscreen";
    o.scene = scene;
    o.width = width;
    o.height = height;
    o.assetsDir = std::string(EMBERFALL_SOURCE_DIR) + "/assets";
    o.dataDir = dataDir_;
    app_ = std::make_unique<App>(o);
    app_->Start();
  }
  ~DrawingApp() {
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
  App& app() { return *app_; }
  const std::string& dataDir() const { return dataDir_; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) app_->Frame();
  }
  // Turns the demo's fade off, for tests that look at the scene behind it.
  void SkipFade() {
    for (auto* f : app_->scene().FindObjectsOfType<GuiFade>()) f->SetEnabled(false);
  }
  // The frame's pixel at a screen point (origin bottom left).
  static Color32 Pixel(int x, int y) {
    Texture2D t(1, 1);
    t.ReadPixels(x, y, 1, 1);
    return t.GetPixel32(0, 0);
  }
  // Screen pixel where the main camera sees the named node's centre.
  glm::ivec2 ScreenPointOf(const std::string& node) {
    Node* n = app_->scene().Find(node);
    glm::vec3 s = Camera::main()->WorldToScreenPoint(n->position());
    return {static_cast<int>(s.x), static_cast<int>(s.y)};
  }

 private:
  std::string dataDir_;
  std::unique_ptr<App> app_;
};

// Colour closeness with a tolerance per channel (antialiasing, rounding).
inline bool Near(Color32 a, Color32 b, int tolerance = 6) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
  return true;
}

inline Color32 ToColor32(const glm::vec4& c) {
  return Color32(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace ember::test

#pragma once

#include <glm/glm.hpp>

namespace ember {

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  glm::vec2 size() const { return {width, height}; }
  bool Contains(const glm::vec2& p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
};

// The window (or the headless screen). Screen points have their origin at the bottom
// left, y up; GUI coordinates have it at the top left.
class Screen {
 public:
  static inline int width = 1280;
  static inline int height = 720;
  static inline float dpi = 96.0f;
  static inline bool fullScreen = false;
  static inline ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  static inline bool autorotateToPortrait = true;
  static inline bool autorotateToPortraitUpsideDown = true;
  static inline bool autorotateToLandscapeLeft = true;
  static inline bool autorotateToLandscapeRight = true;
  static inline int sleepTimeout = -2;  // SystemSetting; -1 never sleep

  // The whole window is safe on the desktop.
  static Rect safeArea() { return {0, 0, static_cast<float>(width), static_cast<float>(height)}; }
  // Called by the window (or the headless app) when the size changes.
  static void SetSize(int w, int h);
  static void Reset();
};

}  // namespace ember

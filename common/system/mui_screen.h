#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/platform/screen.h"

namespace ember {
class Node;
}

namespace common {

// The screen service's metrics routines: the rotation setting, fitting the camera and a
// background to the screen, and conversions between the reference screen, the real one
// and the world. MUI inherits them, so callers write MUI::CameraAdjust(...).
class MuiScreen {
 public:
  static constexpr const char* CAN_ROTATE_KEY = "CanRotate";

  // The service start: no sleeping, overlay resources, frame rate, aspect ratio and the
  // stored rotation setting.
  static void StartService(int tFrameRate);

  // Counts the changes of the screen's size or orientation seen by WatchScreen; layouts
  // compare it with the value they were made for.
  static inline int screenVersion = 0;
  // Takes the aspect ratio and the safe area of the current screen.
  static void TakeScreenMetrics();
  // Once a frame (MUI::Update): on a change of the screen's size, takes the metrics
  // again, refits the camera and background (ScreenFit::Refit) and counts the change.
  static bool WatchScreen();

  // Applies the stored "CanRotate" (default true).
  static void RestoreOrientationRotate();
  // Allows or forbids rotation to all four orientations together and stores the choice
  // (not flushed). On the desktop the window's shape is its orientation.
  static void OrientationRotate(bool flgCanRotate);

  // Stretches the named node over the main camera's view and shows its renderer.
  static void BgAdjustToFullScreen(const std::string& objectName);
  // UV rectangle of the node's raw image: a square tile repeated loops times across
  // the shorter screen side.
  static void SetUVRectByScreenAspect(ember::Node* obj, float loops);
  // Fits the main camera to the area between two world points (repeat over frames for a
  // perspective camera).
  static void CameraAdjust(const glm::vec3& posA, const glm::vec3& posB);

  // An immediate-mode GUI rectangle (origin top left) from viewport fractions.
  static ember::Rect GetGuiRect(float x, float y, float w, float h);
  // A size designed for the reference screen (defaultScreenSize) on the real one.
  static int GetGuiPixelW(int width);
  static int GetGuiPixelH(int height);
  // Screen pixels per reference pixel for a screen of this size: the reference screen
  // (defaultScreenSize, else 800 x 480) turned to the screen's orientation and fitted
  // inside it. The HUD, toasts and popups scale by it.
  static float GuiUnitFor(int width, int height);
  static float GetGuiUnit();
  // Fractions of the visible world width / height (orthographic camera).
  static float GetFitRateX(float rateX);
  static float GetFitRateY(float rateY);
  static glm::vec2 GetFitRate(float rx, float ry);

  // Size of a layout rectangle.
  static float GetWidth(const ember::Node* node);
  static float GetHeight(const ember::Node* node);
  static void SetWidth(ember::Node* node, float width);
  static void SetHeight(ember::Node* node, float height);
  static void SetSize(ember::Node* node, const glm::vec2& size);

 protected:
  static inline glm::ivec2 seenSize_{0, 0};
};

}  // namespace common

#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ember {
class Camera;
}

namespace common {

// Fits the main camera to the play area during the first frames of a scene, stretches
// the background, and keeps the GUI and effect cameras (children "CameraGUI" and
// "CameraEFF") in step with it. Switches itself off once the fit is done.
class ScreenFit : public ember::Component {
  EMBER_COMPONENT(ScreenFit)
 public:
  enum class MODE { NOP = 0, LAUNCH = 1, INIT = 2, READY = 3 };

  static inline MODE mode = MODE::NOP;
  static inline glm::vec3 screenArea[2] = {glm::vec3(0.0f), glm::vec3(0.0f)};
  // Frames of fitting after the first; not restored by a second Setup in the same run.
  static inline int sceneInitCount = 3;
  static inline std::string BgName;
  static inline ember::Handle<ember::Camera> cameraGUI;
  static inline ember::Handle<ember::Camera> cameraEFF;

  // When set, each fit asks it for the area of the current screen (the game's area
  // depends on the window's shape) instead of keeping the one given to Setup.
  static inline std::function<void(glm::vec3& posA, glm::vec3& posB)> areaForScreen;

  // The area the camera must show (two opposite world corners) and the background.
  static void Setup(const glm::vec3& posA, const glm::vec3& posB, const std::string& nam);
  // The same fitting again, from LAUNCH with its full count of frames, on a component
  // that has switched itself off (a new screen size). Nothing before the first Setup.
  static void Refit();
  // Secondary cameras take the main camera's projection kind and field of view.
  static void SyncChildren();
  static void SetActiveChildren(bool flg);
  static void ResetStatics();

  void Start() override;
  void Update() override;

 private:
  static inline ember::Handle<ScreenFit> instance_;
  void FitOnce();
};

}  // namespace common

/*
 * Fits the camera over several frames by stepping a shared mode from LAUNCH through INIT to READY,
 * where the component disables itself. Setup and Refit restart that sequence, and Update advances
 * it by at most one mode a frame.
 */
#include "common/system/screen_fit.h"

#include "common/system/mui.h"
#include "engine/render/camera.h"

using namespace ember;

namespace common {

void ScreenFit::Setup(const glm::vec3& posA, const glm::vec3& posB, const std::string& nam) {
  screenArea[0] = posA;
  screenArea[1] = posB;
  BgName = nam;
  mode = MODE::LAUNCH;
}

void ScreenFit::Refit() {
  if (mode == MODE::NOP) return;
  mode = MODE::LAUNCH;
  sceneInitCount = 3;
  // A finished component is disabled and gets no Update, so the new mode needs it enabled again.
  if (ScreenFit* fit = instance_.Get()) fit->SetEnabled(true);
}

void ScreenFit::FitOnce() {
  // The callback may overwrite the stored corners, so later fits start from its result.
  if (areaForScreen) areaForScreen(screenArea[0], screenArea[1]);
  MUI::CameraAdjust(screenArea[0], screenArea[1]);
}

void ScreenFit::SyncChildren() {
  Camera* main = Camera::main();
  if (!main) return;
  for (Camera* cam : {cameraGUI.Get(), cameraEFF.Get()}) {
    if (!cam || cam == main) continue;
    cam->orthographic = main->orthographic;
    cam->fieldOfView = main->fieldOfView;
  }
}

void ScreenFit::SetActiveChildren(bool flg) {
  for (Camera* cam : {cameraGUI.Get(), cameraEFF.Get()})
    if (cam) cam->node()->SetActive(flg);
}

void ScreenFit::ResetStatics() {
  mode = MODE::NOP;
  screenArea[0] = screenArea[1] = glm::vec3(0.0f);
  sceneInitCount = 3;
  BgName.clear();
  cameraGUI.Reset();
  cameraEFF.Reset();
  areaForScreen = nullptr;
  instance_.Reset();
}

void ScreenFit::Start() {
  // Lets the static Refit reach this component.
  instance_ = this;
  Node* gui = node()->FindChild("CameraGUI");
  Node* eff = node()->FindChild("CameraEFF");
  cameraGUI = gui ? gui->GetComponent<Camera>() : nullptr;
  cameraEFF = eff ? eff->GetComponent<Camera>() : nullptr;
  SyncChildren();
}

void ScreenFit::Update() {
  switch (mode) {
    case MODE::LAUNCH:
      mode = MODE::INIT;
      FitOnce();
      break;
    case MODE::INIT:
      if (!BgName.empty()) MUI::BgAdjustToFullScreen(BgName);
      FitOnce();
      // Starting from 3, the test sees 3, 2, 1 and 0, so INIT runs four frames and, with LAUNCH,
      // the camera is fitted five times.
      if (sceneInitCount-- <= 0) mode = MODE::READY;
      break;
    case MODE::READY:
      if (!BgName.empty()) MUI::BgAdjustToFullScreen(BgName);
      SetEnabled(false);
      break;
    case MODE::NOP:
      break;
  }
  // Comes after the switch so the secondary cameras take the size fitted in this same frame.
  if (Camera* main = Camera::main())
    for (Camera* cam : {cameraGUI.Get(), cameraEFF.Get()})
      if (cam && cam != main) cam->orthographicSize = main->orthographicSize;
}

}  // namespace common

/*
 * Sets the screen up when the service starts and converts between viewport fractions, reference
 * pixels, real pixels and world units. Control enters through MUI::Start at the end, which hands
 * its frame rate to StartService; that finishes by applying the stored rotation setting. The
 * routines that measure through the main camera leave the scene alone, or return 0, when there is
 * no camera. The aspect ratio, the rotation flag and the canvas are kept on MUI, and LooksAtXY
 * decides which two world axes count as the screen plane.
 */
#include "common/system/mui_screen.h"

#include <cmath>

#include "common/routine/my_sys.h"
#include "common/system/mui.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"

using namespace ember;

namespace common {

namespace {

// The camera looks at the XY plane (pitch below 45°) rather than down at XZ.
bool LooksAtXY(const Camera& cam) {
  float p = cam.pitch();
  return p < 45.0f;
}

}  // namespace

void MuiScreen::StartService(int tFrameRate) {
  // Taken in Awake; a canvas made in code after the service is picked up here.
  if (!MUI::canvasGUI)
    if (Node* canvas = Find("CanvasGUI")) MUI::canvasGUI = canvas->GetComponent<Canvas>();
  Screen::sleepTimeout = -1;  // never dims or sleeps
  MUI::LoadOverlayResources();
  Application::targetFrameRate = tFrameRate;
  // Both sides are converted first, because an integer division would turn 800 / 480 into 1.
  MUI::aspectRatio = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
  RestoreOrientationRotate();
}

void MuiScreen::RestoreOrientationRotate() {
  // OrientationRotate also writes the value back, so a first run stores the default true.
  OrientationRotate(MySys::Prefs_GetBool(CAN_ROTATE_KEY, true));
}

void MuiScreen::OrientationRotate(bool flgCanRotate) {
  Screen::autorotateToPortrait = flgCanRotate;
  Screen::autorotateToPortraitUpsideDown = flgCanRotate;
  Screen::autorotateToLandscapeLeft = flgCanRotate;
  Screen::autorotateToLandscapeRight = flgCanRotate;
  MUI::canRotate = flgCanRotate;
  MySys::Prefs_SetBool(CAN_ROTATE_KEY, flgCanRotate);
}

void MuiScreen::BgAdjustToFullScreen(const std::string& objectName) {
  Node* bg = Find(objectName);
  Camera* cam = Camera::main();
  if (!bg || !cam) return;
  glm::vec3 camPos = cam->node()->position();
  glm::vec3 pos = bg->position();
  if (LooksAtXY(*cam)) {
    // The visible area grows with distance in a perspective view, so the two opposite corners are
    // taken at the depth of the background's own plane.
    float dist = std::fabs(camPos.z - pos.z);
    glm::vec3 a = cam->ViewportToWorldPoint({0, 0, dist});
    glm::vec3 b = cam->ViewportToWorldPoint({1, 1, dist});
    bg->SetPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, pos.z});
    // The absolute difference keeps the scale positive whichever way the camera faces, and 0.03
    // makes the background slightly larger than the view: 10 units wide gives 10.03. Scale equals
    // size only for a mesh one unit across under an unscaled parent.
    bg->SetLocalScale({std::fabs(b.x - a.x) + 0.03f, std::fabs(b.y - a.y) + 0.03f, 1.0f});
  } else {
    float dist = std::fabs(camPos.y - pos.y);
    glm::vec3 a = cam->ViewportToWorldPoint({0, 0, dist});
    glm::vec3 b = cam->ViewportToWorldPoint({1, 1, dist});
    bg->SetPosition({(a.x + b.x) * 0.5f, pos.y, (a.z + b.z) * 0.5f});
    // Seen from above, the screen's vertical runs along Z, so Z takes the height and Y keeps a
    // scale of 1.
    bg->SetLocalScale({std::fabs(b.x - a.x) + 0.03f, 1.0f, std::fabs(b.z - a.z) + 0.03f});
  }
  // Enabled only after placing, so a background that starts hidden is not shown at its old size.
  if (auto* r = bg->GetComponent<MeshRenderer>()) r->SetEnabled(true);
}

void MuiScreen::SetUVRectByScreenAspect(Node* obj, float loops) {
  auto* raw = obj ? obj->GetComponent<RawImage>() : nullptr;
  if (!raw) return;
  float w = static_cast<float>(Screen::width);
  float h = static_cast<float>(Screen::height);
  // The shorter side gets loops tiles and the longer one proportionally more, which keeps tiles
  // square on an image that fills the screen: 1600 x 800 with loops 2 gives 4 x 2.
  raw->uvRect =
      h < w ? glm::vec4(0, 0, w * loops / h, loops) : glm::vec4(0, 0, loops, h * loops / w);
}

void MuiScreen::CameraAdjust(const glm::vec3& posA, const glm::vec3& posB) {
  Camera* cam = Camera::main();
  if (!cam) return;
  glm::vec3 a = cam->WorldToViewportPoint(posA);
  glm::vec3 b = cam->WorldToViewportPoint(posB);
  // Either corner may come first.
  float dx = std::fabs(b.x - a.x);
  float dy = std::fabs(b.y - a.y);
  // The distances are fractions of the current view, so the larger one scales the view down or up
  // to the area: 0.5 across and 0.8 in height turn an orthographic size of 5 into 4. An angle is
  // not proportional to the extent it covers, so one pass over fieldOfView only comes closer.
  if (cam->orthographic)
    cam->orthographicSize = std::max(dx * cam->orthographicSize, dy * cam->orthographicSize);
  else
    cam->fieldOfView = std::max(dx * cam->fieldOfView, dy * cam->fieldOfView);
  // Centres the camera over the area and leaves its distance from the plane unchanged.
  Node* n = cam->node();
  glm::vec3 p = n->position();
  if (LooksAtXY(*cam))
    n->SetPosition({(posA.x + posB.x) * 0.5f, (posA.y + posB.y) * 0.5f, p.z});
  else
    n->SetPosition({(posA.x + posB.x) * 0.5f, p.y, (posA.z + posB.z) * 0.5f});
}

Rect MuiScreen::GetGuiRect(float x, float y, float w, float h) {
  float sw = static_cast<float>(Screen::width);
  float sh = static_cast<float>(Screen::height);
  // y is the top edge measured upwards from the bottom, so it is flipped: on a screen 800 high, y
  // 0.75 and h 0.25 give a top of 200 and a height of 200.
  return {x * sw, sh - y * sh, sw * w, sh * h};
}

int MuiScreen::GetGuiPixelW(int width) {
  if (MUI::defaultScreenSize.x <= 0.0f) {
    Debug::LogError("MUI.GetGuiPixelW: defaultScreenSize is not set");
    return width;
  }
  // The fraction is dropped: with a reference width of 800, a width of 101 on a 1000 pixel screen
  // gives 126.
  return static_cast<int>(static_cast<float>(width) * Screen::width / MUI::defaultScreenSize.x);
}

int MuiScreen::GetGuiPixelH(int height) {
  if (MUI::defaultScreenSize.y <= 0.0f) {
    Debug::LogError("MUI.GetGuiPixelH: defaultScreenSize is not set");
    return height;
  }
  return static_cast<int>(static_cast<float>(height) * Screen::height / MUI::defaultScreenSize.y);
}

float MuiScreen::GetFitRateX(float rateX) {
  Camera* cam = Camera::main();
  if (!cam) return 0.0f;
  glm::vec3 a = cam->ViewportToWorldPoint({0, 0, 0});
  glm::vec3 b = cam->ViewportToWorldPoint({1, 1, 0});
  return std::fabs(b.x - a.x) * rateX;
}

float MuiScreen::GetFitRateY(float rateY) {
  Camera* cam = Camera::main();
  if (!cam) return 0.0f;
  glm::vec3 a = cam->ViewportToWorldPoint({0, 0, 0});
  glm::vec3 b = cam->ViewportToWorldPoint({1, 1, 0});
  // A camera looking down sees Z as its vertical, so the height is measured there.
  return (LooksAtXY(*cam) ? std::fabs(b.y - a.y) : std::fabs(b.z - a.z)) * rateY;
}

glm::vec2 MuiScreen::GetFitRate(float rx, float ry) {
  return {GetFitRateX(rx), GetFitRateY(ry)};
}

float MuiScreen::GetWidth(const Node* node) {
  return node ? node->rect.sizeDelta.x : 0.0f;
}
float MuiScreen::GetHeight(const Node* node) {
  return node ? node->rect.sizeDelta.y : 0.0f;
}

void MuiScreen::SetWidth(Node* node, float width) {
  if (node) RectTransform(node).SetSizeDelta({width, node->rect.sizeDelta.y});
}

void MuiScreen::SetHeight(Node* node, float height) {
  if (node) RectTransform(node).SetSizeDelta({node->rect.sizeDelta.x, height});
}

void MuiScreen::SetSize(Node* node, const glm::vec2& size) {
  if (node) RectTransform(node).SetSizeDelta(size);
}

}  // namespace common

namespace common {

void MUI::Start() {
  StartService(tFrameRate);
}

}  // namespace common

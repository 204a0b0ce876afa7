/*
 * Turns a camera's settings and its node's pose into matrices, and converts points between world,
 * viewport and screen. Viewport space is the hub: the screen conversions and screen rays pass
 * through it. Enabled cameras register themselves, and the sorted list is collected anew on each
 * request, so main follows changes of depth or isMain at once.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/frame_tools.h"
#include "engine/core/scene.h"
#include "engine/platform/screen.h"
#include "engine/render/render_registry.h"

using namespace ember;

Camera* Camera::main() {
  // Asked many times a frame: walks a kept list instead of building one.
  static std::vector<Camera*> cameras;
  // Refilled on each call; only the vector's storage is reused, not the old pointers.
  AllCameras(cameras);
  for (auto* c : cameras)
    if (c->isMain) return c;
  return cameras.empty() ? nullptr : cameras.front();
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras;
  AllCameras(cameras);
  return cameras;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
  // Cleared before the scene check, so having no scene gives an empty list rather than the
  // caller's old one.
  out.clear();
  Scene* scene = Scene::Current();
  if (!scene) return;
  RenderRegistry<Camera>::Collect(scene, out);
  InsertionSort(out.begin(), out.end(),
                [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

float Camera::pixelWidth() const {
  // At least one pixel, so that an empty rect or screen cannot make aspect or
  // ScreenToViewportPoint divide by zero.
  return std::max(1.0f, rect.z * Screen::width);
}
float Camera::pixelHeight() const {
  return std::max(1.0f, rect.w * Screen::height);
}
float Camera::aspect() const {
  return pixelWidth() / pixelHeight();
}

float Camera::pitch() const {
  return node()->eulerAngles().x;
}

glm::mat4 Camera::worldToCameraMatrix() const {
  // The camera's own frame without scale; the node looks along +z, GL eye space along -z.
  glm::mat4 world =
      glm::translate(glm::mat4(1.0f), node()->position()) * glm::mat4_cast(node()->rotation());
  // The inverse brings the point into the node's frame, then z is flipped: 5 units ahead is +5
  // there and -5 in eye space.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
  // Keeps the near plane off zero and the far plane from coinciding with it, either of which would
  // break the projection.
  float n = std::max(nearClipPlane, 1e-4f);
  float f = std::max(farClipPlane, n + 1e-3f);
  if (orthographic) {
    float h = orthographicSize;
    float w = h * aspect();
    return glm::ortho(-w, w, -h, h, n, f);
  }
  // ViewportToWorldPoint uses the same limits; they must match for points to convert back
  // correctly.
  float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
  return glm::perspective(glm::radians(fov), aspect(), n, f);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec4 eye = worldToCameraMatrix() * glm::vec4(world, 1.0f);
  glm::vec4 clip = projectionMatrix() * eye;
  // Taken from eye space, not from clip depth, because ViewportToWorldPoint expects this distance
  // back. It is negative behind the camera.
  float distance = -eye.z;
  // In perspective, a point level with the camera has w = 0.
  if (std::abs(clip.w) < 1e-12f) clip.w = 1e-12f;
  glm::vec3 ndc = glm::vec3(clip) / clip.w;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, distance};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  float x = viewport.x * 2.0f - 1.0f;
  float y = viewport.y * 2.0f - 1.0f;
  float distance = viewport.z;
  glm::vec3 eye;
  if (orthographic) {
    eye = {x * orthographicSize * aspect(), y * orthographicSize, -distance};
  } else {
    // Half the visible height at distance 1: 60 degrees gives about 0.577, so at distance 10 the
    // top edge is 5.77 up.
    float t = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) * 0.5f);
    eye = {x * t * aspect() * distance, y * t * distance, -distance};
  }
  return glm::vec3(glm::inverse(worldToCameraMatrix()) * glm::vec4(eye, 1.0f));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  // With rect x and width 0.5 on a 1280 wide screen, pixel 960 gives (960 - 640) / 640 = 0.5.
  return {(screen.x - rect.x * Screen::width) / pixelWidth(),
          (screen.y - rect.y * Screen::height) / pixelHeight(), screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  return {rect.x * Screen::width + viewport.x * pixelWidth(),
          rect.y * Screen::height + viewport.y * pixelHeight(), viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
  float n = std::max(nearClipPlane, 1e-4f);
  glm::vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, n});
  Ray ray;
  ray.origin = nearPoint;
  if (orthographic) {
    // Orthographic rays are parallel, so they differ only in origin.
    ray.direction = glm::normalize(node()->forward());
  } else {
    // A second point one unit deeper gives the direction, whatever the far plane is.
    glm::vec3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, n + 1.0f});
    ray.direction = glm::normalize(farPoint - nearPoint);
  }
  return ray;
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::OnEnable() {
  RenderRegistry<Camera>::Add(this);
}

void Camera::OnDisable() {
  RenderRegistry<Camera>::Remove(this);
}

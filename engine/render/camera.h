#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"

namespace ember {

// A half line in world space; direction is unit length.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// Looks along its node's forward (+z) with +y up. Viewport points run from (0, 0) at
// the bottom left to (1, 1) at the top right; screen points are pixels with the same
// origin. The z of a viewport or screen point is the distance in front of the camera.
class Camera : public Component {
  EMBER_COMPONENT(Camera)

 public:
  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, degrees
  float orthographicSize = 5.0f;  // half the visible height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float depth = 0.0f;  // cameras draw in rising depth order
  bool isMain = false;
  // Part of the screen it draws to, in viewport units (x, y, width, height).
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};

  // The camera marked isMain (the first by depth when several are), else the first
  // enabled camera by depth; none when the scene has no camera.
  static Camera* main();
  // Enabled cameras on active nodes, sorted by depth.
  static std::vector<Camera*> allCameras();
  // The same into a list the caller keeps.
  static void AllCameras(std::vector<Camera*>& out);

  float pixelWidth() const;
  float pixelHeight() const;
  float aspect() const;
  // Euler x of the camera's rotation in degrees [0, 360): 0 looks level, 90 straight down.
  float pitch() const;

  glm::mat4 worldToCameraMatrix() const;  // to GL eye space (looking down -z)
  glm::mat4 projectionMatrix() const;
  glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  // From the near plane through the point, along the view.
  Ray ViewportPointToRay(const glm::vec3& viewport) const;
  Ray ScreenPointToRay(const glm::vec3& screen) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ember

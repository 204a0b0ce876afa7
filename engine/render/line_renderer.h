#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace ember {

class Material;

// A camera-facing strip through a list of points, its width and colour running from
// the start values to the end values along the line.
//   "LineRenderer": { "positions": [[x,y,z], ...], "startWidth", "endWidth",
//                     "startColor", "endColor", "material": "Material/...",
//                     "useWorldSpace": true }
class LineRenderer : public Component {
  EMBER_COMPONENT(LineRenderer)

 public:
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f};
  bool useWorldSpace = true;           // false: points are in the node's local space
  std::shared_ptr<Material> material;  // none = default unlit transparent
  bool castShadows = false;            // kept for scene data; there are no shadows
  bool receiveShadows = false;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows or shrinks the point list (new points at the origin).
  void SetPositionCount(int count);
  void SetVertexCount(int count) { SetPositionCount(count); }
  // Out-of-range indices are logged and ignored.
  void SetPosition(int index, const glm::vec3& position);
  glm::vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<glm::vec3>& positions) { positions_ = positions; }
  const std::vector<glm::vec3>& positions() const { return positions_; }
  void SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
  }
  void SetColors(const glm::vec4& start, const glm::vec4& end) {
    startColor = start;
    endColor = end;
  }
  // The points in world space.
  std::vector<glm::vec3> WorldPositions() const;
  void WorldPositions(std::vector<glm::vec3>& out) const;  // into a kept list

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<glm::vec3> positions_;
};

}  // namespace ember

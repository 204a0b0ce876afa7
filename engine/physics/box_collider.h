#pragma once

#include <glm/glm.hpp>

#include "engine/physics/collider.h"

namespace ember {

// An axis-aligned box in the node's local space.
// Template: { "type": "BoxCollider", "size": [x, y, z] (default [1, 1, 1]),
//             "center": [x, y, z], "isTrigger": bool }
class BoxCollider : public Collider {
  EMBER_COMPONENT(BoxCollider)
 public:
  glm::vec3 size{1.0f};

  btCollisionShape* CreateShape(const glm::vec3& scale) const override;
  bool ContainsLocalPoint(const glm::vec3& localPoint) const override;
  glm::vec3 LocalHalfExtents() const override { return size * 0.5f; }
};

}  // namespace ember

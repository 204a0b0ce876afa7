/*
 * Registers a collider with the current physics world and answers questions about its bounds from
 * the node's transform. Disabling goes to the world stored in world_, which need not be the
 * current one by then.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/physics/physics_world.h"

namespace ember {

Rigidbody* Collider::attachedRigidbody() const {
  return PhysicsWorld::BodyOf(this);
}

void Collider::GetBounds(glm::vec3& min, glm::vec3& max) const {
  glm::vec3 half = LocalHalfExtents();
  glm::mat4 m = node()->LocalToWorldMatrix();
  min = glm::vec3(std::numeric_limits<float>::max());
  max = glm::vec3(std::numeric_limits<float>::lowest());
  // The low three bits of i choose the signs, so 5 is (+x, -y, +z). A rotated box can have its
  // extremes at different corners, so all eight are tried.
  for (int i = 0; i < 8; ++i) {
    glm::vec3 corner = center + glm::vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                          (i & 4) ? half.z : -half.z);
    glm::vec3 world = glm::vec3(m * glm::vec4(corner, 1.0f));
    min = glm::min(min, world);
    max = glm::max(max, world);
  }
}

bool Collider::ContainsPoint(const glm::vec3& worldPoint) const {
  return ContainsLocalPoint(node()->InverseTransformPoint(worldPoint));
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(this);
}

}  // namespace ember

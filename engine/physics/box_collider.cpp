#include "engine/physics/box_collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace ember {

namespace {
// Bullet keeps a box's margin inside its half extents; a margin larger than a tiny box
// would inflate it.
constexpr float kMargin = 0.04f;
constexpr float kMinHalfExtent = 1e-3f;
}  // namespace

btCollisionShape* BoxCollider::CreateShape(const glm::vec3& scale) const {
  glm::vec3 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(kMinHalfExtent));
  auto* box = new btBoxShape(btVector3(half.x, half.y, half.z));
  float smallest = std::min({half.x, half.y, half.z});
  box->setMargin(std::min(kMargin, smallest * 0.2f));
  return box;
}

bool BoxCollider::ContainsLocalPoint(const glm::vec3& localPoint) const {
  glm::vec3 d = glm::abs(localPoint - center);
  glm::vec3 half = glm::abs(size) * 0.5f + glm::vec3(1e-6f);
  return d.x <= half.x && d.y <= half.y && d.z <= half.z;
}

}  // namespace ember

#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

class btCollisionObject;
class btCollisionShape;

namespace ember {

class PhysicsWorld;
class Rigidbody;

// A collision shape on a node. With an enabled Rigidbody on the same node it is part of
// that body; otherwise it is a static collider that never moves by physics (moving its
// node by code moves it). Shapes follow the node's world scale.
class Collider : public Component {
 public:
  // A trigger takes part in ray casts but pushes nothing and reports no contacts.
  bool isTrigger = false;
  // Offset of the shape from the node's origin, in the node's local space.
  glm::vec3 center{0.0f};

  // The body this collider belongs to, or none for a static collider.
  Rigidbody* attachedRigidbody() const;

  // World-space axis-aligned bounds of the shape (from the node, not the physics world).
  void GetBounds(glm::vec3& min, glm::vec3& max) const;
  // Whether a world point lies inside the shape (faces included).
  bool ContainsPoint(const glm::vec3& worldPoint) const;

  // Registered with the physics world while enabled on an active node.
  void OnEnable() override;
  void OnDisable() override;

  // A new Bullet shape of this collider at the given world scale, in the node's local
  // space without the centre offset. The caller owns it.
  virtual btCollisionShape* CreateShape(const glm::vec3& scale) const = 0;
  // Whether a point in the node's local space (centre offset not removed) is inside.
  virtual bool ContainsLocalPoint(const glm::vec3& localPoint) const = 0;
  // Half the size of the shape's local bounding box (before the node's scale).
  virtual glm::vec3 LocalHalfExtents() const = 0;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;              // the world it is registered with
  btCollisionObject* staticObject_ = nullptr;  // its own object while static
  btCollisionShape* staticShape_ = nullptr;
  // What the Bullet shape was last built from, to notice edits made by code.
  glm::vec3 builtScale_{0.0f};
  glm::vec3 builtCenter_{0.0f};
  glm::vec3 builtExtents_{0.0f};
  bool builtTrigger_ = false;
  uint64_t syncedTransform_ = ~uint64_t{0};
  int physicsId_ = 0;     // names its contact pairs; kept across rebuilds
  bool pending_ = false;  // waits to be built at the next step or query
};

}  // namespace ember

#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/component.h"

class btRigidBody;
class btCollisionShape;

namespace ember {

class Collider;
class PhysicsWorld;

// Axes a body may not move along or turn about (world axes). Combine with |.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

enum class ForceMode {
  Force,           // newtons, over the next step
  Acceleration,    // m/s², over the next step, ignoring mass
  Impulse,         // N·s, at once
  VelocityChange,  // m/s, at once, ignoring mass
};

// A simulated body. The colliders on the same node give its shape. The body follows its
// node when code moves the node, and the node follows the body after each step.
// Template: { "type": "Rigidbody", "mass": 1, "useGravity": true, "isKinematic": false,
//             "drag": 0, "angularDrag": 0.05, "freezePosition": [bx, by, bz],
//             "freezeRotation": [bx, by, bz], "sleepThreshold": 0.2 }
// The fields may be changed at run time; the change applies at the next step.
class Rigidbody : public Component {
  EMBER_COMPONENT(Rigidbody)
 public:
  float mass = 1.0f;
  bool useGravity = true;
  // Moved only by code (node transform or MovePosition); pushes dynamic bodies.
  bool isKinematic = false;
  float drag = 0.0f;          // linear damping per second (0 = none)
  float angularDrag = 0.05f;  // angular damping per second
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  // Speed (m/s, and rad/s for turning) below which the body counts as resting; a body
  // resting for Physics::sleepDelay seconds falls asleep.
  float sleepThreshold = 0.2f;

  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const glm::vec3& w);

  // A sleeping body is not simulated until something wakes it (a touch by a moving
  // body, a force, a velocity, a move by code, the removal of what it rests on).
  // A body added since the last step is awake.
  bool IsSleeping() const;
  // Stops the body (velocities zero) and puts it to sleep at once.
  void Sleep();
  void WakeUp();

  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // Moves the body (and its node) to a world position at the next step; a kinematic
  // body pushes what is in its way.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);
  // The body's world position as last simulated.
  glm::vec3 position() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  btRigidBody* body_ = nullptr;
  btCollisionShape* shape_ = nullptr;  // the compound, when the body has one
  std::vector<Collider*> colliders_;   // its shape's colliders, in child order
  bool pending_ = false;               // to be built (or rebuilt) at the next step or query
  bool asleep_ = false;                // requested by Sleep() before the body was built
  // Motion requested before the body exists or between steps.
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
  glm::vec3 force_{0.0f};
  bool hasMoveTarget_ = false;
  glm::vec3 movePosition_{0.0f};
  bool hasMoveRotation_ = false;
  glm::quat moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  // What the Bullet body was last configured from, to notice edits made by code.
  float appliedMass_ = -1.0f;
  bool appliedGravity_ = false;
  glm::vec3 appliedGravityVector_{0.0f};
  bool appliedKinematic_ = false;
  float appliedDrag_ = -1.0f;
  float appliedAngularDrag_ = -1.0f;
  RigidbodyConstraints appliedConstraints_ = RigidbodyConstraints::None;
  float appliedSleepThreshold_ = -1.0f;
  uint64_t syncedTransform_ = ~uint64_t{0};
  float kinematicIdle_ = 0.0f;         // seconds since code last moved a kinematic body
  glm::vec3 stepStartVelocity_{0.0f};  // before the last step's contacts, for impacts
  int physicsId_ = 0;                  // names its contact pairs; kept across rebuilds
};

}  // namespace ember

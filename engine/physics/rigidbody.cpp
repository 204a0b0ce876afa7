/*
 * Forwards velocity, sleep, force and pose calls to a Bullet body while one exists, and otherwise
 * keeps the state in the component's own fields. Enabling registers the component with the current
 * PhysicsWorld, and body_ may still be null after that, so the methods that use it test it first.
 * Forces and move targets are only recorded here, while velocities and impulses reach an existing
 * body at once.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/physics_world.h"

namespace ember {

namespace {
btVector3 ToBt(const glm::vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
glm::vec3 ToGlm(const btVector3& v) {
  return glm::vec3(v.x(), v.y(), v.z());
}
}  // namespace

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddBody(this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(this);
}

glm::vec3 Rigidbody::velocity() const {
  // Bullet's value wins because impulses on a live body change it without updating velocity_.
  return body_ ? ToGlm(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
  velocity_ = v;
  if (!body_) {
    if (v != glm::vec3(0.0f)) asleep_ = false;
    return;
  }
  body_->setLinearVelocity(ToBt(v));
  // Bullet does not integrate a sleeping body, so a nonzero velocity must wake it; a zero one
  // leaves it asleep.
  if (v != glm::vec3(0.0f)) body_->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
  return body_ ? ToGlm(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
  angularVelocity_ = w;
  if (!body_) {
    if (w != glm::vec3(0.0f)) asleep_ = false;
    return;
  }
  body_->setAngularVelocity(ToBt(w));
  if (w != glm::vec3(0.0f)) body_->activate(true);
}

bool Rigidbody::IsSleeping() const {
  // A body still pending counts as awake, even if asleep_ is set.
  if (!body_) return asleep_ && !pending_;
  return body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  // Also drops force gathered by AddForce but not yet applied.
  velocity_ = angularVelocity_ = force_ = glm::vec3(0.0f);
  asleep_ = true;
  if (!body_) return;
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->clearForces();
  body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  asleep_ = false;
  if (body_) body_->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (isKinematic) return;
  float m = mass > 0.0f ? mass : 1.0f;
  asleep_ = false;
  switch (mode) {
    case ForceMode::Force:
      force_ += force;  // applied over the next step
      break;
    case ForceMode::Acceleration:
      // Scaled by mass so that dividing by it later cancels out: mass 2 and acceleration 3 store
      // force 6.
      force_ += force * m;
      break;
    case ForceMode::Impulse:
      if (body_) {
        body_->applyCentralImpulse(ToBt(force));
      } else {
        velocity_ += force / m;
      }
      break;
    case ForceMode::VelocityChange:
      if (body_) {
        // Bullet multiplies an impulse by the inverse mass, so this adds the requested velocity
        // whatever the mass.
        body_->applyCentralImpulse(ToBt(force * m));
      } else {
        velocity_ += force;
      }
      break;
  }
  if (body_) body_->activate(true);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  // A later call replaces an unused target; position() does not report the target itself.
  movePosition_ = position;
  hasMoveTarget_ = true;
  asleep_ = false;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  moveRotation_ = rotation;
  hasMoveRotation_ = true;
  asleep_ = false;
}

glm::vec3 Rigidbody::position() const {
  if (!body_) return node() ? node()->position() : glm::vec3(0.0f);
  return ToGlm(body_->getWorldTransform().getOrigin());
}

}  // namespace ember

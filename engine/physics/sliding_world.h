#pragma once

// The dynamics world behind PhysicsWorld. Engine-internal, like physics_world.h.

#include <btBulletDynamicsCommon.h>

namespace ember {

// Bullet's discrete world, with its motion steps taking shortcuts that give the same
// numbers. Bullet integrates every body each step, sleeping ones included, through a
// quaternion exponential map with sines and a square root; a body that does not turn
// and has no spin (every block) only moves by its velocity, so that is all it is given.
// Damping is left out where it would change nothing (a body at rest, or no damping).
// Bodies with continuous collision detection take Bullet's own path.
class SlidingDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override;
  void createPredictiveContacts(btScalar timeStep) override;
  void integrateTransforms(btScalar timeStep) override;
};

}  // namespace ember

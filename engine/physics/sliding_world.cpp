#include "engine/physics/sliding_world.h"

#include "engine/physics/column_contact.h"

namespace ember {

namespace {

// Where the body will be after the step at its present velocities. Without spin, Bullet's
// integration leaves an unturned basis exactly as it is and adds velocity × step to the
// origin, the same sum as here.
void Predict(btRigidBody* body, btScalar timeStep, btTransform& predicted) {
  const btTransform& now = body->getWorldTransform();
  if (body->getAngularVelocity().isZero() && Unturned(now)) {
    predicted.setBasis(now.getBasis());
    predicted.setOrigin(now.getOrigin() + body->getLinearVelocity() * timeStep);
    return;
  }
  body->predictIntegratedTransform(timeStep, predicted);
}

// Damping scales each velocity by (1 - damping)^step: a zero velocity, or one without
// damping (a factor of exactly 1), is left as it is. The engine never turns on Bullet's
// "additional damping", which would act even then.
bool DampingActs(const btRigidBody* body) {
  return (body->getLinearDamping() != 0 && !body->getLinearVelocity().isZero()) ||
         (body->getAngularDamping() != 0 && !body->getAngularVelocity().isZero());
}

bool UsesCcd(const btDiscreteDynamicsWorld& world, const btRigidBody* body) {
  return world.getDispatchInfo().m_useContinuous && body->getCcdSquareMotionThreshold() != 0;
}

}  // namespace

void SlidingDynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isStaticOrKinematicObject()) continue;
    if (DampingActs(body)) body->applyDamping(timeStep);
    Predict(body, timeStep, body->getInterpolationWorldTransform());
  }
}

void SlidingDynamicsWorld::createPredictiveContacts(btScalar timeStep) {
  releasePredictiveContacts();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    // Predictive contacts come only from bodies with continuous collision detection.
    if (UsesCcd(*this, body)) {
      createPredictiveContactsInternal(&body, 1, timeStep);
    } else {
      body->setHitFraction(1.0f);
    }
  }
}

void SlidingDynamicsWorld::integrateTransforms(btScalar timeStep) {
  if (m_applySpeculativeContactRestitution) {
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    return;
  }
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (UsesCcd(*this, body)) {
      integrateTransformsInternal(&body, 1, timeStep);
      continue;
    }
    body->setHitFraction(1.0f);
    if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
    btTransform predicted;
    Predict(body, timeStep, predicted);
    body->proceedToTransform(predicted);
  }
}

}  // namespace ember

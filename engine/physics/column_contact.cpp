#include "engine/physics/column_contact.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <new>

namespace ember {

bool SlidesOnY(const btCollisionObject* object) {
  const btRigidBody* rb = btRigidBody::upcast(object);
  if (!rb || rb->isStaticOrKinematicObject()) return false;
  const btVector3& linear = rb->getLinearFactor();
  return linear.x() == 0 && linear.z() == 0 && rb->getAngularFactor().isZero();
}

bool Unturned(const btTransform& transform) {
  return transform.getBasis() == btMatrix3x3::getIdentity();
}

namespace {

// Static, not kinematic: it stays where it is, so a sliding body can only land on it or
// hang under it.
bool StaysPut(const btCollisionObject* object) {
  return object->isStaticObject() && !object->isKinematicObject();
}

class ColumnBoxAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  ColumnBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                     const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1)
      : btActivatingCollisionAlgorithm(info, body0, body1) {
    const btCollisionObject* a = body0->getCollisionObject();
    const btCollisionObject* b = body1->getCollisionObject();
    if (m_dispatcher->needsCollision(a, b)) manifold_ = m_dispatcher->getNewManifold(a, b);
  }
  ~ColumnBoxAlgorithm() override {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                        btManifoldResult* result) override {
    if (!manifold_) return;
    result->setPersistentManifold(manifold_);
    if (!FaceToFaceOnY(body0, body1, result)) {
      btDiscreteCollisionDetectorInterface::ClosestPointInput input;
      input.m_maximumDistanceSquared = BT_LARGE_FLOAT;
      input.m_transformA = body0->getWorldTransform();
      input.m_transformB = body1->getWorldTransform();
      btBoxBoxDetector detector(static_cast<const btBoxShape*>(body0->getCollisionShape()),
                                static_cast<const btBoxShape*>(body1->getCollisionShape()));
      detector.getClosestPoints(input, *result, info.m_debugDraw);
    }
    // Points from earlier steps stay while the boxes are within Bullet's breaking threshold
    // (a resting pair keeps its point, and the impulse it warm-starts the solver with).
    result->refreshContactPoints();
  }

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1.0f;
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (manifold_) manifolds.push_back(manifold_);
  }

 private:
  // Adds the one point of two boxes meeting face to face along y and returns true, or
  // leaves the pair to Bullet's test. Boxes apart add nothing, as in Bullet's test.
  static bool FaceToFaceOnY(const btCollisionObjectWrapper* body0,
                            const btCollisionObjectWrapper* body1, btManifoldResult* result) {
    const btCollisionObject* a = body0->getCollisionObject();
    const btCollisionObject* b = body1->getCollisionObject();
    if (!(SlidesOnY(a) || StaysPut(a)) || !(SlidesOnY(b) || StaysPut(b))) return false;
    const btTransform& ta = body0->getWorldTransform();
    const btTransform& tb = body1->getWorldTransform();
    if (!Unturned(ta) || !Unturned(tb)) return false;
    const btVector3 ha =
        static_cast<const btBoxShape*>(body0->getCollisionShape())->getHalfExtentsWithMargin();
    const btVector3 hb =
        static_cast<const btBoxShape*>(body1->getCollisionShape())->getHalfExtentsWithMargin();
    const btVector3 d = tb.getOrigin() - ta.getOrigin();
    btVector3 overlap;
    for (int i = 0; i < 3; ++i) overlap[i] = ha[i] + hb[i] - btFabs(d[i]);
    if (overlap.x() < 0 || overlap.y() < 0 || overlap.z() < 0) return true;
    // Deeper in y than across: Bullet's test pushes them apart sideways.
    if (!(overlap.y() < overlap.x() && overlap.y() < overlap.z())) return false;
    const btVector3& pa = ta.getOrigin();
    const btVector3& pb = tb.getOrigin();
    const btScalar x =
        (std::max(pa.x() - ha.x(), pb.x() - hb.x()) + std::min(pa.x() + ha.x(), pb.x() + hb.x())) *
        0.5f;
    const btScalar z =
        (std::max(pa.z() - ha.z(), pb.z() - hb.z()) + std::min(pa.z() + ha.z(), pb.z() + hb.z())) *
        0.5f;
    // The normal points from B towards A, the point lies on B's face.
    const bool aAbove = d.y() < 0;
    const btVector3 normal(0, aAbove ? 1.0f : -1.0f, 0);
    const btVector3 point(x, pb.y() + (aAbove ? hb.y() : -hb.y()), z);
    result->addContactPoint(normal, point, -overlap.y());
    return true;
  }

  btPersistentManifold* manifold_ = nullptr;
};

}  // namespace

// Algorithms come from the dispatcher's pool, whose slots fit Bullet's own algorithms.
static_assert(sizeof(ColumnBoxAlgorithm) <= sizeof(btBoxBoxCollisionAlgorithm));

btCollisionAlgorithm* ColumnBoxCreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(ColumnBoxAlgorithm));
  return new (memory) ColumnBoxAlgorithm(info, body0, body1);
}

}  // namespace ember

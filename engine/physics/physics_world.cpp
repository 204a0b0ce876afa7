#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/debug.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/column_contact.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sliding_world.h"

namespace ember {

namespace {

// The world constructed last. Its destructor clears this, unless a newer world has taken over by
// then.
PhysicsWorld* current = nullptr;

// userIndex of a Bullet object says what its userPointer is.
constexpr int kStaticTag = 0;
// ColliderOf and MakeHit cast the untyped user pointer on the strength of this tag, so set the tag
// and the pointer together.
constexpr int kBodyTag = 1;

// A manifold point closer than this starts a touch; the pair stays touching while Bullet
// keeps any point (it drops them beyond its breaking threshold, about 2 cm).
constexpr float kTouchDistance = 0.005f;
// A pair that loses its points and touches again within this time has not separated:
// a landing column settles in small hops, and each would otherwise count as a new touch.
constexpr float kSeparationSeconds = 0.25f;
// Removing an object wakes the bodies within this distance of its bounds.
constexpr float kWakeMargin = 0.1f;
// Rays reach this much past their length, so a face exactly at the end is not missed.
constexpr float kRayEndSlack = 1e-4f;

btVector3 ToBt(const glm::vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
glm::vec3 ToGlm(const btVector3& v) {
  return glm::vec3(v.x(), v.y(), v.z());
}
btQuaternion ToBt(const glm::quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
glm::quat ToGlm(const btQuaternion& q) {
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// The smaller id goes into the high half, so (7, 3) and (3, 7) share one key. ForgetPairsOf takes
// the halves apart again, so the two must agree on this layout.
uint64_t PairKey(int a, int b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

// A Bullet compound does not own its children, so they are freed here first. The loop runs
// backwards because removing a child moves the last one into its slot; a forward loop would skip
// some.
void DeleteShape(btCollisionShape* shape) {
  if (!shape) return;
  if (shape->isCompound()) {
    auto* compound = static_cast<btCompoundShape*>(shape);
    for (int i = compound->getNumChildShapes() - 1; i >= 0; --i) {
      btCollisionShape* child = compound->getChildShape(i);
      compound->removeChildShapeByIndex(i);
      delete child;
    }
  }
  delete shape;
}

// Drag 0 gives damping 0; drag 1 gives about 0.632, leaving some 37% of the speed after a second.
// Negative drag counts as 0.
float DampingFromDrag(float drag) {
  // Bullet keeps (1 - damping) of the speed per second; drag d keeps about e^-d.
  return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f);
}

// A negative scale counts by its magnitude and a non-finite one as 1, so shapes get usable
// extents. RecordBuilt stores the result of this same function, so a mirrored node does not look
// changed at each sync.
glm::vec3 AbsScale(const Node& node) {
  glm::vec3 s = glm::abs(node.lossyScale());
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(s[i])) s[i] = 1.0f;
  return s;
}

bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-5f) {
  return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(eps)));
}

// q and -q are the same rotation, hence the absolute value. The dot product is the cosine of half
// the angle between them, so this limit lets about 0.16 degrees pass as equal.
bool Near(const glm::quat& a, const glm::quat& b) {
  return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

// NaN and infinity carry through a sum, so one test covers the three parts. Huge finite values
// whose sum overflows are refused as well.
bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x + v.y + v.z);
}
bool Finite(const glm::quat& q) {
  return std::isfinite(q.x + q.y + q.z + q.w);
}

// A node placed at infinity or NaN by code must not reach Bullet: its broadphase tree
// does not survive such bounds. The body keeps (or takes) a sane place instead.
bool FiniteTransform(const Node& node) {
  if (Finite(node.position()) && Finite(node.rotation())) return true;
  Debug::LogError("Physics: node '{}' has a non-finite position or rotation; its body ignores it",
                  node.name);
  return false;
}

// The identity is for builds, which need some transform to start from. The sync methods test
// FiniteTransform before moving an existing object, so that one keeps its place.
btTransform NodeTransform(const Node& node) {
  if (!FiniteTransform(node)) return btTransform::getIdentity();
  return btTransform(ToBt(node.rotation()), ToBt(node.position()));
}

// An unbounded ray (maxDistance infinity) reaches this far.
constexpr float kFarDistance = 1e5f;

// The unit direction and length of a usable ray, or false.
bool RayDirection(const glm::vec3& origin, const glm::vec3& direction, float& maxDistance,
                  glm::vec3& unit) {
  // Shortens maxDistance in place, so infinity becomes kFarDistance. The negated comparisons also
  // refuse NaN. A direction of (0, 0, -4) gives the unit (0, 0, -1); its length does not stretch
  // the ray.
  float length = glm::length(direction);
  if (!Finite(origin) || !std::isfinite(length) || !(length > 0.0f) || !(maxDistance > 0.0f))
    return false;
  maxDistance = std::min(maxDistance, kFarDistance);
  unit = direction / length;
  return true;
}

// True when the footprints (x and z) of two boxes are apart: then a body sliding on y
// with one of them can never touch anything within the other.
bool FootprintsApart(const btVector3& minA, const btVector3& maxA, const btVector3& minB,
                     const btVector3& maxB) {
  constexpr btScalar kGap = 1e-4f;
  return minA.x() > maxB.x() + kGap || minB.x() > maxA.x() + kGap ||
         minA.z() > maxB.z() + kGap || minB.z() > maxA.z() + kGap;
}

bool FootprintsApart(const btCollisionObject* a, const btCollisionObject* b) {
  btVector3 minA, maxA, minB, maxB;
  a->getCollisionShape()->getAabb(a->getWorldTransform(), minA, maxA);
  b->getCollisionShape()->getAabb(b->getWorldTransform(), minB, maxB);
  return FootprintsApart(minA, maxA, minB, maxB);
}

// Wakes the dynamic bodies in a box, except those sliding on y beside it (never under
// or over what was there, so nothing they rest on changed).
struct WakeCallback : btBroadphaseAabbCallback {
  btVector3 min, max;  // the bounds of what changed, without the wake margin
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!object || object->getUserIndex() != kBodyTag || object->isStaticOrKinematicObject())
      return true;
    if (SlidesOnY(object)) {
      btVector3 bodyMin, bodyMax;
      object->getCollisionShape()->getAabb(object->getWorldTransform(), bodyMin, bodyMax);
      if (FootprintsApart(bodyMin, bodyMax, min, max)) return true;
    }
    object->activate(true);
    return true;
  }
};

// Bullet joins two bodies into one simulation island as soon as their broadphase bounds
// (fattened by margins) overlap, and an island sleeps or wakes as a whole: a wall of
// columns a hair apart was one island, so one falling column kept every block awake.
// Two bodies that only slide along y, with footprints apart in x or z, can never touch;
// they get no pair, so each column is an island of its own. Bodies whose locks or x/z
// position change are filed again (Repair), so the filter is asked afresh.
class SlidingPairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!a || !b || !SlidesOnY(a) || !SlidesOnY(b)) return true;
    return !FootprintsApart(a, b);
  }
};

}  // namespace

PhysicsWorld::PhysicsWorld() {
  // Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms (3.6 MB
  // resident from the start); a board of 80 blocks has a few hundred pairs. More than the
  // pool holds still works: Bullet then allocates each one on its own.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 512;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  columnBoxes_ = std::make_unique<ColumnBoxCreateFunc>();
  dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                           columnBoxes_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<SlidingDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                  solver_.get(), config_.get());
  // Sleeping bodies keep their bounds; updating them every step costs for nothing.
  world_->setForceUpdateAllAabbs(false);
  pairFilter_ = std::make_unique<SlidingPairFilter>();
  world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
  current = this;
}

PhysicsWorld::~PhysicsWorld() {
  // Objects are taken out while the Bullet world still exists. Clearing world_ keeps a later
  // Collider::OnDisable from calling into a destroyed world. Nobody is woken, as no step follows.
  for (Rigidbody* body : bodies_) {
    DestroyBody(body, false);
    body->world_ = nullptr;
    body->colliders_.clear();
  }
  for (Collider* collider : colliders_) {
    DestroyStatic(collider, false);
    collider->world_ = nullptr;
  }
  bodies_.clear();
  colliders_.clear();
  // Goes first, since it still points to the solver, broadphase and dispatcher.
  world_.reset();
  if (current == this) current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
  return current;
}

// --- registration -------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* collider) {
  if (collider->world_) return;
  collider->world_ = this;
  // Id 0 means not numbered yet. The id survives removal, so a collider that is disabled and
  // enabled again keeps it.
  if (collider->physicsId_ == 0) collider->physicsId_ = nextId_++;
  collider->pending_ = true;
  colliders_.push_back(collider);
  // Flush returns early without this flag, so pending_ alone would leave the collider unbuilt.
  structureDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
  if (collider->world_ != this) return;
  // Does nothing for a collider that is part of a body, because such a collider has no static
  // object.
  DestroyStatic(collider, true);
  ForgetPairsOf(collider->physicsId_);
  // A body built with this collider must not keep pointing at it.
  if (Rigidbody* body = BodyOn(collider->node())) {
    if (std::find(body->colliders_.begin(), body->colliders_.end(), collider) !=
        body->colliders_.end()) {
      // The body's shape includes this collider, so the whole body goes and is rebuilt from the
      // remaining ones at the next flush. DestroyBody saves its velocity, so a moving body carries
      // on.
      DestroyBody(body, true);
      body->colliders_.clear();
      body->pending_ = true;
      structureDirty_ = true;
    }
  }
  collider->world_ = nullptr;
  collider->pending_ = false;
  std::erase(colliders_, collider);
}

void PhysicsWorld::AddBody(Rigidbody* body) {
  if (body->world_) return;
  body->world_ = this;
  if (body->physicsId_ == 0) body->physicsId_ = nextId_++;
  body->pending_ = true;
  bodies_.push_back(body);
  // The node's colliders stop being static; the body takes them at the next build.
  for (auto& component : body->node()->Components()) {
    if (auto* collider = ComponentCast<Collider>(component.get());
        collider && collider->world_ == this) {
      if (collider->staticObject_) {
        DestroyStatic(collider, false);
        // Contact pairs are keyed by the id of the Bullet object: the collider's own id while
        // static, the body's id afterwards. The old pairs would no longer match anything.
        ForgetPairsOf(collider->physicsId_);
      }
      // BuildBody gathers the node's colliders itself, so they need no build of their own.
      collider->pending_ = false;
    }
  }
  structureDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
  if (body->world_ != this) return;
  DestroyBody(body, true);
  ForgetPairsOf(body->physicsId_);
  body->colliders_.clear();
  // Must be cleared before the next flush: BodyOn looks for this world in world_, and finding the
  // old body would keep the colliders below from becoming static.
  body->world_ = nullptr;
  body->pending_ = false;
  std::erase(bodies_, body);
  // What is left on the node becomes static.
  for (auto& component : body->node()->Components()) {
    if (auto* collider = ComponentCast<Collider>(component.get());
        collider && collider->world_ == this) {
      collider->pending_ = true;
      structureDirty_ = true;
    }
  }
}

// Counts a Rigidbody only if it is registered with this world. One that is not leaves the
// colliders of its node static.
Rigidbody* PhysicsWorld::BodyOn(const Node* node) const {
  if (!node) return nullptr;
  for (auto& component : node->Components())
    if (auto* body = ComponentCast<Rigidbody>(component.get()); body && body->world_ == this)
      return body;
  return nullptr;
}

Rigidbody* PhysicsWorld::BodyOf(const Collider* collider) {
  if (!collider->world_) return nullptr;
  return collider->world_->BodyOn(collider->node());
}

// --- building -------------------------------------------------------------------------

void PhysicsWorld::RecordBuilt(Collider* collider) {
  collider->builtScale_ = AbsScale(*collider->node());
  collider->builtCenter_ = collider->center;
  collider->builtExtents_ = collider->LocalHalfExtents();
  collider->builtTrigger_ = collider->isTrigger;
}

// Exact comparison works because the built values are plain copies. Scale is missing here; the
// sync methods compare it after the node's transform version has changed.
bool PhysicsWorld::ColliderChanged(const Collider* collider) const {
  return collider->builtCenter_ != collider->center ||
         collider->builtExtents_ != collider->LocalHalfExtents() ||
         collider->builtTrigger_ != collider->isTrigger;
}

void PhysicsWorld::BuildStatic(Collider* collider) {
  DestroyStatic(collider, false);
  Node* node = collider->node();
  glm::vec3 scale = AbsScale(*node);
  btCollisionShape* shape = collider->CreateShape(scale);
  btTransform transform = NodeTransform(*node);
  // The transform turns and moves the scaled centre into world space. A node at (5, 0, 0) turned
  // 90 degrees about y, with centre (1, 0, 0) and scale 2, puts the shape at (5, 0, -2).
  transform.setOrigin(transform * ToBt(collider->center * scale));
  // Mass 0 is what makes a Bullet body static.
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
  auto* object = new btRigidBody(info);
  object->setWorldTransform(transform);
  object->setInterpolationWorldTransform(transform);
  if (collider->isTrigger)
    object->setCollisionFlags(object->getCollisionFlags() |
                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
  object->setUserPointer(collider);
  object->setUserIndex(kStaticTag);
  // The collider's id, since a static collider is its own party in a contact pair.
  object->setUserIndex2(collider->physicsId_);
  world_->addRigidBody(object);
  collider->staticObject_ = object;
  collider->staticShape_ = shape;
  collider->syncedTransform_ = node->TransformVersion();
  RecordBuilt(collider);
  // A new static box may appear under sleeping bodies or inside them.
  WakeAround(object);
  changed_ = true;
}

void PhysicsWorld::DestroyStatic(Collider* collider, bool wake) {
  if (!collider->staticObject_) return;
  btCollisionObject* object = collider->staticObject_;
  btVector3 min, max;
  object->getCollisionShape()->getAabb(object->getWorldTransform(), min, max);
  world_->removeRigidBody(static_cast<btRigidBody*>(object));
  delete object;
  DeleteShape(collider->staticShape_);
  collider->staticObject_ = nullptr;
  collider->staticShape_ = nullptr;
  if (wake) WakeNear(min, max);
  changed_ = true;
}

void PhysicsWorld::BuildBody(Rigidbody* body) {
  // Tested before DestroyBody, which clears body_. The line after the call corrects asleep_, which
  // DestroyBody has just stored from the old kinematic body.
  bool switched = body->body_ && body->appliedKinematic_ != body->isKinematic;
  DestroyBody(body, false);
  if (switched) body->asleep_ = false;  // a body let go by code falls at once
  Node* node = body->node();
  glm::vec3 scale = AbsScale(*node);

  body->colliders_.clear();
  for (auto& component : node->Components())
    if (auto* collider = ComponentCast<Collider>(component.get());
        collider && collider->world_ == this)
      body->colliders_.push_back(collider);

  btCollisionShape* shape = nullptr;
  bool allTriggers = !body->colliders_.empty();
  for (Collider* collider : body->colliders_) allTriggers = allTriggers && collider->isTrigger;
  // One centred collider can be the body's shape directly. An offset or a second collider needs a
  // compound, which gives each child its own transform.
  if (body->colliders_.size() == 1 && body->colliders_[0]->center == glm::vec3(0.0f)) {
    shape = body->colliders_[0]->CreateShape(scale);
  } else if (body->colliders_.empty()) {
    // A body without colliders still needs a shape in Bullet. This one touches nothing, and ray
    // casts pass over it.
    shape = new btEmptyShape();
  } else {
    // Children are added in the order of colliders_, because ColliderOf uses Bullet's child index
    // as an index into that list.
    auto* compound = new btCompoundShape(true, static_cast<int>(body->colliders_.size()));
    for (Collider* collider : body->colliders_) {
      btTransform local = btTransform::getIdentity();
      local.setOrigin(ToBt(collider->center * scale));
      compound->addChildShape(local, collider->CreateShape(scale));
    }
    shape = compound;
  }
  for (Collider* collider : body->colliders_) {
    RecordBuilt(collider);
    collider->pending_ = false;
  }

  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
  auto* rb = new btRigidBody(info);
  btTransform transform = NodeTransform(*node);
  rb->setWorldTransform(transform);
  rb->setInterpolationWorldTransform(transform);
  // Without this flag addRigidBody would replace the gravity that ApplySettings sets on the body
  // with the world's own.
  rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  if (allTriggers)
    rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  rb->setUserPointer(body);
  rb->setUserIndex(kBodyTag);
  rb->setUserIndex2(body->physicsId_);
  body->body_ = rb;
  body->shape_ = shape;
  // Has to come before addRigidBody. The body was made with mass 0 and so counts as static until
  // its real mass is set, and Bullet chooses the broadphase group from that state when the body is
  // added.
  ApplySettings(body, true);
  world_->addRigidBody(rb);

  // Restores the motion DestroyBody saved. For a kinematic body Bullet derives the velocity from
  // its moves instead.
  if (!body->isKinematic) {
    rb->setLinearVelocity(ToBt(body->velocity_));
    rb->setAngularVelocity(ToBt(body->angularVelocity_));
  }
  if (body->asleep_) {
    rb->setActivationState(ISLAND_SLEEPING);
  } else {
    rb->activate(true);
    body->kinematicIdle_ = 0.0f;
    // It may have appeared among sleeping bodies (a swap of colliders, a respawn).
    WakeAround(rb);
  }
  // Marks the node's present transform as seen, so the next sync does not take it for a move made
  // by code.
  body->syncedTransform_ = node->TransformVersion();
  body->pending_ = false;
  changed_ = true;
}

void PhysicsWorld::DestroyBody(Rigidbody* body, bool wake) {
  btRigidBody* rb = body->body_;
  if (!rb) return;
  // Keep its motion, so a rebuild (new collider, kinematic switch) carries on.
  body->velocity_ = ToGlm(rb->getLinearVelocity());
  body->angularVelocity_ = ToGlm(rb->getAngularVelocity());
  body->asleep_ = rb->getActivationState() == ISLAND_SLEEPING;
  btVector3 min, max;
  rb->getCollisionShape()->getAabb(rb->getWorldTransform(), min, max);
  world_->removeRigidBody(rb);
  delete rb;
  DeleteShape(body->shape_);
  body->body_ = nullptr;
  body->shape_ = nullptr;
  if (wake) WakeNear(min, max);
  changed_ = true;
}

void PhysicsWorld::ApplySettings(Rigidbody* body, bool force) {
  btRigidBody* rb = body->body_;
  if (!rb) return;
  if (body->isKinematic != body->appliedKinematic_ && !force) {
    // Bullet files kinematic bodies in another broadphase group: rebuild.
    body->pending_ = true;
    structureDirty_ = true;
    return;
  }
  glm::vec3 gravity = body->useGravity ? Physics::gravity : glm::vec3(0.0f);
  bool massChanged = force || body->mass != body->appliedMass_;
  if (force || body->constraints != body->appliedConstraints_) {
    auto c = body->constraints;
    rb->setLinearFactor(btVector3(HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                  HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                  HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    rb->setAngularFactor(
        btVector3(HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                  HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                  HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
    // Bullet works out a gyroscopic torque for every body each step; for one that cannot
    // turn it is always zero.
    const int gyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    rb->setFlags(rb->getAngularFactor().isZero() ? rb->getFlags() & ~gyroscopic
                                                 : rb->getFlags() | gyroscopic);
    if (!force) Repair(rb);  // pairs the sliding filter left out may now be needed
    body->appliedConstraints_ = body->constraints;
    massChanged = true;  // the factors scale the inverse mass
  }
  if (massChanged) {
    if (body->isKinematic) {
      rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      rb->setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
      float mass = body->mass > 0.0f ? body->mass : 1.0f;
      btVector3 inertia(0, 0, 0);
      if (rb->getCollisionShape()->getShapeType() != EMPTY_SHAPE_PROXYTYPE)
        rb->getCollisionShape()->calculateLocalInertia(mass, inertia);
      rb->setMassProps(mass, inertia);
    }
    rb->updateInertiaTensor();
    body->appliedMass_ = body->mass;
    body->appliedKinematic_ = body->isKinematic;
  }
  if (force || body->useGravity != body->appliedGravity_ ||
      gravity != body->appliedGravityVector_) {
    // Changing gravity does not wake a sleeping body (a paused body stays paused).
    rb->setGravity(ToBt(gravity));
    body->appliedGravity_ = body->useGravity;
    body->appliedGravityVector_ = gravity;
  }
  if (force || body->drag != body->appliedDrag_ || body->angularDrag != body->appliedAngularDrag_) {
    rb->setDamping(DampingFromDrag(body->drag), DampingFromDrag(body->angularDrag));
    body->appliedDrag_ = body->drag;
    body->appliedAngularDrag_ = body->angularDrag;
  }
  if (force || body->sleepThreshold != body->appliedSleepThreshold_) {
    float t = std::max(body->sleepThreshold, 0.0f);
    rb->setSleepingThresholds(t, t);
    body->appliedSleepThreshold_ = body->sleepThreshold;
  }
}

// Works in two passes. With transforms set, it first looks for what code has changed: statics are
// moved or rebuilt on the spot, while bodies that need a new shape are marked pending. The second
// pass builds what is pending. Ray casts and Step pass false, so they see new objects but not node
// moves.
void PhysicsWorld::Flush(bool transforms) {
  if (transforms) {
    for (Collider* collider : colliders_) {
      if (collider->pending_) continue;
      if (collider->staticObject_) {
        SyncStaticFromNode(collider);
      } else if (ColliderChanged(collider)) {
        if (Rigidbody* body = BodyOn(collider->node())) {
          body->pending_ = true;
          structureDirty_ = true;
        }
      }
    }
    for (Rigidbody* body : bodies_) {
      if (body->pending_) continue;
      ApplySettings(body, false);
      SyncBodyFromNode(body);
    }
  }
  // Tested only now because the first pass may have set it.
  if (!structureDirty_) return;
  structureDirty_ = false;
  for (Collider* collider : colliders_) {
    if (!collider->pending_) continue;
    collider->pending_ = false;
    // A collider on a body's node hands its build over to the body, so this loop has to run before
    // the one over the bodies.
    if (Rigidbody* body = BodyOn(collider->node())) {
      body->pending_ = true;
    } else {
      BuildStatic(collider);
    }
  }
  for (Rigidbody* body : bodies_)
    if (body->pending_) BuildBody(body);
}

void PhysicsWorld::SyncStaticFromNode(Collider* collider) {
  Node* node = collider->node();
  uint64_t version = node->TransformVersion();
  bool edited = ColliderChanged(collider);
  if (version == collider->syncedTransform_ && !edited) return;
  // Stored before the checks below, so a node with a non-finite position logs its error once per
  // change instead of at every sync.
  collider->syncedTransform_ = version;
  glm::vec3 scale = AbsScale(*node);
  // The scale is baked into the Bullet shape, so a new scale needs a new shape. Destroying with
  // wake on rouses the bodies around the old shape; BuildStatic does so around the new one.
  if (edited || !Near(scale, collider->builtScale_)) {
    DestroyStatic(collider, true);
    BuildStatic(collider);
    return;
  }
  if (!FiniteTransform(*node)) return;
  btCollisionObject* object = collider->staticObject_;
  btTransform transform = NodeTransform(*node);
  transform.setOrigin(transform * ToBt(collider->center * scale));
  // A new version that leads to the same place ends here, before it wakes the neighbours.
  if (Near(ToGlm(transform.getOrigin()), ToGlm(object->getWorldTransform().getOrigin())) &&
      Near(ToGlm(transform.getRotation()), ToGlm(object->getWorldTransform().getRotation())))
    return;
  // Called on both sides of the move: here for bodies that rested on the old place, below for
  // those the new place may touch.
  WakeAround(object);
  object->setWorldTransform(transform);
  object->setInterpolationWorldTransform(transform);
  // Bullet is set not to refresh the bounds of inactive objects, so without this call rays and
  // contacts would still find the object at its old place.
  world_->updateSingleAabb(object);
  WakeAround(object);
  changed_ = true;
}

void PhysicsWorld::SyncBodyFromNode(Rigidbody* body) {
  btRigidBody* rb = body->body_;
  Node* node = body->node();
  if (body->hasMoveTarget_ && !Finite(body->movePosition_)) body->hasMoveTarget_ = false;
  if (body->hasMoveRotation_ && !Finite(body->moveRotation_)) body->hasMoveRotation_ = false;
  if (body->hasMoveTarget_ || body->hasMoveRotation_) {
    btTransform target = rb->getWorldTransform();
    if (body->hasMoveTarget_) target.setOrigin(ToBt(body->movePosition_));
    if (body->hasMoveRotation_) target.setRotation(ToBt(body->moveRotation_));
    body->hasMoveTarget_ = body->hasMoveRotation_ = false;
    const bool across = !Near(ToGlm(target.getOrigin()) * glm::vec3(1, 0, 1),
                              ToGlm(rb->getWorldTransform().getOrigin()) * glm::vec3(1, 0, 1));
    // A kinematic body keeps its previous interpolation transform, from which Bullet
    // derives the velocity it pushes with.
    rb->setWorldTransform(target);
    if (!body->isKinematic) rb->setInterpolationWorldTransform(target);
    rb->activate(true);
    body->kinematicIdle_ = 0.0f;
    node->SetPosition(ToGlm(target.getOrigin()));
    node->SetRotation(ToGlm(target.getRotation()));
    body->syncedTransform_ = node->TransformVersion();
    if (across && SlidesOnY(rb)) Repair(rb);
    changed_ = true;
    return;
  }
  uint64_t version = node->TransformVersion();
  if (version == body->syncedTransform_) return;
  body->syncedTransform_ = version;
  glm::vec3 scale = AbsScale(*node);
  for (Collider* collider : body->colliders_) {
    if (!Near(scale, collider->builtScale_)) {
      body->pending_ = true;
      structureDirty_ = true;
      return;
    }
  }
  if (!FiniteTransform(*node)) return;
  glm::vec3 position = node->position();
  glm::quat rotation = node->rotation();
  const btTransform& now = rb->getWorldTransform();
  if (Near(position, ToGlm(now.getOrigin())) && Near(rotation, ToGlm(now.getRotation()))) return;
  // Moved by code: a teleport. Whatever rested on it at the old place must fall.
  WakeAround(rb);
  const bool across = !Near(position * glm::vec3(1, 0, 1), ToGlm(now.getOrigin()) * glm::vec3(1, 0, 1));
  btTransform transform(ToBt(rotation), ToBt(position));
  rb->setWorldTransform(transform);
  if (!body->isKinematic) rb->setInterpolationWorldTransform(transform);
  if (across && SlidesOnY(rb)) Repair(rb);
  world_->updateSingleAabb(rb);
  rb->activate(true);
  body->kinematicIdle_ = 0.0f;
  changed_ = true;
}

void PhysicsWorld::Repair(btRigidBody* rb) {
  if (!rb->getBroadphaseHandle()) return;
  world_->removeRigidBody(rb);
  world_->addRigidBody(rb);
}

void PhysicsWorld::SyncNodesFromBodies() {
  for (Rigidbody* body : bodies_) {
    btRigidBody* rb = body->body_;
    // A kinematic body follows its node, not the other way round.
    if (!rb || body->isKinematic || !rb->isActive()) continue;
    Node* node = body->node();
    const btTransform& t = rb->getWorldTransform();
    node->SetPosition(ToGlm(t.getOrigin()));
    // With rotation frozen on every axis the node keeps its own quaternion, free of rounding from
    // the trip through Bullet.
    if (rb->getAngularFactor() != btVector3(0, 0, 0)) node->SetRotation(ToGlm(t.getRotation()));
    // Marks this write as known; otherwise the next sync would examine each moving body as if code
    // had moved it.
    body->syncedTransform_ = node->TransformVersion();
  }
}

void PhysicsWorld::SyncTransforms() {
  Flush(true);
}

// --- stepping ---------------------------------------------------------------------------

bool PhysicsWorld::NeedsStep() const {
  if (changed_) return true;
  for (const Rigidbody* body : bodies_) {
    if (!body->body_) continue;
    // A force on a sleeping body has to count, since the body is woken only inside Step.
    if (body->body_->isActive() || body->force_ != glm::vec3(0.0f)) return true;
  }
  return false;
}

void PhysicsWorld::Simulate(float deltaTime, Scene* scene) {
  float fixed = Time::fixedDeltaTime > 0.0f ? Time::fixedDeltaTime : 1.0f / 60.0f;
  accumulator_ += std::max(deltaTime, 0.0f);
  // With a fixed step of 0.02, a remainder of 0.01 and a frame of 0.035, this gives 0.045 / 0.02 =
  // 2 steps and keeps 0.005. The 1e-6 lets a sum just short of a whole step count as one; the
  // remainder then falls slightly below zero and is set to 0 below.
  int steps = static_cast<int>(std::floor(accumulator_ / fixed + 1e-6));
  accumulator_ -= steps * static_cast<double>(fixed);
  if (accumulator_ < 0.0) accumulator_ = 0.0;
  // At least one step, so a setting of 0 does not stop the simulation.
  int maxSteps = std::max(Physics::maxSubSteps, 1);
  if (steps > maxSteps) {
    steps = maxSteps;  // a hitch: drop the time rather than fall further behind
    accumulator_ = 0.0;
  }
  // On short frames the time waits in accumulator_, and neither node changes nor contacts are
  // processed.
  if (steps == 0) return;
  Flush(true);
  bool stepped = false;
  for (int i = 0; i < steps; ++i) {
    if (NeedsStep()) {
      Step(fixed);
      stepped = true;
    } else {
      // Everything sleeps and nothing changed: a step would leave the world as it is.
      simulated_ += fixed;
    }
  }
  // Bullet refreshes the broadphase bounds before it moves the bodies; refresh them after
  // the last step too, so queries until the next frame see where the bodies are.
  if (stepped) world_->updateAabbs();
  // Nodes are updated before the contacts go out, so handlers see the positions after the last
  // step. Handlers run after the step loop, where they can add or remove objects without
  // disturbing it.
  SyncNodesFromBodies();
  DeliverContacts(scene);
}

void PhysicsWorld::Step(float stepSeconds) {
  Flush(false);
  // A Bullet global shared by all worlds, so it is set anew before each step.
  gDeactivationTime = std::max(Physics::sleepDelay, 0.0f);
  world_->getSolverInfo().m_numIterations = std::max(Physics::solverIterations, 1);
  for (Rigidbody* body : bodies_) {
    if (!body->body_) continue;
    // Taken before the solver runs, because CollectContacts needs the speed of the impact rather
    // than what is left of it.
    body->stepStartVelocity_ = ToGlm(body->body_->getLinearVelocity());
    if (body->force_ == glm::vec3(0.0f)) continue;
    body->body_->applyCentralForce(ToBt(body->force_));
    body->body_->activate(true);
    // A force is used up by one step; later steps of the same frame do not repeat it.
    body->force_ = glm::vec3(0.0f);
  }
  // Cleared before stepping, since this step takes in the changes made so far. Later ones set it
  // again for the next.
  changed_ = false;
  // With 0 substeps Bullet advances exactly once by the given time and does no time keeping of its
  // own; Simulate has already cut the time into steps.
  world_->stepSimulation(stepSeconds, 0, stepSeconds);
  // Bullet leaves a resting kinematic body awake, and an awake one keeps everything it
  // touches awake; one that code has left alone for the sleep delay sleeps.
  for (Rigidbody* body : bodies_) {
    if (!body->body_ || !body->isKinematic || !body->body_->isActive()) continue;
    body->kinematicIdle_ += stepSeconds;
    // With a delay of 0.25 and steps of 0.02, the body sleeps at the 13th idle step, when 0.26
    // passes the limit. A move made by code sets the count back to 0.
    if (body->kinematicIdle_ > Physics::sleepDelay) {
      body->body_->setActivationState(ISLAND_SLEEPING);
      // The velocity left from its last move would otherwise stay on the sleeping body.
      body->body_->setLinearVelocity(btVector3(0, 0, 0));
      body->body_->setAngularVelocity(btVector3(0, 0, 0));
    }
  }
  simulated_ += stepSeconds;
  // Only real steps count, so touching pairs do not age while the world is asleep and its steps
  // are skipped.
  ++steps_;
  CollectContacts(stepSeconds);
}

// --- contacts -----------------------------------------------------------------------------

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
  if (!object) return nullptr;
  if (object->getUserIndex() == kStaticTag) return static_cast<Collider*>(object->getUserPointer());
  auto* body = static_cast<Rigidbody*>(object->getUserPointer());
  if (!body || body->colliders_.empty()) return nullptr;
  if (body->shape_ && body->shape_->isCompound() && childIndex >= 0 &&
      childIndex < static_cast<int>(body->colliders_.size()))
    return body->colliders_[childIndex];
  // Without a usable child index, as for contacts and single shapes, the first collider stands for
  // the whole body.
  return body->colliders_[0];
}

void PhysicsWorld::CollectContacts(float stepSeconds) {
  int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    int count = m->getNumContacts();
    if (count == 0) continue;
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    if (!a->hasContactResponse() || !b->hasContactResponse()) continue;
    uint64_t key = PairKey(a->getUserIndex2(), b->getUserIndex2());
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                               [](const TouchingPair& p, uint64_t k) { return p.key < k; });
    if (it != touching_.end() && it->key == key) {
      it->lastStep = steps_;
      continue;
    }
    bool touching = false;
    for (int j = 0; j < count; ++j)
      touching = touching || m->getContactPoint(j).getDistance() <= kTouchDistance;
    if (!touching) continue;
    touching_.insert(it, TouchingPair{key, steps_});

    if (contactCount_ == contacts_.size()) contacts_.emplace_back();
    PendingContact& contact = contacts_[contactCount_++];
    contact.contacts.clear();
    contact.bodyA = nullptr;
    contact.bodyB = nullptr;
    contact.a = ColliderOf(a, -1);
    contact.b = ColliderOf(b, -1);
    if (a->getUserIndex() == kBodyTag) contact.bodyA = static_cast<Rigidbody*>(a->getUserPointer());
    if (b->getUserIndex() == kBodyTag) contact.bodyB = static_cast<Rigidbody*>(b->getUserPointer());
    // The speed of the impact: the solver has already stopped the bodies.
    glm::vec3 va = contact.bodyA ? contact.bodyA->stepStartVelocity_ : glm::vec3(0.0f);
    glm::vec3 vb = contact.bodyB ? contact.bodyB->stepStartVelocity_ : glm::vec3(0.0f);
    contact.relativeVelocity = va - vb;
    for (int j = 0; j < count; ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      if (p.getDistance() > kTouchDistance) continue;
      contact.contacts.push_back({ToGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f),
                                  ToGlm(p.m_normalWorldOnB)});
    }
  }
  // Pairs without points for long enough have separated.
  int grace = static_cast<int>(std::ceil(kSeparationSeconds / std::max(stepSeconds, 1e-4f)));
  std::erase_if(touching_, [this, grace](const TouchingPair& p) { return steps_ - p.lastStep > grace; });
}

void PhysicsWorld::ForgetPairsOf(int id) {
  if (id == 0) return;
  std::erase_if(touching_, [id](const TouchingPair& p) {
    return static_cast<int>(p.key >> 32) == id || static_cast<int>(p.key & 0xffffffffu) == id;
  });
}

void PhysicsWorld::DeliverContacts(Scene* scene) {
  if (contactCount_ == 0) return;
  if (!scene) scene = Scene::Current();
  delivering_.swap(contacts_);
  const size_t count = contactCount_;
  contactCount_ = 0;
  for (size_t i = 0; i < count; ++i) {
    PendingContact& contact = delivering_[i];
    if (!scene) break;
    // A handler earlier in the list may have destroyed either party.
    Collider* a = contact.a.Get();
    Collider* b = contact.b.Get();
    if (!a || !b) continue;
    Collision& toA = collisionA_;
    toA.node = b->node();
    toA.collider = b;
    toA.rigidbody = contact.bodyB.Get();
    toA.relativeVelocity = contact.relativeVelocity;
    toA.contacts.assign(contact.contacts.begin(), contact.contacts.end());
    scene->DispatchCollision(a->node(), toA);

    a = contact.a.Get();
    b = contact.b.Get();
    if (!a || !b) continue;
    Collision& toB = collisionB_;
    toB.node = a->node();
    toB.collider = a;
    toB.rigidbody = contact.bodyA.Get();
    toB.relativeVelocity = -contact.relativeVelocity;
    toB.contacts.assign(contact.contacts.begin(), contact.contacts.end());
    for (ContactPoint& p : toB.contacts) p.normal = -p.normal;
    scene->DispatchCollision(b->node(), toB);
  }
  // Handles let go of the parties; the entries stay for their memory.
  for (size_t i = 0; i < count; ++i) {
    delivering_[i].a = nullptr;
    delivering_[i].b = nullptr;
    delivering_[i].bodyA = nullptr;
    delivering_[i].bodyB = nullptr;
  }
}

// --- waking -------------------------------------------------------------------------------

void PhysicsWorld::WakeNear(const btVector3& min, const btVector3& max) {
  WakeCallback callback;
  callback.min = min;
  callback.max = max;
  const btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
  broadphase_->aabbTest(min - margin, max + margin, callback);
}

void PhysicsWorld::WakeAround(const btCollisionObject* object) {
  btVector3 min, max;
  object->getCollisionShape()->getAabb(object->getWorldTransform(), min, max);
  WakeNear(min, max);
}

bool PhysicsWorld::AllBodiesSleeping() const {
  for (const Rigidbody* body : bodies_) {
    // Kinematic bodies do not count. One that code has switched but Bullet has not yet been told
    // about falls through to the test below and counts as awake.
    if (body->isKinematic && body->appliedKinematic_) continue;
    // Not built yet, or just let go by code: it will move at the next step.
    if (body->pending_ || !body->body_ || body->isKinematic != body->appliedKinematic_)
      return false;
    // A body that merely wants to sleep still counts as awake; Bullet puts a whole group of
    // touching bodies to sleep together.
    if (body->body_->getActivationState() != ISLAND_SLEEPING) return false;
  }
  return true;
}

// --- ray casts ----------------------------------------------------------------------------

namespace {

// Walks the broadphase along the ray and intersects boxes exactly (slab test), so a face
// lying exactly at the end of the ray is found; other shapes go through Bullet's own ray
// test. Colliders that contain the origin (Bullet may or may not report those) and the
// ignored one are skipped.
struct FilteredRay : btBroadphaseRayCallback {
  struct Hit {
    Collider* collider;
    const btCollisionObject* object;
    float distance;
    btVector3 normal;
  };
  using Resolve = Collider* (*)(const PhysicsWorld*, const btCollisionObject*, int);

  FilteredRay(const PhysicsWorld* world, Resolve resolve, const glm::vec3& origin,
              const glm::vec3& dir, float length, const Collider* ignore, std::vector<Hit>* all)
      : world(world),
        resolve(resolve),
        origin(origin),
        from(ToBt(origin)),
        dir(ToBt(dir)),
        length(length),
        ignore(ignore),
        all(all) {
    // Bullet's tree walk reads these inverses and signs to test the ray against bounding boxes.
    // The large value stands in for a division by zero on an axis the ray does not move along.
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    // Limits the walk to the ray's length; objects whose bounds lie farther away are not offered
    // to process.
    m_lambda_max = length;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      TestBox(object, static_cast<const btBoxShape*>(shape), object->getWorldTransform(), -1);
    } else if (shape->isCompound()) {
      auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound->getChildShape(i);
        // Child transforms are relative to the body, so they are combined with its own to place
        // the child in the world.
        btTransform t = object->getWorldTransform() * compound->getChildTransform(i);
        if (child->getShapeType() == BOX_SHAPE_PROXYTYPE)
          TestBox(object, static_cast<const btBoxShape*>(child), t, i);
        else
          TestOther(object, child, t, i);
      }
    } else if (shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) {
      TestOther(object, shape, object->getWorldTransform(), -1);
    }
    return true;
  }

  void TestBox(const btCollisionObject* object, const btBoxShape* box, const btTransform& t,
               int child) {
    // The ray is moved into the box's space, where the faces lie along the axes. Rotation and
    // translation keep lengths, so the distances found here are world distances.
    btVector3 o = t.invXform(from);
    btVector3 d = t.getBasis().transpose() * dir;
    // The half extents including the margin are the size the box was created with.
    btVector3 h = box->getHalfExtentsWithMargin();
    float enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
      if (std::abs(d[i]) < 1e-8f) {
        if (std::abs(o[i]) > h[i]) return;  // parallel to this slab and outside it
        continue;
      }
      // For a box with half size 0.5 centred 5 ahead along -z, o.z is 5 and d.z is -1. That gives
      // 5.5 and 4.5, swapped to enter at 4.5 and leave at 5.5.
      float t1 = (-h[i] - o[i]) / d[i];
      float t2 = (h[i] - o[i]) / d[i];
      if (t1 > t2) std::swap(t1, t2);
      if (t1 > enter) {
        enter = t1;
        axis = i;
      }
      leave = std::min(leave, t2);
      // The ray is inside the box only while it is inside all three slabs, so entering one after
      // leaving another is a miss.
      if (enter > leave) return;
    }
    // Starting inside (enter < 0) is the containing collider's case: never reported.
    if (axis < 0 || enter < 0.0f || enter > length) return;
    btVector3 n(0, 0, 0);
    // The face entered last is the one that is hit, and its normal points against the ray.
    n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    Accept(object, child, enter, t.getBasis() * n);
  }

  void TestOther(const btCollisionObject* object, const btCollisionShape* shape,
                 const btTransform& t, int child) {
    btCollisionWorld::ClosestRayResultCallback result(from, from + dir * length);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), from + dir * length),
                                    const_cast<btCollisionObject*>(object), shape, t, result);
    if (result.hasHit())
      Accept(object, child, result.m_closestHitFraction * length, result.m_hitNormalWorld);
  }

  void Accept(const btCollisionObject* object, int child, float distance, const btVector3& normal) {
    // When only the closest hit is wanted, farther ones drop out before the lookups below. A
    // rejected collider does not touch best, so the next one behind it can still win.
    if (!all && distance >= best.distance) return;
    Collider* collider = resolve(world, object, child);
    if (!collider || collider == ignore || collider->ContainsPoint(origin)) return;
    Hit hit{collider, object, distance, normal};
    if (all) {
      // Each child of a compound arrives here by itself, so one body can add several hits.
      all->push_back(hit);
    } else {
      best = hit;
    }
  }

  const PhysicsWorld* world;
  Resolve resolve;
  glm::vec3 origin;
  btVector3 from, dir;
  float length;
  const Collider* ignore;
  std::vector<Hit>* all;
  // Starts farther away than a real hit can be, so the first accepted one replaces it. A collider
  // still null at the end means a miss.
  Hit best{nullptr, nullptr, BT_LARGE_FLOAT, btVector3(0, 0, 0)};
};

}  // namespace

// A static member in the form of the Resolve function pointer, which lets FilteredRay reach
// ColliderOf.
Collider* PhysicsWorld::ResolveHit(const PhysicsWorld* world, const btCollisionObject* object,
                                   int childIndex) {
  return world->ColliderOf(object, childIndex);
}

namespace {
RaycastHit MakeHit(const FilteredRay::Hit& h, const glm::vec3& origin, const glm::vec3& dir) {
  RaycastHit hit;
  hit.collider = h.collider;
  hit.node = h.collider->node();
  // The user pointer of a static object is a Collider, so the tag has to be checked before this
  // cast.
  hit.rigidbody = h.object->getUserIndex() == kBodyTag
                      ? static_cast<Rigidbody*>(h.object->getUserPointer())
                      : nullptr;
  hit.distance = h.distance;
  hit.point = origin + dir * hit.distance;
  glm::vec3 n = ToGlm(h.normal);
  float len = glm::length(n);
  // A zero normal is passed on as it is, since dividing by its length would give NaN.
  hit.normal = len > 0.0f ? n / len : n;
  return hit;
}
}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, const Collider* ignore) {
  // Cleared before the checks, so an unusable ray or a miss leaves no old result behind.
  hit = RaycastHit{};
  glm::vec3 dir;
  if (!RayDirection(origin, direction, maxDistance, dir)) return false;
  // Builds what is pending, so a collider enabled in this frame can be hit without waiting for a
  // step.
  Flush(false);
  // A reported distance can therefore exceed maxDistance by up to 0.0001.
  float length = maxDistance + kRayEndSlack;
  FilteredRay ray(this, &PhysicsWorld::ResolveHit, origin, dir, length, ignore, nullptr);
  broadphase_->rayTest(ray.from, ray.from + ray.dir * length, ray);
  if (!ray.best.collider) return false;
  hit = MakeHit(ray.best, origin, dir);
  return true;
}

int PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             std::vector<RaycastHit>& out) {
  out.clear();
  glm::vec3 dir;
  if (!RayDirection(origin, direction, maxDistance, dir)) return 0;
  Flush(false);
  float length = maxDistance + kRayEndSlack;
  std::vector<FilteredRay::Hit> hits;
  FilteredRay ray(this, &PhysicsWorld::ResolveHit, origin, dir, length, nullptr, &hits);
  broadphase_->rayTest(ray.from, ray.from + ray.dir * length, ray);
  // The broadphase yields objects in tree order, so the hits are sorted here. Hits at equal
  // distance come in no fixed order.
  std::sort(hits.begin(), hits.end(),
            [](const auto& x, const auto& y) { return x.distance < y.distance; });
  for (const auto& h : hits) out.push_back(MakeHit(h, origin, dir));
  return static_cast<int>(out.size());
}

}  // namespace ember

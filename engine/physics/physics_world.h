#pragma once

// The Bullet world behind Rigidbody, Collider and Physics. Engine-internal: only
// engine/physics sources include it (Bullet stays out of the public headers).

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"

namespace ember {

class Collider;
class Rigidbody;
class Scene;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the running App; none outside an App.
  static PhysicsWorld* Current();

  // Registration, from the components' OnEnable/OnDisable. Additions are built lazily;
  // removals take effect at once and wake what rested on or beside the removed object.
  void AddCollider(Collider* collider);
  void RemoveCollider(Collider* collider);
  void AddBody(Rigidbody* body);
  void RemoveBody(Rigidbody* body);

  // Advances by scaled time in fixed steps, then hands the new contacts to the scene.
  void Simulate(float deltaTime, Scene* scene);
  // One fixed step (benchmarks and tests may call it directly).
  void Step(float stepSeconds);
  void DeliverContacts(Scene* scene);

  // Builds pending objects; with transforms also pushes code moves to Bullet.
  void Flush(bool transforms);

  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
               RaycastHit& hit, const Collider* ignore);
  int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 std::vector<RaycastHit>& out);

  bool AllBodiesSleeping() const;
  int BodyCount() const { return static_cast<int>(bodies_.size()); }
  double SimulatedTime() const { return simulated_; }
  int StepsTaken() const { return steps_; }

  void SyncTransforms();
  // The body a collider belongs to (none for a static collider or an unregistered one).
  static Rigidbody* BodyOf(const Collider* collider);
  static Collider* ResolveHit(const PhysicsWorld* world, const btCollisionObject* object,
                              int childIndex);

 private:
  struct TouchingPair {
    uint64_t key = 0;
    int lastStep = 0;  // the last step Bullet had points for the pair
  };
  struct PendingContact {
    Handle<Collider> a, b;
    Handle<Rigidbody> bodyA, bodyB;
    glm::vec3 relativeVelocity{0.0f};    // of a against b
    std::vector<ContactPoint> contacts;  // normals point from b towards a
  };

  void BuildStatic(Collider* collider);
  void DestroyStatic(Collider* collider, bool wake);
  void BuildBody(Rigidbody* body);
  void DestroyBody(Rigidbody* body, bool wake);
  void ApplySettings(Rigidbody* body, bool force);
  void SyncBodyFromNode(Rigidbody* body);
  void SyncStaticFromNode(Collider* collider);
  void SyncNodesFromBodies();
  void CollectContacts(float stepSeconds);
  void ForgetPairsOf(int id);
  bool NeedsStep() const;
  Rigidbody* BodyOn(const Node* node) const;
  Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
  bool ColliderChanged(const Collider* collider) const;
  void RecordBuilt(Collider* collider);
  void WakeAround(const btCollisionObject* object);
  // Wakes the bodies within the wake margin of bounds that changed (something removed,
  // added or moved there); bodies sliding on y beside them stay as they are.
  void WakeNear(const btVector3& min, const btVector3& max);
  // Files the body again, so the broadphase asks the pair filter anew about its pairs.
  void Repair(btRigidBody* rb);

  std::unique_ptr<btOverlapFilterCallback> pairFilter_;          // outlives the world that asks it
  std::unique_ptr<btCollisionAlgorithmCreateFunc> columnBoxes_;  // box pairs' algorithms
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;  // every registered collider
  bool structureDirty_ = false;       // something waits in Flush
  bool changed_ = false;              // something moved or changed since the last step

  // Sorted by key. The contact lists are pools: entries past the count keep their point
  // lists' memory for the next touches, so landing blocks allocate nothing.
  std::vector<TouchingPair> touching_;
  std::vector<PendingContact> contacts_;
  std::vector<PendingContact> delivering_;
  size_t contactCount_ = 0;
  Collision collisionA_, collisionB_;

  double accumulator_ = 0.0;
  double simulated_ = 0.0;
  int steps_ = 0;
  int nextId_ = 1;
};

}  // namespace ember

/*
 * Forwards static calls to the current PhysicsWorld and gives a neutral answer when there is none:
 * rays miss, counts and times are zero, and the bodies count as sleeping. The settings are plain
 * statics that the world reads while it runs, so a change needs no call here.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

namespace ember {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      RaycastHit& hit) {
  return Raycast(origin, direction, maxDistance, hit, nullptr);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      RaycastHit& hit, const Collider* ignore) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) {
    // Clears a hit the caller may be reusing, so a miss does not leave the last ray's collider in
    // it.
    hit = RaycastHit{};
    return false;
  }
  return world->Raycast(origin, direction, maxDistance, hit, ignore);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
  RaycastHit hit;
  return Raycast(origin, direction, maxDistance, hit, nullptr);
}

int Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        std::vector<RaycastHit>& out) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) {
    out.clear();
    return 0;
  }
  return world->RaycastAll(origin, direction, maxDistance, out);
}

bool Physics::AllBodiesSleeping() {
  PhysicsWorld* world = PhysicsWorld::Current();
  return !world || world->AllBodiesSleeping();
}

int Physics::BodyCount() {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world ? world->BodyCount() : 0;
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
}

double Physics::SimulatedTime() {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world ? world->SimulatedTime() : 0.0;
}

void Physics::Simulate(float scaledSeconds) {
  // Without a scene argument the world delivers contacts to Scene::Current().
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Simulate(scaledSeconds, nullptr);
}

void Physics::Reset() {
  // The same values stand as initialisers in the header. Change both together, or a reset gives
  // other settings than a fresh start.
  gravity = glm::vec3(0.0f, -9.81f, 0.0f);
  maxSubSteps = 12;
  solverIterations = 30;
  sleepDelay = 0.25f;
}

}  // namespace ember

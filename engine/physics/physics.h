#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace ember {

class Collider;
class Node;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  Node* node = nullptr;
  Rigidbody* rigidbody = nullptr;  // none for a static collider
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

// Queries and settings of the physics world. The world steps in the frame loop on
// scaled time in fixed steps of Time::fixedDeltaTime.
class Physics {
 public:
  static inline glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  // Steps one frame may take; time beyond them is dropped (a long hitch, not speed).
  static inline int maxSubSteps = 12;
  static inline int solverIterations = 30;
  // Seconds a body must stay below its sleepThreshold before it falls asleep.
  static inline float sleepDelay = 0.25f;

  // The closest collider hit by the ray within maxDistance. A collider that contains
  // the origin is never reported, so rays may start inside a block or the floor.
  // The direction need not be normalised; an infinite maxDistance reaches 100 km.
  // Moves made by code since the last step are seen after the next step (or
  // SyncTransforms); bodies created since are seen at once.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      RaycastHit& hit);
  // The same, also skipping the given collider.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      RaycastHit& hit, const Collider* ignore);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance);
  // Every collider on the ray (the same filter), nearest first. Clears out first.
  static int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        std::vector<RaycastHit>& out);

  // True when every enabled non-kinematic body sleeps (also when there are none).
  static bool AllBodiesSleeping();
  // Number of bodies (kinematic included) in the world.
  static int BodyCount();
  // Pushes node moves made by code to the physics world now, for queries.
  static void SyncTransforms();
  // Simulated seconds stepped since the world was made.
  static double SimulatedTime();
  // Advances the world by scaled seconds and delivers the contacts, as the frame loop
  // does in its physics phase (tools and benchmarks that want physics alone).
  static void Simulate(float scaledSeconds);

  // Restores the defaults above (called when an App starts).
  static void Reset();
};

}  // namespace ember

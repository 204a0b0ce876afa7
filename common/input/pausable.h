#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ember {
class Rigidbody;
}

namespace common {

// The motion a frozen body had.
struct RigidbodyVelocity {
  glm::vec3 velocity{0.0f};
  glm::vec3 angularVeloccity{0.0f};
};

// Freezes everything below its node while `pausing` is set and brings it back as it was:
// awake bodies sleep without gravity (their motion kept), enabled behaviours are
// switched off. Bodies, colliders and renderers stay enabled, so a frozen scene still
// shows and still stands. Nodes in ignoreNodes are left alone.
class Pausable : public ember::Component {
  EMBER_COMPONENT(Pausable)

 public:
  bool pausing = false;
  std::vector<ember::Handle<ember::Node>> ignoreNodes;

  bool prevPausing = false;
  std::vector<RigidbodyVelocity> rigidbodyVelocities;
  std::vector<bool> rigidbodyUseGravity;
  std::vector<ember::Handle<ember::Rigidbody>> pausingRigidbodies;
  std::vector<ember::Handle<ember::Component>> pausingComponents;

  // Acts on a change of `pausing` since the last frame.
  void Update() override;
  void Pause();
  void Resume();

  // Whether Pause switches this kind of component off (behaviours, not bodies,
  // colliders or renderers).
  static bool IsFreezable(const ember::Component& c);

 private:
  bool Ignored(const ember::Node* n) const;
};

}  // namespace common

#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace game {

// The little figure that runs off the board after a rescue: it steps out towards the
// viewer, then hops away to the right until it leaves the board.
class Escaper : public ember::Component {
  EMBER_COMPONENT(Escaper)

 public:
  static constexpr int MODE_JUMP = 0;
  static constexpr int MODE_STEP = 1;
  // The figure is gone once it reaches this x.
  static constexpr float EXIT_X = 10.0f;

  int mode = MODE_JUMP;
  float count = 0.0f;
  glm::vec3 posStart{0.0f};
  glm::vec3 posFinal{0.0f};
  float jumpPower = 1.0f;
  float walkSpeed = 1.0f;
  float frequency = 1.0f;

  void Start() override;
  void Update() override;
};

void RegisterEscaper();

}  // namespace game

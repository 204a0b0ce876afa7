#pragma once

#include "engine/core/component.h"

namespace common {

// Removes a particle effect's node once its particle system has finished.
class AutoDestruct : public ember::Component {
  EMBER_COMPONENT(AutoDestruct)
 public:
  void Update() override;
};

}  // namespace common

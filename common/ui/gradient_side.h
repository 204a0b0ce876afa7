#pragma once

#include <glm/glm.hpp>

#include "engine/ui/base_mesh_effect.h"

namespace common {

// Colours a UI element's vertices with a horizontal two-colour gradient. As it always
// has, rightColor lands on the left edge and leftColor on the right edge.
class GradientSide : public ember::BaseMeshEffect {
  EMBER_COMPONENT(GradientSide)
 public:
  glm::vec4 leftColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 rightColor{0.0f, 0.0f, 0.0f, 1.0f};

  void ModifyMesh(ember::VertexHelper& vh) override;
};

}  // namespace common

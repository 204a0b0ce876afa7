#pragma once

#include <glm/glm.hpp>

#include "engine/render/texture2d.h"
#include "engine/ui/base_mesh_effect.h"

namespace common {

// Colours a UI element's vertices with a vertical two-colour gradient.
class Gradient : public ember::BaseMeshEffect {
  EMBER_COMPONENT(Gradient)
 public:
  glm::vec4 topColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 bottomColor{0.0f, 0.0f, 0.0f, 1.0f};

  void ModifyMesh(ember::VertexHelper& vh) override;

  // Replaces every vertex colour by atMin + (atMax − atMin) × t, t the vertex's place
  // between the smallest and largest coordinate on axis (0 = x, 1 = y), on 8-bit
  // channels with the result truncated.
  static void Apply(ember::VertexHelper& vh, int axis, ember::Color32 atMin, ember::Color32 atMax);
  static ember::Color32 Lerp8(ember::Color32 a, ember::Color32 b, float t);
};

}  // namespace common

#pragma once

#include <glm/glm.hpp>

#include "engine/ui/base_mesh_effect.h"

namespace ember {

// A copy of the graphic's quads behind it, offset by effectDistance, in effectColor
// (its alpha times the graphic's when useGraphicAlpha).
class Shadow : public BaseMeshEffect {
  EMBER_COMPONENT(Shadow)
 public:
  glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 effectDistance{1.0f, -1.0f};
  bool useGraphicAlpha = true;

  void ModifyMesh(VertexHelper& vh) override;

 protected:
  // Appends a tinted, offset copy of quads [start, end) and moves it in front of them.
  static void ApplyShadow(std::vector<UIVertex>& verts, const glm::vec4& color, int start, int end,
                          float x, float y, bool useGraphicAlpha);
};

}  // namespace ember

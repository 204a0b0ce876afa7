#include "engine/ui/outline.h"

using namespace ember;

void Outline::ModifyMesh(VertexHelper& vh) {
  auto& verts = vh.vertices();
  const int n = static_cast<int>(verts.size());
  const float x = effectDistance.x, y = effectDistance.y;
  // Each copy is inserted before the originals, which stay at the end.
  for (glm::vec2 d : {glm::vec2(x, y), glm::vec2(x, -y), glm::vec2(-x, y), glm::vec2(-x, -y)}) {
    ApplyShadow(verts, effectColor, static_cast<int>(verts.size()) - n,
                static_cast<int>(verts.size()), d.x, d.y, useGraphicAlpha);
  }
}

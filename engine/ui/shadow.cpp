/*
 * Draws a drop shadow by duplicating a mesh's vertices, shifted and recoloured, ahead of the
 * originals.
 */
#include "engine/ui/shadow.h"

using namespace ember;

void Shadow::ApplyShadow(std::vector<UIVertex>& verts, const glm::vec4& color, int start, int end,
                         float x, float y, bool useGraphicAlpha) {
  // The copy goes in front of the originals so it is drawn behind them.
  std::vector<UIVertex> copy(verts.begin() + start, verts.begin() + end);
  const Color32 c = ToColor32(color);
  for (UIVertex& v : copy) {
    v.position.x += x;
    v.position.y += y;
    Color32 out = c;
    // Scales the two alphas as fractions of 255, rounding down: 128 and 100 give 12800 / 255, so
    // 50. The vertex's own alpha must be read before its colour is replaced.
    if (useGraphicAlpha) out.a = static_cast<uint8_t>((c.a * v.color.a) / 255);
    v.color = out;
  }
  verts.insert(verts.begin() + start, copy.begin(), copy.end());
}

void Shadow::ModifyMesh(VertexHelper& vh) {
  auto& verts = vh.vertices();
  ApplyShadow(verts, effectColor, 0, static_cast<int>(verts.size()), effectDistance.x,
              effectDistance.y, useGraphicAlpha);
}

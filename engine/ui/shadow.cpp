#include "engine/ui/shadow.h"

using namespace ember;

void Shadow::ApplyShadow(std::vector<UIVertex>& verts, const glm::vec4& color, int start, int end,
                         float x, float y, bool useGraphicAlpha) {
  // The copy goes in front of the originals so it is drawn behind them. Made in place: the
  // mesh's vector keeps its capacity from frame to frame, so no allocation once warm.
  const size_t first = static_cast<size_t>(start);
  const size_t n = static_cast<size_t>(end - start);
  verts.insert(verts.begin() + start, n, UIVertex{});
  const Color32 c = ToColor32(color);
  for (size_t i = 0; i < n; ++i) {
    UIVertex v = verts[first + n + i];
    v.position.x += x;
    v.position.y += y;
    Color32 out = c;
    if (useGraphicAlpha) out.a = static_cast<uint8_t>((c.a * v.color.a) / 255);
    v.color = out;
    verts[first + i] = v;
  }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
  auto& verts = vh.vertices();
  ApplyShadow(verts, effectColor, 0, static_cast<int>(verts.size()), effectDistance.x,
              effectDistance.y, useGraphicAlpha);
}

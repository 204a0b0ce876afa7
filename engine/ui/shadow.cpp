#include "engine/ui/shadow.h"

using namespace ember;

void Shadow::ApplyShadow(std::vector<UIVertex>& verts, const glm::vec4& color, int start, int end,
                         float x, float y, bool useGraphicAlpha) {
  // The copy goes in front of the originals so it is drawn behind them. It is made in
  // place (open a gap, move the originals past it, write the copy back into it), so a
  // kept vertex list never allocates once it has grown.
  const int count = end - start;
  if (count <= 0) return;
  verts.insert(verts.begin() + start, static_cast<size_t>(count), UIVertex{});
  const Color32 c = ToColor32(color);
  for (int i = 0; i < count; ++i) {
    UIVertex v = verts[static_cast<size_t>(start + count + i)];
    v.position.x += x;
    v.position.y += y;
    Color32 out = c;
    if (useGraphicAlpha) out.a = static_cast<uint8_t>((c.a * v.color.a) / 255);
    v.color = out;
    verts[static_cast<size_t>(start + i)] = v;
  }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
  auto& verts = vh.vertices();
  ApplyShadow(verts, effectColor, 0, static_cast<int>(verts.size()), effectDistance.x,
              effectDistance.y, useGraphicAlpha);
}

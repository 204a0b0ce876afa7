/*
 * Recolours a mesh by vertex position: Apply finds the extent along one axis, then blends each
 * vertex between the two end colours. Existing vertex colours, alpha included, are overwritten.
 */
#include "common/ui/gradient.h"

#include <algorithm>

#include "engine/ui/ui_vertex.h"
#include "engine/ui/vertex_helper.h"

using namespace ember;

namespace common {

Color32 Gradient::Lerp8(Color32 a, Color32 b, float t) {
  Color32 out;
  // The difference is taken as a signed int, so falling channels work: 255 to 0 at t 0.5 gives
  // 127.
  for (int c = 0; c < 4; ++c)
    out[c] = static_cast<uint8_t>(static_cast<float>(a[c]) + static_cast<float>(b[c] - a[c]) * t);
  return out;
}

void Gradient::Apply(VertexHelper& vh, int axis, Color32 atMin, Color32 atMax) {
  auto& verts = vh.vertices();
  if (verts.empty()) return;
  float lo = verts[0].position[axis];
  float hi = lo;
  for (const UIVertex& v : verts) {
    lo = std::min(lo, v.position[axis]);
    hi = std::max(hi, v.position[axis]);
  }
  float range = hi - lo;
  for (UIVertex& v : verts) {
    // A mesh with no extent on the axis takes atMin throughout instead of dividing by zero.
    float t = range > 0.0f ? std::clamp((v.position[axis] - lo) / range, 0.0f, 1.0f) : 0.0f;
    v.color = Lerp8(atMin, atMax, t);
  }
}

void Gradient::ModifyMesh(VertexHelper& vh) {
  Apply(vh, 1, ToColor32(bottomColor), ToColor32(topColor));
}

}  // namespace common

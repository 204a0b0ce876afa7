/*
 * Adds quads to a mesh and replaces its vertices, keeping their number a multiple of four.
 */
#include "engine/ui/vertex_helper.h"

#include "engine/core/debug.h"

using namespace ember;

void VertexHelper::AddQuad(const UIVertex quad[4]) {
  vertices_.insert(vertices_.end(), quad, quad + 4);
}

void VertexHelper::AddRect(const glm::vec4& r, const glm::vec4& uv, Color32 color) {
  // The corner order, anticlockwise from bottom left, must match for positions and UVs.
  const UIVertex quad[4] = {
      {{r.x, r.y, 0.0f}, {uv.x, uv.y}, color},
      {{r.x + r.z, r.y, 0.0f}, {uv.x + uv.z, uv.y}, color},
      {{r.x + r.z, r.y + r.w, 0.0f}, {uv.x + uv.z, uv.y + uv.w}, color},
      {{r.x, r.y + r.w, 0.0f}, {uv.x, uv.y + uv.w}, color},
  };
  AddQuad(quad);
}

void VertexHelper::SetUIVertexStream(const std::vector<UIVertex>& in) {
  if (in.size() % 4 != 0) {
    Debug::LogError("VertexHelper: {} vertices is not a whole number of quads; extra dropped",
                    in.size());
    // With 10 vertices, 10 % 4 = 2, so the first 8 are kept.
    vertices_.assign(in.begin(), in.end() - static_cast<long>(in.size() % 4));
    return;
  }
  vertices_ = in;
}

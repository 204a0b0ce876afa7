#pragma once

#include <vector>

#include "engine/ui/ui_vertex.h"

namespace ember {

// The mesh of a graphic while it is built: a list of quads, four vertices each, in the
// order bottom left, bottom right, top right, top left. Mesh modifiers read and rewrite
// the vertices (colours for gradients) or append whole quads (shadows, outlines).
class VertexHelper {
 public:
  void Clear() { vertices_.clear(); }
  int currentVertCount() const { return static_cast<int>(vertices_.size()); }
  int currentQuadCount() const { return currentVertCount() / 4; }

  void AddQuad(const UIVertex quad[4]);
  // A rectangle (x, y, w, h) with a UV rectangle (u, v, uw, vh) and one colour.
  void AddRect(const glm::vec4& rect, const glm::vec4& uvRect, Color32 color);
  void PopulateUIVertex(UIVertex& out, int index) const { out = vertices_[index]; }
  void SetUIVertex(const UIVertex& v, int index) { vertices_[index] = v; }

  std::vector<UIVertex>& vertices() { return vertices_; }
  const std::vector<UIVertex>& vertices() const { return vertices_; }
  // Copies out / replaces every vertex (the count must stay a multiple of four).
  void GetUIVertexStream(std::vector<UIVertex>& out) const { out = vertices_; }
  void SetUIVertexStream(const std::vector<UIVertex>& in);

 private:
  std::vector<UIVertex> vertices_;
};

}  // namespace ember

/*
 * Keeps a line's point list, gives it out in world space and stays in the render registry only
 * while enabled. Points are stored as given and useWorldSpace is read only on the way out, so
 * flipping it reinterprets the same numbers.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/debug.h"
#include "engine/core/node.h"
#include "engine/render/render_registry.h"

using namespace ember;

void LineRenderer::SetPositionCount(int count) {
  // A negative count empties the list.
  positions_.resize(static_cast<size_t>(std::max(0, count)), glm::vec3(0.0f));
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  if (index < 0 || index >= positionCount()) {
    Debug::LogError("LineRenderer::SetPosition: index {} out of range (positionCount {})", index,
                    positionCount());
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
  return positions_[static_cast<size_t>(index)];
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
  std::vector<glm::vec3> out;
  WorldPositions(out);
  return out;
}

void LineRenderer::WorldPositions(std::vector<glm::vec3>& out) const {
  if (useWorldSpace || !node()) {
    out.assign(positions_.begin(), positions_.end());
    return;
  }
  // Clearing keeps the capacity, so a caller passing the same list again avoids reallocating
  // unless the line has grown.
  out.clear();
  for (const auto& p : positions_) out.push_back(node()->TransformPoint(p));
}

void LineRenderer::OnEnable() {
  RenderRegistry<LineRenderer>::Add(this);
}

void LineRenderer::OnDisable() {
  RenderRegistry<LineRenderer>::Remove(this);
}

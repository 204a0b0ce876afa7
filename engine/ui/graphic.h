#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/texture2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vertex_helper.h"

namespace ember {

// Something the UI draws in its node's rect: a coloured, textured mesh of quads. The
// mesh is rebuilt each time the canvas is drawn (OnPopulateMesh, then every enabled
// BaseMeshEffect on the node in component order), so field changes show at once.
// A raycast target takes pointer events inside its rect.
class Graphic : public Component {
 public:
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget = true;

  RectTransform rectTransform() const { return RectTransform(node()); }
  // The texture the mesh samples; none draws plain colour.
  virtual std::shared_ptr<Texture2D> mainTexture() const { return nullptr; }
  // The mesh in local space, effects applied.
  void BuildMesh(VertexHelper& vh);
  // Fills vh with the graphic's own quads (effects not yet applied).
  virtual void OnPopulateMesh(VertexHelper& vh);
  // A screen point that hits this graphic (inside its rect).
  virtual bool Raycast(const glm::vec2& screenPoint) const;

  // The colour the UI multiplies on top of `color` (transitions fade it).
  glm::vec4 tint() const { return tint_; }
  // Fades the tint to target over duration seconds of unscaled time (0 = at once).
  // With useAlpha false the tint's alpha stays.
  void CrossFadeColor(const glm::vec4& target, float duration, bool ignoreTimeScale = true,
                      bool useAlpha = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);
  // Advances a running fade (the UI pass calls it once a frame).
  void TickTween(float unscaledDelta, float scaledDelta);
  // Asks layout and mesh to be rebuilt; kept for callers written that way (every
  // frame rebuilds anyway).
  void SetAllDirty() {}
  void SetVerticesDirty() {}

  // The graphic's preferred size for layout (0 = none).
  virtual float preferredWidth() const { return 0.0f; }
  virtual float preferredHeight() const { return 0.0f; }

 private:
  glm::vec4 tint_{1.0f};
  glm::vec4 tweenFrom_{1.0f};
  glm::vec4 tweenTo_{1.0f};
  float tweenTime_ = 0.0f;
  float tweenDuration_ = 0.0f;
  bool tweenUnscaled_ = true;
};

}  // namespace ember

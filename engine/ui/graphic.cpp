/*
 * Builds a graphic's mesh and runs its colour fades. BuildMesh empties the helper first, then lets
 * the node's effects edit whatever OnPopulateMesh wrote. A CrossFade call with a positive duration
 * only stores the fade; TickTween then moves tint_ along it, and tweenDuration_ above zero marks
 * it as running.
 */
#include "engine/core/component.h"
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/ui/base_mesh_effect.h"

using namespace ember;

void Graphic::BuildMesh(VertexHelper& vh) {
  vh.Clear();
  OnPopulateMesh(vh);
  for (auto& c : node()->Components()) {
    auto* effect = ComponentCast<BaseMeshEffect>(c.get());
    if (effect && effect->enabled() && !effect->IsDestroyRequested()) effect->ModifyMesh(vh);
  }
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  Rect r = rectTransform().rect();
  vh.AddRect({r.x, r.y, r.width, r.height}, {0, 0, 1, 1}, ToColor32(color));
}

bool Graphic::Raycast(const glm::vec2& screenPoint) const {
  return rectTransform().ContainsScreenPoint(screenPoint);
}

void Graphic::CrossFadeColor(const glm::vec4& target, float duration, bool ignoreTimeScale,
                             bool useAlpha) {
  glm::vec4 to = target;
  if (!useAlpha) to.a = tint_.a;
  if (duration <= 0.0f) {
    tint_ = to;
    tweenDuration_ = 0.0f;
    return;
  }
  tweenFrom_ = tint_;
  tweenTo_ = to;
  tweenTime_ = 0.0f;
  tweenDuration_ = duration;
  tweenUnscaled_ = ignoreTimeScale;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  // A running fade's target supplies the colour, so fading alpha midway does not freeze the colour
  // half done.
  glm::vec4 to = tweenDuration_ > 0.0f ? tweenTo_ : tint_;
  to.a = alpha;
  CrossFadeColor(to, duration, ignoreTimeScale, true);
}

void Graphic::TickTween(float unscaledDelta, float scaledDelta) {
  if (tweenDuration_ <= 0.0f) return;
  tweenTime_ += tweenUnscaled_ ? unscaledDelta : scaledDelta;
  // A long frame lands exactly on the target: 0.3 s into a 0.2 s fade gives 1.
  const float t = std::min(1.0f, tweenTime_ / tweenDuration_);
  tint_ = tweenFrom_ + (tweenTo_ - tweenFrom_) * t;
  if (t >= 1.0f) tweenDuration_ = 0.0f;
}

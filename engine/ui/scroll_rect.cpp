/*
 * Moves a content node inside a view by rewriting its anchored position, driven by drags, wheel
 * notches, normalized positions and a per-frame step. CalculateOffset is the shared edge test: it
 * gives the shift that would bring the content back over the view, and the movers apply it, soften
 * it or leave it to the spring. OnDrag only places the content; LateUpdate turns that motion into
 * velocity, which carries on once dragging_ is cleared.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

using namespace ember;

namespace {

// A critically damped spring towards target (the usual game-engine SmoothDamp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  // From rest at 0 towards 10, with smoothTime 0.1 and dt 0.01: omega is 20, exp about 0.819 and
  // temp -2, so output is 10 - 12 * 0.819, about 0.17, and velocity about 33.
  float output = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = dt > 0 ? (output - target) / dt : 0.0f;
  }
  return output;
}

// How far an elastic content follows the pointer past the edge.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // Grows ever more slowly and stays below viewSize: 100 units past the edge of a 200 unit view
  // give 200 * (1 - 1 / 1.275), about 43.
  return (1.0f - (1.0f / ((std::abs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

Node* ScrollRect::viewNode() const {
  if (Node* v = viewport.Get()) return v;
  return node();
}

Rect ScrollRect::ViewRect() const {
  return RectTransform(viewNode()).rect();
}

Rect ScrollRect::ContentBounds() const {
  Node* c = content.Get();
  if (!c) return {};
  glm::vec3 corners[4];
  RectTransform(c).GetWorldCorners(corners);
  const glm::mat4 toView = viewNode()->WorldToLocalMatrix();
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  // With rotation, an extreme can fall on any corner, so the box is built from all four.
  for (auto& w : corners) {
    glm::vec2 p(toView * glm::vec4(w, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Content smaller than the view counts as view-sized, placed by its pivot.
  Rect view = ViewRect();
  glm::vec2 size = hi - lo, pos = (lo + hi) * 0.5f;
  const glm::vec2 pivot = RectTransform(c).pivot();
  for (int a = 0; a < 2; ++a) {
    const float excess = view.size()[a] - size[a];
    if (excess > 0) {
      // A 60 wide content in a 100 wide view has an excess of 40: pivot 0 moves the centre by +20,
      // which keeps the left edge in place; pivot 1 keeps the right edge.
      pos[a] -= excess * (pivot[a] - 0.5f);
      size[a] = view.size()[a];
    }
  }
  return {pos.x - size.x * 0.5f, pos.y - size.y * 0.5f, size.x, size.y};
}

glm::vec2 ScrollRect::CalculateOffset(const glm::vec2& delta) const {
  glm::vec2 offset(0.0f);
  if (movementType == MovementType::Unrestricted || !content) return offset;
  const Rect b = ContentBounds(), v = ViewRect();
  if (horizontal) {
    // With a view of 0..100 and content of 0..300, a delta of +10 opens a gap on the left and
    // gives -10; a delta of -250 puts the right edge at 50 and gives +50.
    const float minOffset = v.xMin() - (b.xMin() + delta.x);
    const float maxOffset = v.xMax() - (b.xMax() + delta.x);
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    const float minOffset = v.yMin() - (b.yMin() + delta.y);
    const float maxOffset = v.yMax() - (b.yMax() + delta.y);
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

glm::vec2 ScrollRect::ScreenToView(const glm::vec2& p) const {
  Node* c = content.Get();
  // The content's parent is preferred because pointer movement measured in its space can be added
  // directly to the content's anchored position.
  Node* space = c && c->Parent() ? c->Parent() : viewNode();
  return RectTransform(space).ScreenToLocal(p);
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
  Node* c = content.Get();
  if (!c) return;
  RectTransform rt(c);
  const glm::vec2 cur = rt.anchoredPosition();
  if (!horizontal) position.x = cur.x;
  if (!vertical) position.y = cur.y;
  if (position != cur) rt.SetAnchoredPosition(position);
}

namespace {
float Lo(const Rect& r, int a) {
  return a == 0 ? r.xMin() : r.yMin();
}
float Len(const Rect& r, int a) {
  return a == 0 ? r.width : r.height;
}
}  // namespace

float ScrollRect::NormalizedAxis(int a) const {
  const Rect b = ContentBounds(), v = ViewRect();
  // Content that fits leaves no range to divide by, so the result is just one end or the other.
  if (Len(b, a) <= Len(v, a) + 0.001f) return Lo(v, a) > Lo(b, a) ? 1.0f : 0.0f;
  return (Lo(v, a) - Lo(b, a)) / (Len(b, a) - Len(v, a));
}

void ScrollRect::SetNormalizedAxis(int a, float value) {
  Node* c = content.Get();
  if (!c) return;
  const Rect b = ContentBounds(), v = ViewRect();
  // For a view of 0..100 and content 300 long, value 0.25 puts the content's low edge at -50. The
  // value is not clamped, so one outside 0..1 places the content past an edge.
  const float newMin = Lo(v, a) - value * (Len(b, a) - Len(v, a));
  RectTransform rt(c);
  glm::vec2 pos = rt.anchoredPosition();
  const float old = pos[a];
  pos[a] += newMin - Lo(b, a);
  if (std::abs(pos[a] - old) > 0.001f) rt.SetAnchoredPosition(pos);
}

float ScrollRect::horizontalNormalizedPosition() const {
  return NormalizedAxis(0);
}
float ScrollRect::verticalNormalizedPosition() const {
  return NormalizedAxis(1);
}

glm::vec2 ScrollRect::normalizedPosition() const {
  return {NormalizedAxis(0), NormalizedAxis(1)};
}

void ScrollRect::SetNormalizedPosition(const glm::vec2& v) {
  SetNormalizedAxis(0, v.x);
  SetNormalizedAxis(1, v.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  SetNormalizedAxis(0, value);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
  SetNormalizedAxis(1, value);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  // From the press, not from where the drag threshold was crossed: the content stays
  // under the finger.
  pointerStartLocal_ = ScreenToView(e.pressPosition);
  contentStartPosition_ = RectTransform(content.Get()).anchoredPosition();
  dragging_ = true;
  onBeginDrag.Invoke(e);
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !isActiveAndEnabled() || !content) return;
  const glm::vec2 delta = ScreenToView(e.position) - pointerStartLocal_;
  glm::vec2 position = contentStartPosition_ + delta;
  const glm::vec2 current = RectTransform(content.Get()).anchoredPosition();
  // The target is rebuilt from the drag's start on each event, so earlier edge corrections don't
  // add up. CalculateOffset measures from where the content is now, hence the difference.
  const glm::vec2 offset = CalculateOffset(position - current);
  position += offset;
  if (movementType == MovementType::Elastic) {
    const Rect v = ViewRect();
    // Adding offset has put the content exactly at the edge; subtracting the softened distance
    // lets it out again. A pull of 100 past a 200 wide view shows about 43.
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, v.width);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, v.height);
  }
  SetContentAnchoredPosition(position);
  onDrag.Invoke(e);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  // No check for content or the enabled state here, so a drag that has begun can still be ended
  // after either is gone.
  if (!dragging_) return;
  dragging_ = false;
  onEndDrag.Invoke(e);
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  constexpr float kUnitsPerNotch = 20.0f;
  glm::vec2 delta = e.scrollDelta * kUnitsPerNotch * scrollSensitivity;
  // Wheel up shows what is above: the content moves down.
  delta.y = -delta.y;
  // With only horizontal scrolling, the stronger wheel axis drives x, so an ordinary vertical
  // wheel works too.
  if (horizontal && !vertical)
    delta = {std::abs(delta.x) > std::abs(delta.y) ? delta.x : delta.y, 0};
  glm::vec2 position = RectTransform(content.Get()).anchoredPosition() + delta;
  // Elastic content may be pushed past the edge here; LateUpdate springs it back.
  if (movementType == MovementType::Clamped)
    position += CalculateOffset(position - RectTransform(content.Get()).anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  Node* c = content.Get();
  if (!c) return;
  const float dt = Time::unscaledDeltaTime;
  RectTransform rt(c);
  const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
  if (!dragging_ && dt > 0.0f && (offset != glm::vec2(0.0f) || velocity != glm::vec2(0.0f))) {
    glm::vec2 position = rt.anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
        float speed = velocity[a];
        // The spring starts from the current velocity, so a fast release first carries on outwards
        // before it returns.
        position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
        if (std::abs(speed) < 1.0f) speed = 0.0f;
        velocity[a] = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed
        // of 1000 falls to 135 after one second, however many frames that took.
        velocity[a] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity[a]) < 1.0f) velocity[a] = 0.0f;
        position[a] += velocity[a] * dt;
      } else {
        velocity[a] = 0.0f;
      }
    }
    if (!horizontal) velocity.x = 0.0f;
    if (!vertical) velocity.y = 0.0f;
    if (movementType == MovementType::Clamped)
      position += CalculateOffset(position - rt.anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  const glm::vec2 now = rt.anchoredPosition();
  if (dragging_ && inertia && dt > 0.0f) {
    // Must run before prevPosition_ is updated below. The blend smooths out uneven pointer events:
    // a dt of 0.016 takes 16% of the new speed, and the cap stops overshoot when dt exceeds 0.1.
    const glm::vec2 newVelocity = (now - prevPosition_) / dt;
    velocity = velocity + (newVelocity - velocity) * std::min(1.0f, dt * 10.0f);
  }
  const glm::vec2 normalized = normalizedPosition();
  // The normalized value is compared as well because resizing the content or view changes it
  // without moving the content. The first pass only records a baseline and raises no event.
  if (!havePrev_ || now != prevPosition_ || normalized != prevNormalized_) {
    if (havePrev_) onValueChanged.Invoke(normalized);
    prevNormalized_ = normalized;
  }
  prevPosition_ = now;
  havePrev_ = true;
}

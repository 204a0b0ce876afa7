/*
 * Computes rectangles from anchors, pivot and size, and keeps a node's localPosition and
 * anchoredPosition in step. Most setters first resolve the current anchored position, then change
 * the rect data, then sync. SyncRectNode writes localPosition and records both values in a static
 * table keyed by instance id. The next ResolveAnchoredPosition compares the node with that record
 * to learn which of the two was changed in between. Rectangles are not cached: each query reads
 * the node and, where needed, its parents.
 */
#include "engine/ui/rect_transform.h"

#include <unordered_map>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_sync.h"

using namespace ember;

namespace ember {
namespace {

// What the UI last wrote to a node, so it can tell which of localPosition and
// anchoredPosition code has changed since.
struct SyncState {
  // Tells whether the entry still belongs to a live node; PruneRectStates drops entries whose
  // handle is empty.
  Handle<Node> node;
  glm::vec2 anchored{0.0f};
  glm::vec2 local{0.0f};
};

std::unordered_map<uint64_t, SyncState>& States() {
  static std::unordered_map<uint64_t, SyncState> states;
  return states;
}

// Takes the parent's version out of the node's, leaving the node's own part.
// ResolveAnchoredPosition reads 0 as never moved.
uint64_t OwnTransformVersion(const Node* n) {
  uint64_t v = n->TransformVersion();
  return n->Parent() ? v - n->Parent()->TransformVersion() : v;
}

// The root canvas places its own node on the screen.
bool IsDrivenByCanvas(const Node* n) {
  auto* canvas = n->GetComponent<Canvas>();
  return canvas && canvas->isRootCanvas();
}

}  // namespace

// A changed anchoredPosition wins over a changed localPosition. With ref x 100 and a record of
// anchored 10, local 110, code that moves local to 130 yields 130 - 100 = 30. Exact float
// comparison works because the record holds the very values that were written.
glm::vec2 ResolveAnchoredPosition(const Node* n, const glm::vec2& ref) {
  const glm::vec2 local(n->localPosition());
  auto it = States().find(n->InstanceId());
  if (it == States().end() || it->second.node.Get() != n) {
    // Never synced: a node built from data has its rect as the truth; one that code
    // has placed by localPosition keeps that place.
    if (OwnTransformVersion(n) == 0) return n->rect.anchoredPosition;
    // A zero local position beside a non-zero anchored one is taken as not placed by code, so the
    // rect data wins.
    if (local == glm::vec2(0.0f) && n->rect.anchoredPosition != glm::vec2(0.0f))
      return n->rect.anchoredPosition;
    return local - ref;
  }
  const SyncState& st = it->second;
  if (n->rect.anchoredPosition != st.anchored) return n->rect.anchoredPosition;
  if (local != st.local) return local - ref;
  // Nothing was changed by code, though ref may have moved with the parent's size. Keeping the
  // anchored value, not the local one, makes the node follow its anchors.
  return st.anchored;
}

void SyncRectNode(Node* n) {
  if (!n->rect.isRect || IsDrivenByCanvas(n)) return;
  RectTransform rt(n);
  const glm::vec2 ref = rt.AnchorReferencePoint();
  const glm::vec2 anchored = ResolveAnchoredPosition(n, ref);
  n->rect.anchoredPosition = anchored;
  const glm::vec2 local = ref + anchored;
  const glm::vec3 cur = n->localPosition();
  // Writes only on a real difference, and keeps z, which the rect data doesn't cover.
  if (cur.x != local.x || cur.y != local.y) n->SetLocalPosition({local.x, local.y, cur.z});
  SyncState& st = States()[n->InstanceId()];
  st.node = n;
  st.anchored = anchored;
  st.local = local;
}

void ClearRectStates() {
  States().clear();
}

void PruneRectStates() {
  std::erase_if(States(), [](const auto& kv) { return !kv.second.node; });
}

}  // namespace ember

namespace {
glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, const glm::vec2& t) {
  return a + (b - a) * t;
}
}  // namespace

// On a node without rect data the getters answer as a rect of zero size with anchors and pivot at
// the centre.
glm::vec2 RectTransform::anchorMin() const {
  return valid() ? node_->rect.anchorMin : glm::vec2(0.5f);
}
glm::vec2 RectTransform::anchorMax() const {
  return valid() ? node_->rect.anchorMax : glm::vec2(0.5f);
}
glm::vec2 RectTransform::pivot() const {
  return valid() ? node_->rect.pivot : glm::vec2(0.5f);
}
glm::vec2 RectTransform::sizeDelta() const {
  return valid() ? node_->rect.sizeDelta : glm::vec2(0.0f);
}

// A plain node answers with its local position; a root canvas with its stored value, as
// SyncRectNode never touches it.
glm::vec2 RectTransform::anchoredPosition() const {
  if (!valid()) return node_ ? glm::vec2(node_->localPosition()) : glm::vec2(0.0f);
  if (IsDrivenByCanvas(node_)) return node_->rect.anchoredPosition;
  return ResolveAnchoredPosition(node_, AnchorReferencePoint());
}

glm::vec3 RectTransform::anchoredPosition3D() const {
  glm::vec2 a = anchoredPosition();
  return {a.x, a.y, node_ ? node_->localPosition().z : 0.0f};
}

// Anchored x 10, size 100 and pivot 0.5 give offsets -40 and 60.
glm::vec2 RectTransform::offsetMin() const {
  return anchoredPosition() - sizeDelta() * pivot();
}
glm::vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + sizeDelta() * (glm::vec2(1.0f) - pivot());
}

void RectTransform::MakeRect() const {
  if (node_ && !node_->rect.isRect) {
    node_->rect = RectData{};
    // Must be set before AnchorReferencePoint is asked, which returns zero for a node without rect
    // data. Subtracting the reference point keeps the node where it was.
    node_->rect.isRect = true;
    node_->rect.anchoredPosition = glm::vec2(node_->localPosition()) - AnchorReferencePoint();
  }
}

void RectTransform::SetAnchorMin(const glm::vec2& v) {
  SetAnchors(v, anchorMax());
}
void RectTransform::SetAnchorMax(const glm::vec2& v) {
  SetAnchors(anchorMin(), v);
}

// The anchored position is read before the anchors change, because a pending localPosition move is
// measured from the old reference point. The value is then kept, so the node moves with its
// anchors: in a parent 200 wide with a centred pivot, going from 0.5 to 0 takes local x from 10 to
// -90.
void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
  if (!node_) return;
  MakeRect();
  node_->rect.anchoredPosition = anchoredPosition();
  node_->rect.anchorMin = min;
  node_->rect.anchorMax = max;
  SyncSubtree();
}

void RectTransform::SetPivot(const glm::vec2& v) {
  if (!node_) return;
  MakeRect();
  node_->rect.anchoredPosition = anchoredPosition();
  node_->rect.pivot = v;
  SyncSubtree();
}

void RectTransform::SetSizeDelta(const glm::vec2& v) {
  if (!node_) return;
  MakeRect();
  node_->rect.anchoredPosition = anchoredPosition();
  node_->rect.sizeDelta = v;
  SyncSubtree();
}

void RectTransform::SetAnchoredPosition(const glm::vec2& v) {
  if (!node_) return;
  MakeRect();
  node_->rect.anchoredPosition = v;
  // Size and pivot stay the same, so the children's local positions still hold and only this node
  // is synced.
  SyncRectNode(node_);
}

// Moves the lower-left corner and leaves the upper-right in place. Anchored 0, size 100, pivot
// 0.5: setting -30 gives offset 20, size 80 and anchored 10, so the corners are at -30 and 50.
void RectTransform::SetOffsetMin(const glm::vec2& v) {
  if (!node_) return;
  MakeRect();
  glm::vec2 offset = v - offsetMin();
  glm::vec2 anchored = anchoredPosition() + offset * (glm::vec2(1.0f) - pivot());
  node_->rect.sizeDelta -= offset;
  node_->rect.anchoredPosition = anchored;
  SyncSubtree();
}

// The mirror case, with the lower-left fixed: the same rect set to 70 gets size 120 and anchored
// 10, with corners at -50 and 70.
void RectTransform::SetOffsetMax(const glm::vec2& v) {
  if (!node_) return;
  MakeRect();
  glm::vec2 offset = v - offsetMax();
  glm::vec2 anchored = anchoredPosition() + offset * pivot();
  node_->rect.sizeDelta += offset;
  node_->rect.anchoredPosition = anchored;
  SyncSubtree();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  if (!node_) return;
  MakeRect();
  const int a = static_cast<int>(axis);
  glm::vec2 sd = node_->rect.sizeDelta;
  // Undoes the parent's share that rect() adds: 300 wide in a parent of 400 with anchors 0 and 1
  // needs sizeDelta -100.
  sd[a] = size - parentRect().size()[a] * (anchorMax()[a] - anchorMin()[a]);
  SetSizeDelta(sd);
}

// Inset 10, size 40 and pivot 0.5 give anchored 30 from the left or bottom edge and -30 from the
// right or top. The other axis keeps its anchors, size and position.
void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  if (!node_) return;
  MakeRect();
  const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
  const bool end = edge == RectEdge::Top || edge == RectEdge::Right;
  glm::vec2 anchored = anchoredPosition();
  RectData& r = node_->rect;
  r.anchorMin[axis] = r.anchorMax[axis] = end ? 1.0f : 0.0f;
  r.sizeDelta[axis] = size;
  anchored[axis] = end ? -inset - size * (1.0f - r.pivot[axis]) : inset + size * r.pivot[axis];
  r.anchoredPosition = anchored;
  SyncSubtree();
}

Rect RectTransform::parentRect() const {
  if (!node_ || !node_->Parent() || !node_->Parent()->rect.isRect) return {};
  return RectTransform(node_->Parent()).rect();
}

// Climbs to the parent only while anchors are stretched. A root canvas uses its sizeDelta as the
// whole size.
Rect RectTransform::rect() const {
  if (!valid()) return {};
  const RectData& r = node_->rect;
  glm::vec2 size = r.sizeDelta;
  // Only stretched anchors take a share of the parent's size; asking the parent (and its
  // parents, and each for a canvas) for nothing was most of the cost of a menu frame.
  if (r.anchorMax != r.anchorMin && !IsDrivenByCanvas(node_))
    size += parentRect().size() * (r.anchorMax - r.anchorMin);
  return {-r.pivot.x * size.x, -r.pivot.y * size.y, size.x, size.y};
}

// Picks the point between the two anchors at the pivot's fraction. A parent 200 wide with a
// centred pivot and anchors 0 and 1 has them at -100 and 100; pivot 0.25 gives -50.
glm::vec2 RectTransform::AnchorReferencePoint() const {
  if (!valid()) return glm::vec2(0.0f);
  Rect pr = parentRect();
  glm::vec2 pmin(pr.x, pr.y);
  glm::vec2 amin = pmin + pr.size() * node_->rect.anchorMin;
  glm::vec2 amax = pmin + pr.size() * node_->rect.anchorMax;
  return Lerp(amin, amax, node_->rect.pivot);
}

void RectTransform::GetLocalCorners(glm::vec3 out[4]) const {
  Rect r = rect();
  out[0] = {r.xMin(), r.yMin(), 0.0f};
  out[1] = {r.xMin(), r.yMax(), 0.0f};
  out[2] = {r.xMax(), r.yMax(), 0.0f};
  out[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
  GetLocalCorners(out);
  if (!node_) return;
  glm::mat4 m = node_->LocalToWorldMatrix();
  for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(out[i], 1.0f));
}

// All four corners are needed, since rotation can make any of them the extreme: a 100 by 100
// square turned 45 degrees has a box about 141 wide.
Rect RectTransform::WorldRect() const {
  glm::vec3 c[4];
  GetWorldCorners(c);
  glm::vec2 lo(c[0]), hi(c[0]);
  for (int i = 1; i < 4; ++i) {
    lo = glm::min(lo, glm::vec2(c[i]));
    hi = glm::max(hi, glm::vec2(c[i]));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 RectTransform::ScreenToLocal(const glm::vec2& p) const {
  if (!node_) return p;
  // Screen-space canvases lie in the z = 0 plane; cast along z through the node's plane.
  glm::mat4 inv = node_->WorldToLocalMatrix();
  glm::vec3 a = glm::vec3(inv * glm::vec4(p.x, p.y, 0.0f, 1.0f));
  glm::vec3 b = glm::vec3(inv * glm::vec4(p.x, p.y, 1.0f, 1.0f));
  glm::vec3 d = b - a;
  // Slides along the ray to local z = 0. A ray parallel to the plane never meets it, so the first
  // point's x and y are used as they are.
  if (std::abs(d.z) > 1e-6f) a -= d * (a.z / d.z);
  return {a.x, a.y};
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& p) const {
  if (!valid()) return false;
  glm::vec2 l = ScreenToLocal(p);
  Rect r = rect();
  // Edges count as inside, so a point on a shared edge hits both neighbours.
  return l.x >= r.xMin() && l.x <= r.xMax() && l.y >= r.yMin() && l.y <= r.yMax();
}

void RectTransform::SyncSubtree() const {
  if (!node_) return;
  SyncRectNode(node_);
  // Goes through every child: SyncRectNode skips one without rect data, but its descendants are
  // still reached.
  for (auto& child : node_->Children()) RectTransform(child.get()).SyncSubtree();
}

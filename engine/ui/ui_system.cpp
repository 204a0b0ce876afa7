/*
 * Places a scene's UI for the current screen, then turns its graphics into clipped, tinted quads.
 * RenderFrame fixes the order: layout, then colour tweens, then geometry, so what is drawn has
 * this frame's rects and fades. Every pass over the graphics goes through Walk, which hands alpha,
 * raycast blocking and clipping down the tree, so drawing and hit testing see the same order.
 * Canvases nested under an enabled one are reached from their root canvas and are not walked on
 * their own.
 */
#include "engine/core/component.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/frame_tools.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_sync.h"

using namespace ember;

namespace {

// Counts calls of Update, which may run more than once per displayed frame; it only paces the
// pruning of rect states.
long gFrame = 0;

// First match in component order. A disabled or dying component counts as absent, so a later
// enabled one of the same type takes its place.
template <typename T>
T* Enabled(const Node* n) {
  for (auto& c : n->Components())
    if (auto* t = ComponentCast<T>(c.get()); t && t->enabled() && !t->IsDestroyRequested())
      return t;
  return nullptr;
}

// The canvas the walk of the scene from its roots would stop at: the first enabled one
// on an active node with no destroyed node and no other enabled canvas above it.
bool DrawsOnItsOwn(Canvas* c, const Scene& scene) {
  Node* n = c->node();
  if (!n || n->GetScene() != &scene || !n->activeInHierarchy()) return false;
  // With two enabled canvases on one node only the first counts, otherwise the node's tree would
  // be drawn twice.
  if (Enabled<Canvas>(n) != c) return false;
  for (const Node* p = n; p; p = p->Parent()) {
    if (p->IsDestroyRequested()) return false;
    if (p != n && Enabled<Canvas>(p)) return false;
  }
  return true;
}

// Scene order: depth first from the roots, as a walk of the tree meets the nodes.
bool BeforeInScene(const Node* a, const Node* b) {
  constexpr int kMaxDepth = 64;
  const Node* pathA[kMaxDepth];
  const Node* pathB[kMaxDepth];
  int da = 0, db = 0;
  for (const Node* n = a; n && da < kMaxDepth; n = n->Parent()) pathA[da++] = n;
  for (const Node* n = b; n && db < kMaxDepth; n = n->Parent()) pathB[db++] = n;
  // Down from the roots to the first place the two paths part.
  int i = da - 1, j = db - 1;
  while (i >= 0 && j >= 0 && pathA[i] == pathB[j]) --i, --j;
  // Example: for A and its child B the paths are {A, root} and {B, A, root}; the shared part uses
  // up i while j stops at 0, so A comes first. Equal nodes use up both and give false, as a sort's
  // ordering must.
  if (i < 0) return j >= 0;  // a is above b
  if (j < 0) return false;
  return pathA[i]->SiblingIndex() < pathB[j]->SiblingIndex();
}

// Places each rect node from its parent's final rect, then lets its layout group size
// the children before they are visited.
void LayoutTree(Node* n) {
  if (!n->activeInHierarchy() || n->IsDestroyRequested()) return;
  SyncRectNode(n);
  if (auto* fitter = Enabled<ContentSizeFitter>(n)) fitter->SetLayout();
  if (auto* group = Enabled<HorizontalOrVerticalLayoutGroup>(n)) group->SetLayout();
  for (auto& child : n->Children()) LayoutTree(child.get());
}

// Passed by value, so what a node changes reaches its own graphics and its descendants but never
// its siblings. clipRect means something only while clip is true.
struct WalkState {
  float alpha = 1.0f;
  bool blocks = true;
  bool clip = false;
  glm::vec4 clipRect{0.0f};
};

// Rectangles are (x, y, width, height). Disjoint ones give a zero size, never a negative one:
// {0,0,10,10} and {20,0,5,5} give {20,0,0,5}, which Draw then skips.
glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Groups and mask are applied before the node's own graphics, so they affect those too. depth is a
// reference so that numbering runs on through children and following canvases.
void Walk(Node* n, WalkState st, int sortingOrder, int& depth,
          FunctionRef<void(const GraphicVisit&)> fn) {
  if (!n->activeInHierarchy() || n->IsDestroyRequested()) return;
  for (auto& c : n->Components()) {
    auto* g = ComponentCast<CanvasGroup>(c.get());
    if (!g || !g->enabled() || g->IsDestroyRequested()) continue;
    // Under a parent alpha of 0.5, a group of 0.8 gives 0.4, or 0.8 when it ignores its parents.
    if (g->ignoreParentGroups) {
      st.alpha = g->alpha;
      st.blocks = g->blocksRaycasts;
    } else {
      st.alpha *= g->alpha;
      st.blocks = st.blocks && g->blocksRaycasts;
    }
  }
  if (Enabled<RectMask2D>(n)) {
    Rect r = RectTransform(n).WorldRect();
    glm::vec4 rect(r.x, r.y, r.width, r.height);
    st.clipRect = st.clip ? Intersect(st.clipRect, rect) : rect;
    st.clip = true;
  }
  for (auto& c : n->Components()) {
    auto* g = ComponentCast<Graphic>(c.get());
    if (!g || !g->enabled() || g->IsDestroyRequested()) continue;
    GraphicVisit v;
    v.graphic = g;
    v.alpha = st.alpha;
    v.blocksRaycasts = st.blocks;
    v.clip = st.clip;
    v.clipRect = st.clipRect;
    v.depth = depth++;
    v.sortingOrder = sortingOrder;
    fn(v);
  }
  for (auto& child : n->Children()) Walk(child.get(), st, sortingOrder, depth, fn);
}

}  // namespace

void UiSystem::SortedCanvases(Scene& scene, std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : Canvas::All())
    if (DrawsOnItsOwn(c, scene)) out.push_back(c);
  // Equal sorting orders fall back to scene order, so the result does not depend on the order of
  // Canvas::All().
  InsertionSort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return BeforeInScene(a->node(), b->node());
  });
}

void UiSystem::Update(Scene& scene) {
  static std::vector<Canvas*> canvases;
  SortedCanvases(scene, canvases);
  for (Canvas* c : canvases) {
    c->UpdateScreenRect();
    LayoutTree(c->node());
  }
  if (++gFrame % 300 == 0) PruneRectStates();
}

void UiSystem::ForEachGraphic(Scene& scene, FunctionRef<void(const GraphicVisit&)> fn) {
  // Re-entrant (a handler may raycast while a walk runs): one kept list per nesting level.
  static std::vector<std::vector<Canvas*>> lists;
  static size_t nesting = 0;
  if (lists.size() <= nesting) lists.resize(nesting + 1);
  // The list is moved out because a nested call may resize lists, which would invalidate a
  // reference into it. Moving it back afterwards keeps its capacity for the next walk.
  std::vector<Canvas*> local = std::move(lists[nesting]);
  ++nesting;
  SortedCanvases(scene, local);
  int depth = 0;
  for (Canvas* c : local) Walk(c->node(), WalkState{}, c->sortingOrder, depth, fn);
  --nesting;
  lists[nesting] = std::move(local);
}

// Depth and inherited state start afresh at this canvas; groups and masks above its node are not
// applied. A null canvas gives an empty list.
void UiSystem::GraphicsInOrder(Canvas* canvas, std::vector<Graphic*>& out) {
  out.clear();
  if (!canvas) return;
  int depth = 0;
  Walk(canvas->node(), WalkState{}, canvas->sortingOrder, depth,
       [&](const GraphicVisit& v) { out.push_back(v.graphic); });
}

// Climbs to the root of the tree, counting the node's own mask. clip is left unwritten when the
// result is false.
bool UiSystem::ClipRectOf(const Node* node, glm::vec4& clip) {
  bool any = false;
  for (const Node* n = node; n; n = n->Parent()) {
    if (!Enabled<RectMask2D>(n)) continue;
    Rect r = RectTransform(const_cast<Node*>(n)).WorldRect();
    glm::vec4 rect(r.x, r.y, r.width, r.height);
    clip = any ? Intersect(clip, rect) : rect;
    any = true;
  }
  return any;
}

void UiSystem::Draw(Scene& scene, DrawList& out) {
  // Appends: the frame's list may already hold 2D work of other producers; the
  // renderer clears it after drawing.
  static VertexHelper vh;
  ForEachGraphic(scene, [&](const GraphicVisit& v) {
    Graphic* g = v.graphic;
    if (v.alpha <= 0.0f) return;
    // Hides only the mask's own picture; its children are separate visits and are still drawn,
    // clipped.
    if (auto* mask = dynamic_cast<Mask*>(Enabled<RectMask2D>(g->node()));
        mask && !mask->showMaskGraphic)
      return;
    if (v.clip && (v.clipRect.z <= 0.0f || v.clipRect.w <= 0.0f)) return;
    g->BuildMesh(vh);
    if (vh.currentVertCount() < 4) return;
    const glm::mat4 m = g->node()->LocalToWorldMatrix();
    const auto texture = g->mainTexture();
    const glm::vec4 mult = g->tint() * glm::vec4(1.0f, 1.0f, 1.0f, v.alpha);
    out.SetClip(v.clip, v.clipRect);
    const auto& verts = vh.vertices();
    for (size_t q = 0; q + 3 < verts.size(); q += 4) {
      glm::vec2 corners[4], uvs[4];
      for (int i = 0; i < 4; ++i) {
        corners[i] = glm::vec2(m * glm::vec4(verts[q + i].position, 1.0f));
        uvs[i] = verts[q + i].uv0;
      }
      out.AddQuad(texture, corners, uvs, glm::vec4(1.0f));
      // AddQuad takes one colour for the whole quad, so the colours of the four vertices it just
      // appended are overwritten to keep gradients.
      const size_t base = out.vertices.size() - 4;
      for (int i = 0; i < 4; ++i) out.vertices[base + i].color = ToColor(verts[q + i].color) * mult;
    }
  });
  // The list is shared, so the clip must not carry over to whatever is appended next.
  out.SetClip(false);
}

void UiSystem::RenderFrame(Scene& scene) {
  Update(scene);
  const float unscaled = Time::unscaledDeltaTime, scaled = Time::deltaTime;
  // Only graphics met by the walk advance their tweens; one on an inactive node stands still.
  ForEachGraphic(scene, [&](const GraphicVisit& v) { v.graphic->TickTween(unscaled, scaled); });
  Draw(scene, DrawLists::ui);
}

void UiSystem::Reset() {
  ClearRectStates();
  gFrame = 0;
}

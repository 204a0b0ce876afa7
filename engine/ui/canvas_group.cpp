#include "engine/ui/canvas_group.h"

#include "engine/core/component.h"

using namespace ember;

namespace {
// Walks the enabled groups from node upwards, stopping after one that ignores its
// parents; fn returns false to stop early.
template <typename Fn>
void ForEachGroup(const Node* node, Fn fn) {
  for (const Node* n = node; n; n = n->Parent()) {
    bool stop = false;
    for (auto& c : n->Components()) {
      auto* g = ComponentCast<CanvasGroup>(c.get());
      if (!g || g->IsDestroyRequested() || !g->enabled()) continue;
      if (!fn(*g)) return;
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::AlphaOf(const Node* node) {
  float a = 1.0f;
  ForEachGroup(node, [&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::InteractableOf(const Node* node) {
  bool v = true;
  ForEachGroup(node, [&](const CanvasGroup& g) {
    v = g.interactable;
    return v;
  });
  return v;
}

bool CanvasGroup::BlocksRaycastsOf(const Node* node) {
  bool v = true;
  ForEachGroup(node, [&](const CanvasGroup& g) {
    v = g.blocksRaycasts;
    return v;
  });
  return v;
}

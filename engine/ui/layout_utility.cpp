/*
 * Works out how much room a node asks for and which children a group arranges. An enabled
 * LayoutElement's non-negative value wins over an enabled layout group, and the group wins over
 * the node's graphics, which supply only a preferred size. A group's answer comes from
 * ComputeTotals, which calls GetSizes for each child, so one query can walk a whole subtree.
 */
#include "engine/core/component.h"
#include "engine/ui/layout_utility.h"

#include <algorithm>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"

using namespace ember;

namespace {

// A disabled element counts as absent, so its ignoreLayout has no effect either.
const LayoutElement* ElementOf(const Node* n) {
  auto* le = n->GetComponent<LayoutElement>();
  return le && le->enabled() ? le : nullptr;
}

const HorizontalOrVerticalLayoutGroup* GroupOf(const Node* n) {
  auto* g = n->GetComponent<HorizontalOrVerticalLayoutGroup>();
  return g && g->enabled() ? g : nullptr;
}

float Pick(float width, float height, int axis) {
  return axis == 0 ? width : height;
}

}  // namespace

// Graphics have no say here: a node with only a graphic has minimum 0 unless a LayoutElement sets
// one.
float LayoutUtility::GetMinSize(const Node* node, int axis) {
  if (!node) return 0.0f;
  float v = 0.0f;
  if (auto* g = GroupOf(node)) v = g->minSize(axis);
  if (auto* le = ElementOf(node)) {
    const float m = Pick(le->minWidth, le->minHeight, axis);
    if (m >= 0.0f) v = m;
  }
  return v;
}

float LayoutUtility::GetPreferredSize(const Node* node, int axis) {
  if (!node) return 0.0f;
  float v = 0.0f;
  // A group hides the graphics on its own node, so a background image doesn't size it. Without a
  // group the largest enabled graphic counts.
  if (auto* g = GroupOf(node)) {
    v = g->preferredSize(axis);
  } else {
    for (auto& c : node->Components())
      if (auto* gr = ComponentCast<const Graphic>(c.get()); gr && gr->enabled())
        v = std::max(v, axis == 0 ? gr->preferredWidth() : gr->preferredHeight());
  }
  if (auto* le = ElementOf(node)) {
    const float p = Pick(le->preferredWidth, le->preferredHeight, axis);
    // Zero is a real value and replaces the measured size; only a negative one leaves it.
    if (p >= 0.0f) v = p;
  }
  return std::max(v, GetMinSize(node, axis));
}

float LayoutUtility::GetFlexibleSize(const Node* node, int axis) {
  if (!node) return 0.0f;
  float v = 0.0f;
  if (auto* g = GroupOf(node)) v = g->flexibleSize(axis);
  if (auto* le = ElementOf(node)) {
    const float f = Pick(le->flexibleWidth, le->flexibleHeight, axis);
    if (f >= 0.0f) v = f;
  }
  return v;
}

// Must agree with the three getters above, so a change to the precedence belongs in both places.
void LayoutUtility::GetSizes(const Node* node, int axis, float& min, float& preferred,
                             float& flexible) {
  min = preferred = flexible = 0.0f;
  if (!node) return;
  if (auto* g = GroupOf(node)) {
    g->ComputeTotals(axis, min, preferred, flexible);
  } else {
    for (auto& c : node->Components())
      if (auto* gr = ComponentCast<const Graphic>(c.get()); gr && gr->enabled())
        preferred = std::max(preferred, axis == 0 ? gr->preferredWidth() : gr->preferredHeight());
  }
  if (auto* le = ElementOf(node)) {
    const float m = Pick(le->minWidth, le->minHeight, axis);
    if (m >= 0.0f) min = m;
    const float p = Pick(le->preferredWidth, le->preferredHeight, axis);
    if (p >= 0.0f) preferred = p;
    const float f = Pick(le->flexibleWidth, le->flexibleHeight, axis);
    if (f >= 0.0f) flexible = f;
  }
  // Comes after the overrides, as either may have changed: preferred 50 with minimum 80 ends as
  // 80.
  preferred = std::max(preferred, min);
}

void LayoutUtility::LayoutChildren(const Node* node, std::vector<Node*>& out) {
  out.clear();
  for (auto& child : node->Children()) {
    // Skipped children take no slot and no spacing, so they leave no gap.
    if (!child->activeSelf() || !child->rect.isRect || child->IsDestroyRequested()) continue;
    if (auto* le = ElementOf(child.get()); le && le->ignoreLayout) continue;
    out.push_back(child.get());
  }
}

/*
 * Measures a layout group from its children and writes rects back to them. ComputeTotals folds the
 * child sizes into minimum, preferred and flexible totals, and SetChildrenAlongAxis uses those
 * totals to share out the room the node's rect has now. Both ask LayoutUtility for child sizes,
 * which calls ComputeTotals again on a nested group, so measuring recurses down the tree. The
 * child lists come from one static pool without a lock, so all of this has to stay on one thread.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

using namespace ember;

namespace {

struct ChildSizes {
  float min = 0, preferred = 0, flexible = 0;
};

// An uncontrolled child reports its current size as both minimum and preferred, so it neither
// shrinks nor grows. Expand only raises flexible to at least 1: a child with 0 gets 1, one with 3
// keeps 3.
ChildSizes SizesOf(Node* child, int axis, bool control, bool expand) {
  ChildSizes s;
  if (!control) {
    // sizeDelta is the full size only where the two anchors meet on this axis, which
    // SetChildAlongAxis brings about.
    s.min = s.preferred = child->rect.sizeDelta[axis];
  } else {
    LayoutUtility::GetSizes(child, axis, s.min, s.preferred, s.flexible);
  }
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

// Places a child from the group's left (axis 0) or top (axis 1) edge.
void SetChildAlongAxis(Node* child, int axis, float pos, float size) {
  RectTransform(child).SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top,
                                                     pos, size);
}

// The children of the groups being measured, one list per nesting level, kept between
// frames: measuring nests (a group asks its child groups), and the layout runs every frame.
class ChildList {
 public:
  // Pooled lists still hold their last contents; LayoutChildren clears the list before filling it.
  explicit ChildList(const Node* node) : list_(Acquire()) { LayoutUtility::LayoutChildren(node, list_); }
  ~ChildList() { --Depth(); }
  // A copy would lower the depth twice on destruction and hand a list still in use to the next
  // level.
  ChildList(const ChildList&) = delete;
  ChildList& operator=(const ChildList&) = delete;
  std::vector<Node*>& get() { return list_; }

 private:
  static size_t& Depth() {
    static size_t depth = 0;
    return depth;
  }
  // Lists are taken and released like a stack, in step with scope. The pool holds pointers because
  // it may grow while outer levels keep references to their lists; the lists themselves must not
  // move.
  static std::vector<Node*>& Acquire() {
    static std::vector<std::unique_ptr<std::vector<Node*>>> pool;
    if (pool.size() <= Depth()) pool.push_back(std::make_unique<std::vector<Node*>>());
    return *pool[Depth()++];
  }
  std::vector<Node*>& list_;
};

}  // namespace

// Along the group's direction sizes add up; across it the largest child decides. Three children of
// minimum 50, padding 20 and spacing 5 give 20 + 3 * 55 - 5 = 180 along, and 70 across. Without
// children the result is the padding alone.
void HorizontalOrVerticalLayoutGroup::ComputeTotals(int axis, float& totalMin,
                                                    float& totalPreferred,
                                                    float& totalFlexible) const {
  const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const bool alongOther = isVertical() != (axis == 1);
  totalMin = totalPreferred = pad;
  totalFlexible = 0.0f;
  ChildList list(node());
  std::vector<Node*>& children = list.get();
  for (Node* child : children) {
    const ChildSizes s = SizesOf(child, axis, control, expand);
    if (alongOther) {
      totalMin = std::max(s.min + pad, totalMin);
      totalPreferred = std::max(s.preferred + pad, totalPreferred);
      totalFlexible = std::max(s.flexible, totalFlexible);
    } else {
      totalMin += s.min + spacing;
      totalPreferred += s.preferred + spacing;
      totalFlexible += s.flexible;
    }
  }
  // The loop adds a spacing after each child, one more than there are gaps.
  if (!alongOther && !children.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
}

float HorizontalOrVerticalLayoutGroup::minSize(int axis) const {
  float m, p, f;
  ComputeTotals(axis, m, p, f);
  return m;
}

float HorizontalOrVerticalLayoutGroup::preferredSize(int axis) const {
  float m, p, f;
  ComputeTotals(axis, m, p, f);
  return p;
}

float HorizontalOrVerticalLayoutGroup::flexibleSize(int axis) const {
  float m, p, f;
  ComputeTotals(axis, m, p, f);
  return f;
}

// Widths are written before heights are measured, so a graphic whose preferred height reads its
// rect sees the new width.
void HorizontalOrVerticalLayoutGroup::SetLayout() {
  SetChildrenAlongAxis(0);
  SetChildrenAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  const float size = RectTransform(node()).rect().size()[axis];
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  const float startPad = axis == 0 ? padding.left : padding.top;
  const float alignment =
      (axis == 0 ? HorizontalIndex(childAlignment) : VerticalIndex(childAlignment)) * 0.5f;
  const bool alongOther = isVertical() != (axis == 1);
  // Alignment is the share of the spare room put before the content. Size 200, padding 10 + 10,
  // content 100 and alignment 0.5 leave 80 spare, so the start is 10 + 40 = 50.
  auto startOffset = [&](float requiredWithoutPadding) {
    const float surplus = size - (requiredWithoutPadding + pad);
    return startPad + surplus * alignment;
  };

  ChildList list(node());
  std::vector<Node*>& children = list.get();
  // Reverses only this pooled copy; the node's sibling order stays.
  if (reverseArrangement) std::reverse(children.begin(), children.end());

  if (alongOther) {
    const float inner = size - pad;
    for (Node* child : children) {
      const ChildSizes s = SizesOf(child, axis, control, expand);
      // With 180 inside the padding, a child of minimum 50 and preferred 100 gets 100, or the full
      // 180 if it is flexible.
      const float required =
          std::clamp(inner, s.min, s.flexible > 0 ? size : std::max(s.min, s.preferred));
      const float start = startOffset(required);
      if (control) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        // The child keeps its size and is aligned within its slot: 100 wide in a slot of 180 at
        // alignment 0.5 moves in by 40.
        const float current = child->rect.sizeDelta[axis];
        SetChildAlongAxis(child, axis, start + (required - current) * alignment, current);
      }
    }
    return;
  }

  float totalMin, totalPreferred, totalFlexible;
  ComputeTotals(axis, totalMin, totalPreferred, totalFlexible);
  float pos = startPad;
  float flexibleMultiplier = 0.0f;
  const float surplus = size - totalPreferred;
  if (surplus > 0.0f) {
    // Alignment moves the whole row only when no child takes the spare room. Otherwise it is split
    // by flexible weight: 60 spare over weights 1 and 2 gives 20 and 40. startOffset adds the
    // padding itself, hence the subtraction.
    if (totalFlexible == 0.0f)
      pos = startOffset(totalPreferred - pad);
    else
      flexibleMultiplier = surplus / totalFlexible;
  }
  float minMaxLerp = 0.0f;
  // Between the two totals all children shrink by the same fraction: size 150 between 100 and 200
  // gives 0.5, so a child of 40 to 80 gets 60. Below the minimum total they keep their minimum and
  // run past the end. Equal totals would divide by zero.
  if (totalMin != totalPreferred)
    minMaxLerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
  for (Node* child : children) {
    const ChildSizes s = SizesOf(child, axis, control, expand);
    float childSize = s.min + (s.preferred - s.min) * minMaxLerp;
    childSize += s.flexible * flexibleMultiplier;
    if (control) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      const float current = child->rect.sizeDelta[axis];
      SetChildAlongAxis(child, axis, pos + (childSize - current) * alignment, current);
    }
    // Advances by the slot, not by the size an uncontrolled child kept, so later children stay in
    // their own slots.
    pos += childSize + spacing;
  }
}

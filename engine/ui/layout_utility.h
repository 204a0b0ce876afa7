#pragma once

#include <vector>

#include "engine/core/node.h"

namespace ember {

// Sizes of a node as a layout group sees it, per axis (0 horizontal, 1 vertical):
// a LayoutElement's value when set, else the node's layout group or graphic.
// Preferred is at least min; flexible defaults to 0.
class LayoutUtility {
 public:
  static float GetMinSize(const Node* node, int axis);
  static float GetPreferredSize(const Node* node, int axis);
  static float GetFlexibleSize(const Node* node, int axis);
  // The three at once: a layout group's children are measured once, not three times.
  static void GetSizes(const Node* node, int axis, float& min, float& preferred, float& flexible);
  static float GetMinWidth(const Node* n) { return GetMinSize(n, 0); }
  static float GetMinHeight(const Node* n) { return GetMinSize(n, 1); }
  static float GetPreferredWidth(const Node* n) { return GetPreferredSize(n, 0); }
  static float GetPreferredHeight(const Node* n) { return GetPreferredSize(n, 1); }
  static float GetFlexibleWidth(const Node* n) { return GetFlexibleSize(n, 0); }
  static float GetFlexibleHeight(const Node* n) { return GetFlexibleSize(n, 1); }
  // Active rect children not marked ignoreLayout, in sibling order.
  static void LayoutChildren(const Node* node, std::vector<Node*>& out);
};

}  // namespace ember

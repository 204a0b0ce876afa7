#pragma once

#include "engine/core/component.h"
#include "engine/ui/text_settings.h"

namespace ember {

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// Lines up its node's children along one axis (horizontal or vertical): padding,
// spacing, child alignment, and whether it sets the children's sizes (control) and
// hands them the spare room (force expand, as flexible 1). Children are anchored to
// the top left of the group; the UI pass lays out every group each frame, parents
// before children.
class HorizontalOrVerticalLayoutGroup : public Component {
 public:
  RectOffset padding;
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  virtual bool isVertical() const = 0;
  // The group's own sizes along an axis, from its children.
  float minSize(int axis) const;
  float preferredSize(int axis) const;
  float flexibleSize(int axis) const;
  // The three at once.
  void ComputeTotals(int axis, float& min, float& preferred, float& flexible) const;
  // Sizes and places the children in the node's current rect.
  void SetLayout();

 private:
  void SetChildrenAlongAxis(int axis);
};

}  // namespace ember

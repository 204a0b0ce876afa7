#pragma once

#include "engine/ui/layout_group.h"

namespace ember {

// Children side by side, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  EMBER_COMPONENT(HorizontalLayoutGroup)
 public:
  bool isVertical() const override { return false; }
};

}  // namespace ember

#pragma once

#include "engine/ui/layout_group.h"

namespace ember {

// Children stacked, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  EMBER_COMPONENT(VerticalLayoutGroup)
 public:
  bool isVertical() const override { return true; }
};

}  // namespace ember

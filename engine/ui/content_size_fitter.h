#pragma once

#include "engine/core/component.h"

namespace ember {

// Sizes its own node to its layout size (a scroll view's content that grows with its
// list). The UI pass applies it before the node's layout group places the children.
class ContentSizeFitter : public Component {
  EMBER_COMPONENT(ContentSizeFitter)
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayout();
};

}  // namespace ember

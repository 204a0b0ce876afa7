#pragma once

#include "engine/core/component.h"

namespace ember {

// Overrides the sizes a layout group sees for its node. A negative value leaves that
// size to the node's graphic (a text's preferred size) or layout group.
class LayoutElement : public Component {
  EMBER_COMPONENT(LayoutElement)
 public:
  bool ignoreLayout = false;
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;
};

}  // namespace ember

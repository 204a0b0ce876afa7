#pragma once

#include "engine/core/component.h"

namespace ember {

// Clips the graphics below its node to its rect (axis-aligned screen rectangle) and
// keeps pointer hits outside it from reaching them: scroll view viewports.
class RectMask2D : public Component {
  EMBER_COMPONENT(RectMask2D)
};

// The same under the name templates use for a masking image.
class Mask : public RectMask2D {
  EMBER_COMPONENT(Mask)
 public:
  bool showMaskGraphic = true;
};

}  // namespace ember

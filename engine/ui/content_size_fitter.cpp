/*
 * Resizes a node to its minimum or preferred layout size, width first, so the height is queried
 * with the new width in place.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

using namespace ember;

void ContentSizeFitter::SetLayout() {
  RectTransform rt(node());
  if (!rt.valid()) return;
  const FitMode modes[2] = {horizontalFit, verticalFit};
  for (int axis = 0; axis < 2; ++axis) {
    if (modes[axis] == FitMode::Unconstrained) continue;
    const float size = modes[axis] == FitMode::MinSize
                           ? LayoutUtility::GetMinSize(node(), axis)
                           : LayoutUtility::GetPreferredSize(node(), axis);
    // The tolerance keeps a rect that already fits from being written again.
    if (std::abs(rt.rect().size()[axis] - size) > 0.001f)
      rt.SetSizeWithCurrentAnchors(static_cast<RectAxis>(axis), size);
  }
}

/*
 * Draws the part of a texture chosen by uvRect as one quad over the rect.
 */
#include "engine/ui/raw_image.h"

using namespace ember;

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  Rect r = rectTransform().rect();
  vh.AddRect({r.x, r.y, r.width, r.height}, uvRect, ToColor32(color));
}

void RawImage::SetNativeSize() {
  if (!texture) return;
  RectTransform rt = rectTransform();
  // Counts only the shown part: 256 pixels at uvRect.z 0.5 give 128.
  rt.SetSizeWithCurrentAnchors(RectAxis::Horizontal, texture->width() * uvRect.z);
  rt.SetSizeWithCurrentAnchors(RectAxis::Vertical, texture->height() * uvRect.w);
}

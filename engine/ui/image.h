#pragma once

#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace ember {

// A sprite in the rect, tinted by colour; Simple (stretched) or Filled (a fraction of
// it shown, for gauges and timers). No sprite draws plain colour.
class Image : public Graphic {
  EMBER_COMPONENT(Image)
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: Left / Right; Vertical: Bottom / Top; Radial360: Bottom, Right, Top,
  // Left (where the sweep starts).
  enum Origin { ORIGIN_LEFT = 0, ORIGIN_RIGHT = 1, ORIGIN_BOTTOM = 0, ORIGIN_TOP = 1 };

  std::shared_ptr<Sprite> sprite;
  // Shown instead of sprite while set (sprite-swap transitions).
  std::shared_ptr<Sprite> overrideSprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1.0f;  // 0..1
  bool fillClockwise = true;
  bool preserveAspect = false;

  const std::shared_ptr<Sprite>& activeSprite() const {
    return overrideSprite ? overrideSprite : sprite;
  }
  std::shared_ptr<Texture2D> mainTexture() const override;
  void OnPopulateMesh(VertexHelper& vh) override;
  // The sprite's size in pixels.
  float preferredWidth() const override;
  float preferredHeight() const override;
  // Sets the rect to the sprite's size.
  void SetNativeSize();
};

}  // namespace ember

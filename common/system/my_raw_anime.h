#pragma once

#include "common/system/sprite_sheet.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ember {
class RawImage;
}

namespace common {

// Plays a sprite-sheet animation on a UI raw image's UV rectangle, in real time. The
// cell is always a quarter of the width by the full height (sheets of four in a row).
class MyRawAnime : public ember::Component, public SpriteSheet {
  EMBER_COMPONENT(MyRawAnime)
 public:
  void Awake() override;
  void Update() override;

 private:
  ember::Handle<ember::RawImage> raw_;
};

}  // namespace common

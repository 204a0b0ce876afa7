#pragma once

#include "common/system/sprite_sheet.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ember {
class MeshRenderer;
}

namespace common {

// Plays a sprite-sheet animation on a 3D object's material (texture offset and scale),
// in real time.
class MySprite : public ember::Component, public SpriteSheet {
  EMBER_COMPONENT(MySprite)
 public:
  void Awake() override;
  void Update() override;

 private:
  ember::Handle<ember::MeshRenderer> renderer_;
};

}  // namespace common

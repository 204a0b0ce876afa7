/*
 * Writes the current cell's offset and patternScale to the renderer's material; the sheet still
 * advances without a renderer, and a negative cell changes nothing.
 */
#include "common/system/my_sprite.h"

#include "common/system/smoothing.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

using namespace ember;

namespace common {

void MySprite::Awake() {
  renderer_ = GetComponent<MeshRenderer>();
}

void MySprite::Update() {
  if (!IsPlay) return;
  int cell = AdvanceSheet(RealDeltaTime());
  MeshRenderer* r = renderer_.Get();
  if (cell < 0 || !r) return;
  Material* m = r->material();
  m->mainTextureOffset = OffsetOf(cell);
  m->mainTextureScale = patternScale;
}

}  // namespace common

/*
 * Finds the Graphic beside the effect, or null without a node.
 */
#include "engine/ui/base_mesh_effect.h"

#include "engine/ui/graphic.h"

using namespace ember;

Graphic* BaseMeshEffect::graphic() const {
  return node() ? node()->GetComponent<Graphic>() : nullptr;
}

/*
 * Checks on each Update whether the node's particle system is still alive; a node without one
 * stays.
 */
#include "common/system/auto_destruct.h"

#include "engine/core/scene.h"
#include "engine/render/particle_system.h"

using namespace ember;

namespace common {

void AutoDestruct::Update() {
  auto* ps = GetComponent<ParticleSystem>();
  if (ps && !ps->IsAlive()) Destroy(node());
}

}  // namespace common

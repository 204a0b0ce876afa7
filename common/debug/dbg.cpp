/*
 * Destroys only the component on start; its node stays.
 */
#include "common/debug/dbg.h"

#include "engine/core/scene.h"

namespace common {

void Dbg::Start() { ember::Destroy(this); }

}  // namespace common

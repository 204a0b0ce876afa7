/*
 * Recolours a mesh from left to right by handing the x axis to Gradient::Apply.
 */
#include "common/ui/gradient_side.h"

#include "common/ui/gradient.h"
#include "engine/ui/ui_vertex.h"

using namespace ember;

namespace common {

void GradientSide::ModifyMesh(VertexHelper& vh) {
  Gradient::Apply(vh, 0, ToColor32(rightColor), ToColor32(leftColor));
}

}  // namespace common

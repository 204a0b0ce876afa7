#pragma once

#include "engine/core/component.h"
#include "engine/ui/vertex_helper.h"

namespace ember {

class Graphic;

// A mesh modifier: beside a Graphic, it receives the graphic's vertices every time
// its mesh is rebuilt, in component order, and may rewrite or add to them (gradients,
// shadows, outlines). Disabled effects are skipped.
class BaseMeshEffect : public Component {
 public:
  virtual void ModifyMesh(VertexHelper& vh) = 0;
  Graphic* graphic() const;
};

}  // namespace ember

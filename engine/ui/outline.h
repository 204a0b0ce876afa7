#pragma once

#include "engine/ui/shadow.h"

namespace ember {

// Four shadows at (±x, ±y) of effectDistance: an outline around the graphic.
class Outline : public Shadow {
  EMBER_COMPONENT(Outline)
 public:
  Outline() { effectDistance = {1.0f, -1.0f}; }
  void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace ember

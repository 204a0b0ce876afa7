#pragma once

#include <memory>

#include "engine/ui/graphic.h"

namespace ember {

// A texture in the rect with a UV rectangle (x, y, w, h): w, h above 1 repeat a
// texture whose wrap mode is Repeat; offsets scroll it (sprite-sheet animation).
class RawImage : public Graphic {
  EMBER_COMPONENT(RawImage)
 public:
  std::shared_ptr<Texture2D> texture;
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

  std::shared_ptr<Texture2D> mainTexture() const override { return texture; }
  void OnPopulateMesh(VertexHelper& vh) override;
  void SetNativeSize();
};

}  // namespace ember

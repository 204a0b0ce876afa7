#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/platform/screen.h"
#include "engine/render/texture2d.h"

namespace ember {

// A picture for an Image: a texture and the rectangle of it to show, in pixels.
class Sprite {
 public:
  std::shared_ptr<Texture2D> texture;
  Rect rect;         // in texture pixels, origin bottom left
  std::string name;  // the resource path it was made from

  // The whole texture.
  static std::shared_ptr<Sprite> Create(const std::shared_ptr<Texture2D>& texture,
                                        const std::string& name = "");
  static std::shared_ptr<Sprite> Create(const std::shared_ptr<Texture2D>& texture, const Rect& rect,
                                        const std::string& name = "");
  // A texture resource as a sprite ("Texture/Button/Ok"); none (logged once by
  // Resources) when missing. The same path gives the same sprite.
  static std::shared_ptr<Sprite> Load(const std::string& path);
  // UV rectangle (x, y, w, h in 0..1) of rect in the texture.
  glm::vec4 uvRect() const;
  static void ResetCache();
};

}  // namespace ember

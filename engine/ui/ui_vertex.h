#pragma once

#include <glm/glm.hpp>

#include "engine/render/texture2d.h"

namespace ember {

// One vertex of a UI mesh: position in the graphic's local space (pivot at the origin),
// texture coordinate and an 8-bit colour (so effects compute on 8-bit channels).
struct UIVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv0{0.0f};
  Color32 color{255, 255, 255, 255};
};

Color32 ToColor32(const glm::vec4& c);
glm::vec4 ToColor(const Color32& c);

}  // namespace ember

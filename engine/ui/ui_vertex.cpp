/*
 * Converts colours between float and 8-bit channels; floats are clamped to 0..1 and rounded, so
 * 0.5 becomes 128.
 */
#include "engine/ui/ui_vertex.h"

#include <algorithm>
#include <cmath>

namespace ember {

Color32 ToColor32(const glm::vec4& c) {
  auto ch = [](float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

glm::vec4 ToColor(const Color32& c) {
  return glm::vec4(c) / 255.0f;
}

}  // namespace ember

#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/texture2d.h"
#include "engine/ui/text_settings.h"

namespace ember {

// Lays out and rasterises texts with SDL_ttf (HarfBuzz shaping): rich-text runs, line
// breaks (words; any character boundary in CJK text), alignment and line spacing.
// Pictures are white where glyphs are (rich-text colours baked in), so the vertex
// colour tints them.
//
// Rich text tags: <b>, <i>, <color=#rrggbb[aa]> or a colour name, <size=n>, each with
// its closing tag. A tag that is not one of these shows as written.
class TextSystem {
 public:
  // The picture of a text; none for an empty text or without a usable font.
  static std::shared_ptr<Texture2D> Render(const TextSettings& settings);
  // The same picture written into target (resized as needed), so one texture can stay
  // with one text; false (target untouched) for an empty text or without a font.
  static bool RenderInto(const TextSettings& settings, Texture2D& target);
  // Rendered width (longest line, wrapped at wrapWidth when set) and height in pixels,
  // without rasterising.
  static glm::vec2 Measure(const TextSettings& settings);
  // Opens the face of a language ahead of its first text (localization calls it on load).
  // Its glyphs are not loaded ahead: one face serves every size, and SDL_ttf empties its
  // glyph cache at each change of size.
  static void PrepareFace(const std::string& language);
  // One line in a baked colour, for immediate-mode GUI labels.
  static std::shared_ptr<Texture2D> RasterizeLabel(const std::string& text, int size,
                                                   glm::vec4 color);
  // Texts rasterised since the start (benchmarks and cache tests read it).
  static long RenderCount();
  static void Reset();
};

}  // namespace ember

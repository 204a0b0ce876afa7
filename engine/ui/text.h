#pragma once

#include <memory>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_settings.h"

namespace ember {

// A UI text: string, font, size, style, nine-way alignment, line spacing, colour and
// overflow. Its picture is rendered at the canvas's screen scale and cached until a
// setting, the rect width (when wrapping), the scale or the language changes.
class Text : public Graphic {
  EMBER_COMPONENT(Text)
 public:
  std::string text;
  std::string font;  // fontconfig family; "" = the UI face of the current language
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  bool supportRichText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

  // Width of the text on one line per hard line break, and the height of the text
  // wrapped to the rect's width; in canvas units.
  float preferredWidth() const override;
  float preferredHeight() const override;

  std::shared_ptr<Texture2D> mainTexture() const override;
  void OnPopulateMesh(VertexHelper& vh) override;
  bool Raycast(const glm::vec2& screenPoint) const override;

  // Re-renders now if anything changed (the UI pass calls it before building meshes).
  void UpdateTexture();
  // The cached picture, its size in canvas units (after UpdateTexture).
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  glm::vec2 textureSize() const { return textureSize_; }

 protected:
  TextSettings Settings(float scale, bool forMeasure) const;
  // The same into s, whose strings keep their memory: the per-frame checks allocate nothing.
  void FillSettings(float scale, bool forMeasure, TextSettings& s) const;
  float RenderScale() const;

 private:
  std::shared_ptr<Texture2D> texture_;
  glm::vec2 textureSize_{0.0f};
  TextSettings rendered_;
  float renderedScale_ = 0.0f;
  int renderedLanguage_ = -1;
  // Measurements for layout, one-line (0) and wrapped (1), kept until the settings change.
  glm::vec2 MeasureCached(int slot, const TextSettings& s) const;
  mutable TextSettings measuredKey_[2];
  mutable glm::vec2 measured_[2];
  mutable int measuredLanguage_[2] = {-1, -1};
  mutable TextSettings scratch_;
};

// The rich-text element: a Text whose tags are always read.
class RichText : public Text {
  EMBER_COMPONENT(RichText)
 public:
  RichText() { supportRichText = true; }
};

}  // namespace ember

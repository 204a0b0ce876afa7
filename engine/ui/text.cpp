/*
 * Turns a text's fields into a cached picture and a quad that shows it. FillSettings converts
 * canvas units to screen pixels; the layout measurements and UpdateTexture compare its result with
 * the settings they last used and call TextSystem only on a difference. Sizes that come back are
 * divided by the canvas scale. OnPopulateMesh runs UpdateTexture first, so the quad is placed from
 * the current picture size.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/text_system.h"

using namespace ember;

float Text::RenderScale() const {
  Canvas* c = Canvas::RootCanvasOf(node());
  return c ? c->ScaleFactor() : 1.0f;
}

TextSettings Text::Settings(float scale, bool forMeasure) const {
  TextSettings s;
  FillSettings(scale, forMeasure, s);
  return s;
}

void Text::FillSettings(float scale, bool forMeasure, TextSettings& s) const {
  s.text = text;
  s.font = font;
  // Rounded to whole pixels and at least 1: size 14 at scale 1.5 gives 21, and at scale 0.01 it
  // gives 1 instead of 0.
  s.fontSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  s.fontStyle = fontStyle;
  s.alignment = alignment;
  s.lineSpacing = lineSpacing;
  s.richText = supportRichText;
  s.language = Font::Language();
  const Rect r = rectTransform().rect();
  s.wrapWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(1.0f, r.width * scale) : 0.0f;
  // Measuring leaves the height unlimited, so the preferred height includes lines that truncation
  // would drop.
  s.maxHeight = !forMeasure && verticalOverflow == VerticalWrapMode::Truncate
                    ? std::max(0.0f, r.height * scale)
                    : 0.0f;
}

float Text::preferredWidth() const {
  const float scale = RenderScale();
  TextSettings& s = scratch_;
  FillSettings(scale, true, s);
  // With the rect's width left out of the key, resizing the rect keeps the measurement in slot 0
  // valid.
  s.wrapWidth = 0.0f;
  return MeasureCached(0, s).x / scale;
}

float Text::preferredHeight() const {
  const float scale = RenderScale();
  FillSettings(scale, true, scratch_);
  return MeasureCached(1, scratch_).y / scale;
}

glm::vec2 Text::MeasureCached(int slot, const TextSettings& s) const {
  if (measuredLanguage_[slot] == Font::LanguageVersion() && measuredKey_[slot] == s)
    return measured_[slot];
  measuredKey_[slot] = s;
  measuredLanguage_[slot] = Font::LanguageVersion();
  measured_[slot] = TextSystem::Measure(s);
  return measured_[slot];
}

void Text::UpdateTexture() {
  const float scale = RenderScale();
  TextSettings& s = scratch_;
  FillSettings(scale, false, s);
  if (s == rendered_ && scale == renderedScale_ && renderedLanguage_ == Font::LanguageVersion())
    return;
  // One picture per text, rewritten in place: the renderer re-uploads it instead of
  // making a new GPU texture for every change.
  if (!texture_ || !TextSystem::RenderInto(s, *texture_)) texture_ = TextSystem::Render(s);
  // An empty string leaves no texture and a zero size; recording the settings below still stops a
  // retry on every call.
  textureSize_ = texture_ ? glm::vec2(texture_->width(), texture_->height()) / scale : glm::vec2(0);
  rendered_ = s;
  renderedScale_ = scale;
  renderedLanguage_ = Font::LanguageVersion();
}

std::shared_ptr<Texture2D> Text::mainTexture() const {
  return texture_;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  UpdateTexture();
  if (!texture_) return;
  const Rect r = rectTransform().rect();
  const glm::vec2 size = textureSize_;
  const int h = HorizontalIndex(alignment), v = VerticalIndex(alignment);
  float x = h == 0 ? r.x : h == 1 ? r.x + (r.width - size.x) * 0.5f : r.xMax() - size.x;
  float y = v == 0 ? r.yMax() - size.y : v == 1 ? r.y + (r.height - size.y) * 0.5f : r.y;
  // Whole screen pixels keep glyphs sharp.
  const float scale = renderedScale_ > 0 ? renderedScale_ : 1.0f;
  // At scale 2, x = 10.3 becomes round(20.6) / 2 = 10.5, which is pixel 21.
  x = std::round(x * scale) / scale;
  y = std::round(y * scale) / scale;
  vh.AddRect({x, y, size.x, size.y}, {0, 0, 1, 1}, ToColor32(color));
}

bool Text::Raycast(const glm::vec2& screenPoint) const {
  return Graphic::Raycast(screenPoint);
}

/*
 * Turns immediate-mode GUI calls into textured rectangles appended to DrawLists::gui. One shared
 * state holds the styles, the cached text pictures and the row layout cursor; the row calls move
 * that cursor as they go, so their order decides where things land. A label resolves its style,
 * draws its background, then aligns a cached or newly rasterised text picture inside the padding.
 * Everything drawn ends in DrawTextureWithTexCoords, where the y axis is flipped and the global
 * colour applied. BeginPass has to precede the row calls of a pass, or they continue from the
 * previous layout.
 */
#include "engine/render/gui.h"

#include <map>
#include <set>
#include <tuple>

#include "engine/core/debug.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture2d.h"

using namespace ember;

namespace {
struct GuiState {
  std::map<std::string, GUIStyle> styles;
  std::set<std::string> warnedStyles;
  GUI::TextRasterizer rasterizer;
  // Text pictures by (text, size, colour), so a label shown every frame is rasterised once.
  std::map<std::tuple<std::string, int, uint32_t>, std::shared_ptr<Texture2D>> textCache;
  Rect area{0, 0, -1, -1};  // width < 0: the whole screen
  float rowTop = 0.0f;      // next row's top, GUI y
  bool inRow = false;
  Rect row;
  // Left edge of the next cell; RowRect moves it right.
  float rowX = 0.0f;
};

GuiState& State() {
  static GuiState state;
  return state;
}

const size_t kTextCacheLimit = 512;

std::map<std::string, GUIStyle> DefaultStyles() {
  GUIStyle label;
  GUIStyle box;
  box.alignment = TextAnchor::UpperCenter;
  box.background = {0.0f, 0.0f, 0.0f, 0.6f};
  box.padding = 4.0f;
  return {{"label", label}, {"box", box}};
}

// Red goes in the top byte, alpha in the lowest. As part of the cache key this lets colours that
// round to the same bytes share one picture.
uint32_t PackColor(const glm::vec4& c) {
  Color32 b(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
  return (uint32_t(b.r) << 24) | (uint32_t(b.g) << 16) | (uint32_t(b.b) << 8) | b.a;
}

Rect Area() {
  const Rect& a = State().area;
  if (a.width < 0)
    return {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  return a;
}
}  // namespace

Rect GUI::ToScreenRect(const Rect& r) {
  // The rectangle's bottom edge becomes its y: on a 600 pixel high screen, y 10 with height 20
  // gives 600 - 10 - 20 = 570.
  return {r.x, static_cast<float>(Screen::height) - r.y - r.height, r.width, r.height};
}

void GUI::DrawTexture(const Rect& rect, const std::shared_ptr<Texture2D>& texture, glm::vec4 tint) {
  DrawTextureWithTexCoords(rect, texture, {0, 0, 1, 1}, tint);
}

void GUI::DrawTextureWithTexCoords(const Rect& rect, const std::shared_ptr<Texture2D>& texture,
                                   const Rect& texCoords, glm::vec4 tint) {
  if (rect.width == 0 || rect.height == 0) return;
  Rect s = ToScreenRect(rect);
  DrawLists::gui.AddRect(texture, {s.x, s.y, s.width, s.height},
                         {texCoords.x, texCoords.y, texCoords.width, texCoords.height},
                         tint * color);
}

void GUI::Label(const Rect& rect, const std::string& text, const std::string& styleName) {
  const GUIStyle& style = GetStyle(styleName);
  // Comes before the text checks, so an empty label still shows its box, and the text lands on top
  // of it.
  if (style.background.a > 0.0f) DrawTexture(rect, nullptr, style.background);
  auto& st = State();
  if (text.empty() || !st.rasterizer) return;
  glm::vec4 textColor = style.textColor;
  auto key = std::make_tuple(text, style.fontSize, PackColor(textColor));
  auto it = st.textCache.find(key);
  std::shared_ptr<Texture2D> picture;
  if (it != st.textCache.end()) {
    picture = it->second;
  } else {
    picture = st.rasterizer(text, style.fontSize, textColor);
    if (st.textCache.size() >= kTextCacheLimit) st.textCache.clear();
    // An empty result is cached too, so a text that gave no picture is not rasterised again every
    // frame.
    st.textCache[key] = picture;
  }
  if (!picture || picture->width() == 0 || picture->height() == 0) return;
  float w = static_cast<float>(picture->width()), h = static_cast<float>(picture->height());
  float left = rect.x + style.padding, top = rect.y + style.padding;
  float innerW = rect.width - 2 * style.padding, innerH = rect.height - 2 * style.padding;
  int a = static_cast<int>(style.alignment);
  // The enum order encodes column (a % 3) and row (a / 3), each scaling the spare space by 0, 0.5
  // or 1. LowerCenter is 7: column 1, row 2, so half the spare width and all the spare height.
  // Text larger than the inner box makes the spare space negative and spills over.
  float x = left + (innerW - w) * 0.5f * static_cast<float>(a % 3);
  float y = top + (innerH - h) * 0.5f * static_cast<float>(a / 3);
  DrawTexture({x, y, w, h}, picture, glm::vec4(1.0f));
}

void GUI::BeginArea(const Rect& area) {
  State().area = area;
  State().rowTop = area.y;
}

void GUI::EndArea() {
  State().area = {0, 0, -1, -1};
  State().rowTop = 0.0f;
}

void GUI::BeginHorizontal(float height) {
  auto& st = State();
  if (st.inRow) EndHorizontal();
  Rect a = Area();
  st.row = {a.x, st.rowTop, a.width, height};
  st.rowX = a.x;
  st.inRow = true;
}

Rect GUI::RowRect(float width) {
  auto& st = State();
  if (!st.inRow) BeginHorizontal(static_cast<float>(GetStyle("label").fontSize) * 1.5f);
  float right = st.row.x + st.row.width;
  // With 60 of 100 pixels used, a negative width yields 40, and a further one 0. An explicit width
  // is not cut at the row's end.
  float w = width < 0 ? std::max(0.0f, right - st.rowX) : width;
  Rect r{st.rowX, st.row.y, w, st.row.height};
  st.rowX += w;
  return r;
}

void GUI::RowLabel(const std::string& text, const std::string& styleName, float width) {
  Label(RowRect(width), text, styleName);
}

void GUI::EndHorizontal() {
  auto& st = State();
  // Without an open row nothing moves, so a repeated call adds no gap.
  if (!st.inRow) return;
  st.rowTop += st.row.height;
  st.inRow = false;
}

void GUI::SetStyle(const std::string& name, const GUIStyle& style) {
  State().styles[name] = style;
}

bool GUI::HasStyle(const std::string& name) {
  return State().styles.count(name) > 0;
}

// The reference points into the style map: SetStyle on that name changes what it shows, and Reset
// leaves it dangling.
const GUIStyle& GUI::GetStyle(const std::string& name) {
  auto& st = State();
  if (st.styles.empty()) st.styles = DefaultStyles();
  auto it = st.styles.find(name);
  if (it != st.styles.end()) return it->second;
  if (st.warnedStyles.insert(name).second)
    Debug::LogWarning("GUI: no style named '{}'; using 'label'", name);
  return st.styles["label"];
}

void GUI::SetTextRasterizer(TextRasterizer rasterizer) {
  State().rasterizer = std::move(rasterizer);
  // Cached pictures came from the previous rasterizer.
  State().textCache.clear();
}

const GUI::TextRasterizer& GUI::textRasterizer() { return State().rasterizer; }

void GUI::BeginPass() {
  auto& st = State();
  st.area = {0, 0, -1, -1};
  st.rowTop = 0.0f;
  st.inRow = false;
}

void GUI::Reset() {
  auto& st = State();
  // Moved out first because assigning a fresh state drops everything, including the text cache and
  // the record of warned style names.
  TextRasterizer keep = std::move(st.rasterizer);
  st = GuiState();
  st.rasterizer = std::move(keep);
  st.styles = DefaultStyles();
  color = glm::vec4(1.0f);
}

#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/platform/screen.h"

namespace ember {

class Texture2D;

// Nine-way alignment, shared with the UI texts.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// How a label looks. Styles are looked up by name ("label", "box", or any set with
// GUI::SetStyle).
struct GUIStyle {
  int fontSize = 16;
  glm::vec4 textColor{1.0f};
  TextAnchor alignment = TextAnchor::UpperLeft;
  glm::vec4 background{0.0f};  // a plain box behind the label when alpha > 0
  float padding = 0.0f;        // pixels between the rectangle and the text
};

// The immediate-mode GUI, used from Component::OnGUI. Rectangles are in GUI
// coordinates: pixels with the origin at the top left of the screen, y down. Everything
// drawn goes to DrawLists::gui and is shown over the UI canvases in this frame.
class GUI {
 public:
  // Multiplies every colour drawn.
  static inline glm::vec4 color{1.0f};

  static void DrawTexture(const Rect& rect, const std::shared_ptr<Texture2D>& texture,
                          glm::vec4 tint = glm::vec4(1.0f));
  // Draws the part texCoords (x, y, w, h in 0..1, origin bottom left) of a texture.
  static void DrawTextureWithTexCoords(const Rect& rect, const std::shared_ptr<Texture2D>& texture,
                                       const Rect& texCoords, glm::vec4 tint = glm::vec4(1.0f));
  // A label in the named style; an unknown style name falls back to "label" (logged once).
  // Draws nothing until the text layer installs a rasterizer.
  static void Label(const Rect& rect, const std::string& text,
                    const std::string& styleName = "label");

  // Rows: BeginArea sets the region rows stack in (the whole screen by default);
  // BeginHorizontal starts a row of the given height below the previous one, RowLabel
  // places a label of that width (or the rest of the row when width < 0) after the
  // last, EndHorizontal moves below the row.
  static void BeginArea(const Rect& area);
  static void EndArea();
  static void BeginHorizontal(float height);
  static Rect RowRect(float width);
  static void RowLabel(const std::string& text, const std::string& styleName, float width = -1.0f);
  static void EndHorizontal();

  static void SetStyle(const std::string& name, const GUIStyle& style);
  static const GUIStyle& GetStyle(const std::string& name);
  static bool HasStyle(const std::string& name);

  // The text layer's rasterizer: the picture of a text at a pixel size in a colour.
  using TextRasterizer =
      std::function<std::shared_ptr<Texture2D>(const std::string& text, int size, glm::vec4 color)>;
  static void SetTextRasterizer(TextRasterizer rasterizer);
  static const TextRasterizer& textRasterizer();

  // GUI rectangle to screen rectangle (origin bottom left), for the current screen.
  static Rect ToScreenRect(const Rect& guiRect);
  // Start of each GUI pass: resets the row layout.
  static void BeginPass();
  // Restores the default styles and colour; the installed rasterizer stays.
  static void Reset();
};

}  // namespace ember

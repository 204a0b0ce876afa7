#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace ember {

class Texture2D;

// 2D geometry handed to the renderer: the UI canvases build one list per frame, the
// immediate-mode GUI pass another. Positions are screen pixels with the origin at the
// bottom left. Commands are drawn in order with alpha blending.
struct DrawVertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
};

struct DrawCommand {
  std::shared_ptr<Texture2D> texture;  // none = plain colour
  unsigned firstIndex = 0;
  unsigned indexCount = 0;
  bool clip = false;
  glm::vec4 clipRect{0.0f};  // x, y, width, height in screen pixels
  bool additive = false;
};

class DrawList {
 public:
  std::vector<DrawVertex> vertices;
  std::vector<unsigned> indices;
  std::vector<DrawCommand> commands;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  // A quad from four corners (bottom left, bottom right, top right, top left).
  void AddQuad(const std::shared_ptr<Texture2D>& texture, const glm::vec2 corners[4],
               const glm::vec2 uvs[4], const glm::vec4& color);
  // An axis-aligned rectangle with a UV rectangle (x, y, w, h in 0..1).
  void AddRect(const std::shared_ptr<Texture2D>& texture, const glm::vec4& rect,
               const glm::vec4& uvRect, const glm::vec4& color);
  // Starts a new command when texture, clipping or blending change.
  void SetClip(bool clip, const glm::vec4& rect = glm::vec4(0.0f));
  void SetAdditive(bool additive);

 private:
  DrawCommand& CommandFor(const std::shared_ptr<Texture2D>& texture);
  bool clip_ = false;
  glm::vec4 clipRect_{0.0f};
  bool additive_ = false;
};

// The frame's 2D lists. The UI module fills `ui` in its RenderUI hook and the GUI pass
// fills `gui` during OnGUI (GUI::DrawTexture, labels); the render module draws `ui` in
// RenderUI and `gui` in EndGUI, then clears both. The headless null renderer only clears.
struct DrawLists {
  static inline DrawList ui;
  static inline DrawList gui;
};

}  // namespace ember

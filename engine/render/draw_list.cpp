/*
 * Packs quads into one shared vertex and index array and records runs of indices as commands. Clip
 * and blend settings are sticky: they shape the quads added after them. A quad extends the last
 * command while texture and settings match, so a new command starts when a quad needs it and not
 * when a setter runs.
 */
#include "engine/render/draw_list.h"

namespace ember {

// Looks at the last command alone, which keeps painting order: textures A, B, A make three
// commands. The returned reference dies with the next push_back.
DrawCommand& DrawList::CommandFor(const std::shared_ptr<Texture2D>& texture) {
  if (!commands.empty()) {
    DrawCommand& last = commands.back();
    if (last.texture == texture && last.clip == clip_ && last.clipRect == clipRect_ &&
        last.additive == additive_)
      return last;
  }
  DrawCommand cmd;
  cmd.texture = texture;
  cmd.firstIndex = static_cast<unsigned>(indices.size());
  cmd.clip = clip_;
  cmd.clipRect = clipRect_;
  cmd.additive = additive_;
  commands.push_back(cmd);
  return commands.back();
}

void DrawList::AddQuad(const std::shared_ptr<Texture2D>& texture, const glm::vec2 corners[4],
                       const glm::vec2 uvs[4], const glm::vec4& color) {
  DrawCommand& cmd = CommandFor(texture);
  unsigned base = static_cast<unsigned>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color});
  for (unsigned i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
  cmd.indexCount += 6;
}

void DrawList::AddRect(const std::shared_ptr<Texture2D>& texture, const glm::vec4& r,
                       const glm::vec4& uv, const glm::vec4& color) {
  const glm::vec2 corners[4] = {{r.x, r.y}, {r.x + r.z, r.y}, {r.x + r.z, r.y + r.w}, {r.x, r.y + r.w}};
  const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.x + uv.z, uv.y}, {uv.x + uv.z, uv.y + uv.w}, {uv.x, uv.y + uv.w}};
  AddQuad(texture, corners, uvs, color);
}

void DrawList::SetClip(bool clip, const glm::vec4& rect) {
  clip_ = clip;
  clipRect_ = clip ? rect : glm::vec4(0.0f);
}

void DrawList::SetAdditive(bool additive) { additive_ = additive; }

}  // namespace ember

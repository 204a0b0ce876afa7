#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/texture2d.h"

namespace ember {

class Camera;
class DrawList;
class Material;
class Scene;

// The OpenGL 3.3 backend. It draws into its own multisampled framebuffer of the
// screen's size, resolves it at the end of the frame (that resolved image is what
// read-back and screenshots see) and copies it to the window when presenting.
// Needs a current GL context (the window module makes one).
class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  bool Ok() const { return ok_; }
  int Samples() const { return samples_; }
  // Draws straight into the window's back buffer instead of a framebuffer of its own,
  // when there is no multisampling to resolve: a whole-screen copy a frame saved.
  // Read-back then reads the back buffer, which holds the frame until the swap.
  void SetDirect(bool direct);
  bool Direct() const { return direct_; }

  // Every camera of the scene by depth: meshes, then particles and lines.
  void RenderScene(const Scene& scene, int width, int height);
  // Screen-space 2D geometry over what is drawn so far.
  void Draw2D(const DrawList& list);
  // Resolves the multisampled image; after this read-back sees the frame.
  void EndFrame();
  // Copies the frame to the default framebuffer (the window) at drawable size.
  void Present(int drawableWidth, int drawableHeight);
  // w*h pixels of the resolved frame, bottom row first.
  bool ReadPixels(int x, int y, int w, int h, std::vector<Color32>& out);
  void Finish();
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  struct TextureEntry {
    std::weak_ptr<Texture2D> owner;
    unsigned id = 0;
    uint64_t version = 0;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
  };
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
  };

  void EnsureTargets(int width, int height);
  void DestroyTargets();
  unsigned Bind(const std::shared_ptr<Texture2D>& texture);
  void CollectTextures();
  void DrawCamera(const Camera& camera, const Scene& scene);
  void FlushDynamic(const std::vector<Vertex>& vertices, const glm::mat4& mvp,
                    const std::shared_ptr<Texture2D>& texture, const glm::vec4& tint,
                    bool additive);

  bool ok_ = false;
  int width_ = 0, height_ = 0;
  int samples_ = 0;
  unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  unsigned resolveFbo_ = 0, resolveColor_ = 0;
  bool direct_ = false;
  bool HasTarget() const { return direct_ ? width_ > 0 : resolveFbo_ != 0; }
  unsigned DrawFbo() const { return direct_ ? 0 : (samples_ > 1 ? msaaFbo_ : resolveFbo_); }
  struct SpriteProgram {
    unsigned id = 0;
    int mvp = -1, tint = -1, tex = -1;
  };
  unsigned meshProgram_ = 0;
  SpriteProgram sprite_, spriteMulti_;
  unsigned cubeVao_ = 0, cubeVbo_ = 0, quadVao_ = 0, quadVbo_ = 0;
  unsigned dynVao_ = 0, dynVbo_ = 0, instanceVbo_ = 0;
  unsigned uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
  unsigned white_ = 0;
  std::unordered_map<const Texture2D*, TextureEntry> textures_;
  long frames_ = 0;
  // Uniform locations.
  int uMeshLightDir_ = -1, uMeshTex_ = -1;
  std::vector<Vertex> scratch_;
  struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
    float slot;
  };
  std::vector<UiVertex> uiScratch_;
};

}  // namespace ember

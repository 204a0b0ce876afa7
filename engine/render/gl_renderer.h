#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/texture2d.h"

namespace ember {

class Camera;
class DrawList;
class LineRenderer;
class Material;
class MeshRenderer;
class ParticleSystem;
struct Particle;
class Scene;

// One instance of an instanced mesh draw, as the vertex shader reads it.
struct GlMeshInstance {
  glm::mat4 mvp;
  glm::mat3 normal;
  glm::vec4 tint;
  glm::vec4 uvST;
  float lit;
};

// The OpenGL 3.3 backend. It draws into its own multisampled framebuffer of the
// screen's size, resolves it at the end of the frame (that resolved image is what
// read-back and screenshots see) and copies it to the window when presenting.
// Needs a current GL context (the window module makes one).
class GlRenderer {
 public:
  static constexpr int kSlots = 1;  // textures one 2D batch may use (see the sprite shader)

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
  // Frames whose opaque pass was a copy of the last one (see opaqueRuns_).
  long OpaqueCacheHits() const { return cacheHits_; }
  int Height() const { return height_; }

 private:
  struct TextureEntry {
    std::weak_ptr<Texture2D> owner;
    unsigned id = 0;
    uint64_t version = 0;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
    uint64_t serial = 0;  // renderer-wide, new on every upload or sampling change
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
  void DestroyOpaqueCache();
  bool EnsureOpaqueCache();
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
  SpriteProgram sprite_;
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

  // Lists a frame is built in, kept so that drawing allocates nothing once they have grown.
  struct MeshItem {
    const MeshRenderer* renderer;
    const Material* material;
    float distance;
  };
  struct Batch2D {
    size_t firstCommand, endCommand;
    const std::shared_ptr<Texture2D>* textures[kSlots];
    int textureCount;
  };
  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> meshRenderers_;
  std::vector<ParticleSystem*> particleSystems_;
  std::vector<LineRenderer*> lineRenderers_;
  std::vector<MeshItem> opaque_, transparent_;
  std::vector<const Particle*> particleOrder_;
  std::vector<glm::vec3> linePoints_, lineLeft_, lineRight_;
  std::vector<glm::vec4> lineColors_;
  std::vector<Batch2D> batches_;

  // The first camera's opaque pass as the last frame drew it. On a software rasteriser
  // that pass (the background and the wall, most of the screen) is most of a frame, and
  // on the title or a board at rest it does not change: while the runs below are the
  // same as last frame's, the frame starts from a copy of it instead of drawing it.
  // The depth buffer is left as that pass wrote it (nothing after it writes depth), so
  // only the colour is kept.
  struct OpaqueRun {
    size_t first, end;  // into opaqueInstances_
    bool cube, cull;
    uint64_t texture;  // the bound texture's serial
  };
  std::vector<OpaqueRun> opaqueRuns_, lastOpaqueRuns_, transparentRuns_;
  std::vector<GlMeshInstance> opaqueInstances_, lastOpaqueInstances_, transparentInstances_;
  glm::vec4 lastClear_{-1.0f};
  bool cacheAllowed_ = false;  // software rasteriser, drawing straight to the window
  bool cacheValid_ = false;
  unsigned cacheFbo_ = 0, cacheColor_ = 0;
  int cacheWidth_ = 0, cacheHeight_ = 0;        // of the pass kept in lastOpaque*
  int cacheFboWidth_ = 0, cacheFboHeight_ = 0;  // of cacheColor_
  uint64_t serials_ = 0, boundSerial_ = 0;
  long cacheHits_ = 0;
};

}  // namespace ember

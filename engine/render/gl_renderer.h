#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/texture2d.h"

namespace ember {

class Camera;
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

// The OpenGL 3.3 backend. With multisampling (a GPU) it draws into its own multisampled
// framebuffer of the screen's size, resolves it at the end of the frame (that resolved
// image is what read-back and screenshots see) and copies it to the window when
// presenting; without (a software rasteriser) it draws straight into the window's back
// buffer, or off screen into a framebuffer of its own. On a software rasteriser a frame
// at rest reuses what the last one drew (see opaqueRuns_ and lists_).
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
  // Whether the window's back buffer may hold the last frame after a swap (checked on
  // a few pixels before it is relied on); drawing straight to the window, only then is
  // a frame at rest drawn again only where it changed.
  void SetWindowKeepsFrames(bool keeps) { windowKeepsFrames_ = keeps; }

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
  // Frames drawn again only where they changed, and of those, frames where nothing did.
  long PartialFrames() const { return partialFrames_; }
  long UnchangedFrames() const { return skippedFrames_; }
  // Frames of which only a cover over the whole screen and what lay on it were drawn.
  long CoveredFrames() const { return coveredFrames_; }
  // Whether the frame just ended was one such cover (drawn whole or not).
  bool FrameCovered() const { return coveredLast_; }
  int Height() const { return height_; }

 private:
  struct TextureEntry {
    std::weak_ptr<Texture2D> owner;
    unsigned id = 0;
    uint64_t version = 0;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
    uint64_t serial = 0;      // renderer-wide, new on every upload or sampling change
    bool opaque = false;      // every pixel uploaded was fully opaque
    bool padded = false;      // stored with sides that are not powers of two (see Bind)
    glm::vec2 uvScale{1.0f};  // the part of the stored texture that is the picture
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
  void FlushDynamic(const Vertex* vertices, size_t count, const glm::mat4& mvp,
                    const std::shared_ptr<Texture2D>& texture, const glm::vec4& tint,
                    bool additive);
  struct MeshItem;
  struct MeshRun;
  void UseMeshProgram();
  void DrawMeshRuns(const std::vector<MeshItem>& items, const std::vector<MeshRun>& runs,
                    const std::vector<GlMeshInstance>& instances, bool blended);
  // Transparent meshes, particles and lines of the camera last prepared.
  void DrawOverlay3D();
  // A box of window pixels, x0 and y0 in, x1 and y1 out; empty when x1 <= x0 or y1 <= y0.
  struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long Area() const { return Empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
    void Add(const PixelRect& r);
    PixelRect Within(int width, int height) const;  // clipped to a screen of that size
  };
  // Copies a box of colour between two framebuffers (0: the window), same place.
  void CopyColour(unsigned from, unsigned to, const PixelRect& r);
  // From command `from` on (the ones before lie under a cover).
  void DrawList2D(const DrawList& list, const PixelRect* limit, size_t from = 0);
  PixelRect ScreenBox(const glm::mat4& mvp, const glm::vec3* points, size_t count) const;
  // The screen box of one instance of the built-in cube or quad.
  PixelRect MeshBox(const glm::mat4& mvp, bool cube) const;
  PixelRect CommandBox(const DrawList& list, const DrawCommand& cmd) const;
  void ProbeBackBuffer(bool beforeSwap);
  void DrawChanged();
  // The only camera's opaque pass: kept, copied, or drawn (see opaqueRuns_).
  void OpaquePass(const Camera& camera, int vx, int vy, int vw, int vh);
  // Whether one quad of the command hides the whole screen (opaque colour and picture,
  // no clip, not added on).
  bool CoversScreen(const DrawList& list, const DrawCommand& cmd);
  // The last cover among this frame's kept 2D lists (list and command).
  bool FindCover(int& list, size_t& command);
  // The held 3D and the 2D lists kept so far, drawn whole (no cover came).
  void DrawHeld();
  // The camera's viewport (inside the scissor set) cleared to a colour and depth, and the
  // opaque runs of this frame's items drawn.
  void ClearAndDrawOpaque(const glm::vec4& clear, const std::vector<MeshRun>& runs,
                          const std::vector<GlMeshInstance>& instances);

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

  // A run of instances drawn at once (opaque or transparent).
  struct MeshRun {
    size_t first, end;  // into its instances
    bool cube, cull;
    uint64_t texture;  // the bound texture's serial
  };
  // Camera-facing geometry of particle systems and lines, one draw each.
  struct DynamicDraw {
    size_t first, count;  // into dynVertices_
    std::shared_ptr<Texture2D> texture;
    glm::vec4 tint;
    bool additive;
  };
  std::vector<Vertex> dynVertices_;
  std::vector<DynamicDraw> dynDraws_;
  glm::mat4 overlayViewProj_{1.0f};
  int overlayViewport_[4] = {0, 0, 0, 0};

  // The whole frame at rest. When the opaque pass is the kept one, the frame before was
  // drawn whole by this renderer and is still in the target, only what changed since is
  // drawn again: the screen boxes of this frame's and the last one's transparent meshes,
  // particles and lines, and of every 2D command that is not the same as the last
  // frame's. Inside that box the frame is drawn as always (kept pass, overlay, 2D lists,
  // clipped to it); outside it the last frame's pixels are already what it would draw.
  // The 3D overlay and the 2D lists are held until EndFrame, when the box is known.
  static constexpr int kLists = 4;
  DrawList lists_[kLists], lastLists_[kLists];
  // The version of each command's texture when its list came (the lists hold the
  // textures themselves, whose version moves on when their pixels change in place).
  std::vector<uint64_t> versions_[kLists], lastVersions_[kLists];
  int listCount_ = 0, lastListCount_ = -1;
  PixelRect box_, lastBox_;  // the 3D overlay's
  // Opaque meshes that changed while the rest of the pass stayed (a survivor's face, a
  // block nudged): their boxes now and before, drawn again and copied into the kept pass.
  PixelRect opaqueBox_;
  bool deferring_ = false;        // this frame draws at EndFrame
  bool frameComparable_ = false;  // this frame's records describe it whole
  bool lastFrameKept_ = false;    // the target holds the last frame, drawn whole
  // Whether the window's back buffer still holds the last frame after the swap: looked
  // at once (a few pixels read before a swap and after it); 0 not yet, 1 read before the
  // swap, 2 kept, 3 not kept.
  int backBufferProbe_ = 0;
  bool windowKeepsFrames_ = false;
  Color32 probePixels_[16];
  long partialFrames_ = 0, skippedFrames_ = 0;
  // The only camera's opaque pass as the last frame drew it. On a software rasteriser
  // that pass (the background and the wall, most of the screen) is most of a frame, and
  // on the title or a board at rest it does not change: while the runs below are the
  // same as last frame's, the frame starts from a copy of it instead of drawing it.
  // The depth buffer is left as that pass wrote it (nothing after it writes depth), so
  // only the colour is kept.
  std::vector<MeshRun> opaqueRuns_, lastOpaqueRuns_, transparentRuns_;
  std::vector<GlMeshInstance> opaqueInstances_, lastOpaqueInstances_, transparentInstances_;
  glm::vec4 lastClear_{-1.0f};
  bool cacheAllowed_ = false;  // a software rasteriser without multisampling
  bool cacheValid_ = false;
  // The first frames are the ones a player waits for: no copy then (the first copies
  // compile the driver's copy shaders).
  static constexpr long kFirstKeptFrame = 30;
  unsigned cacheFbo_ = 0, cacheColor_ = 0;
  int cacheWidth_ = 0, cacheHeight_ = 0;        // of the pass kept in lastOpaque*
  int cacheFboWidth_ = 0, cacheFboHeight_ = 0;  // of cacheColor_
  uint64_t serials_ = 0, boundSerial_ = 0;
  bool boundOpaque_ = true;
  glm::vec2 boundUvScale_{1.0f};
  int maxTextureSize_ = 8192;
  long cacheHits_ = 0;

  // A frame covered whole by one opaque 2D quad (a fade at its darkest, the white of the
  // start-up) shows that quad and what is drawn after it only. On a software rasteriser
  // the scene under it would cost as much as a visible one, so after a covered frame (and
  // on the first) the 3D is only prepared, and drawn at EndFrame if no cover came after all.
  bool held_ = false;
  bool coveredLast_ = false;
  glm::vec4 heldClear_{0.0f};
  long coveredFrames_ = 0;
};

}  // namespace ember

/*
 * Connects the renderer to the engine: JSON readers fill the render components, and an engine
 * module drives one GL renderer through the frame hooks. RegisterRenderModule hands the readers to
 * the component registry, registers clearing of the GUI and draw lists, and adds the module to the
 * app. The renderer exists only if a window was open at Init and GL started; otherwise the hooks
 * skip drawing. The shared activeGl pointer lends the module's renderer to the Graphics queries
 * and to texture read-back, so it has to be cleared before that renderer is destroyed.
 */
#include <epoxy/gl.h>

#include <nlohmann/json.hpp>

#include "engine/app/app.h"
#include "engine/core/component_registry.h"
#include "engine/core/debug.h"
#include "engine/core/fields.h"
#include "engine/core/statics.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/graphics.h"
#include "engine/render/gui.h"
#include "engine/render/gui_fade.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture2d.h"

namespace ember {

namespace {

using nlohmann::json;

// Borrowed from the RenderModule that owns it; null when headless or when GL failed to start.
GlRenderer* activeGl = nullptr;

// A plain function, because Texture2D::ReadBack is a bare function pointer that cannot carry a
// module; the renderer is found through activeGl instead. False makes Texture2D::ReadPixels fall
// back to black.
bool ReadBackFrame(int x, int y, int w, int h, std::vector<Color32>& out) {
  return activeGl && activeGl->ReadPixels(x, y, w, h, out);
}

// [min, max], or one number for both.
void GetRange(const json& j, const char* key, glm::vec2& out, ReadContext& ctx) {
  // The number 3 becomes (3, 3); anything else, a missing key included, goes to the vector reader.
  // The contains test must come first, since indexing a const json object with an absent key is
  // undefined.
  if (j.contains(key) && j[key].is_number()) {
    out = glm::vec2(j[key].get<float>());
    return;
  }
  fields::Get(j, key, out, ctx);
}

// The registry passes the base type. The unchecked cast holds because RegisterRenderModule pairs
// this reader with Camera, and the same goes for the other readers here.
void ReadCamera(Component& c, const json& j, ReadContext& ctx) {
  auto& cam = static_cast<Camera&>(c);
  fields::Get(j, "orthographic", cam.orthographic, ctx);
  fields::Get(j, "fieldOfView", cam.fieldOfView, ctx);
  fields::Get(j, "orthographicSize", cam.orthographicSize, ctx);
  fields::Get(j, "nearClipPlane", cam.nearClipPlane, ctx);
  fields::Get(j, "farClipPlane", cam.farClipPlane, ctx);
  fields::GetColor(j, "clearColor", cam.clearColor, ctx);
  fields::Get(j, "depth", cam.depth, ctx);
  fields::Get(j, "isMain", cam.isMain, ctx);
  static const std::pair<const char*, CameraClearFlags> kFlags[] = {
      {"color", CameraClearFlags::SolidColor},
      {"depth", CameraClearFlags::Depth},
      {"nothing", CameraClearFlags::Nothing}};
  fields::GetEnum(j, "clearFlags", kFlags, cam.clearFlags, ctx);
  std::vector<float> rect;
  // Only a list of exactly four numbers is taken; any other length is reported and the camera
  // keeps the rect it had.
  if (fields::Get(j, "rect", rect, ctx)) {
    if (rect.size() == 4)
      cam.rect = {rect[0], rect[1], rect[2], rect[3]};
    else
      ctx.Error("rect", "expected [x, y, width, height]");
  }
}

void ReadMeshRenderer(Component& c, const json& j, ReadContext& ctx) {
  auto& r = static_cast<MeshRenderer&>(c);
  static const std::pair<const char*, MeshKind> kMeshes[] = {{"Cube", MeshKind::Cube},
                                                             {"Quad", MeshKind::Quad}};
  fields::GetEnum(j, "mesh", kMeshes, r.mesh, ctx);
  std::shared_ptr<Material> m;
  // Assigned before the overrides below, which are written into the renderer's own material and so
  // need the base material in place first.
  if (fields::GetResource(j, "material", m, ctx)) r.SetSharedMaterial(m);
  fields::Get(j, "castShadows", r.castShadows, ctx);
  fields::Get(j, "receiveShadows", r.receiveShadows, ctx);
  // Overrides give the renderer its own copy of the material.
  std::shared_ptr<Texture2D> t;
  // material() is called only when an override was really read, so a renderer without a texture or
  // colour of its own goes on sharing its material.
  if (fields::GetResource(j, "texture", t, ctx)) r.material()->mainTexture = t;
  glm::vec4 color;
  if (fields::GetColor(j, "color", color, ctx)) r.material()->color = color;
}

void ReadParticleSystem(Component& c, const json& j, ReadContext& ctx) {
  auto& p = static_cast<ParticleSystem&>(c);
  fields::Get(j, "duration", p.duration, ctx);
  fields::Get(j, "looping", p.looping, ctx);
  fields::Get(j, "playOnAwake", p.playOnAwake, ctx);
  fields::Get(j, "startDelay", p.startDelay, ctx);
  GetRange(j, "startLifetime", p.startLifetime, ctx);
  GetRange(j, "startSpeed", p.startSpeed, ctx);
  GetRange(j, "startSize", p.startSize, ctx);
  GetRange(j, "rotationSpeed", p.rotationSpeed, ctx);
  fields::GetColor(j, "startColor", p.startColor, ctx);
  // The presence of the key switches the mode on, not its value: a white "startColor2" equals the
  // default yet still turns random colours on. "endColor" works the same way for colour over
  // lifetime.
  if (fields::GetColor(j, "startColor2", p.startColor2, ctx)) p.randomStartColor = true;
  if (fields::GetColor(j, "endColor", p.endColor, ctx)) p.colorOverLifetime = true;
  fields::Get(j, "sizeOverLifetime", p.sizeOverLifetime, ctx);
  fields::Get(j, "gravityModifier", p.gravityModifier, ctx);
  fields::Get(j, "emissionRate", p.emissionRate, ctx);
  fields::Get(j, "emissionEnabled", p.emissionEnabled, ctx);
  fields::Get(j, "maxParticles", p.maxParticles, ctx);
  fields::Get(j, "shapeRadius", p.shapeRadius, ctx);
  fields::Get(j, "coneAngle", p.coneAngle, ctx);
  fields::Get(j, "boxSize", p.boxSize, ctx);
  fields::Get(j, "direction", p.direction, ctx);
  fields::Get(j, "drag", p.drag, ctx);
  fields::Get(j, "additive", p.additive, ctx);
  static const std::pair<const char*, ParticleShape> kShapes[] = {{"point", ParticleShape::Point},
                                                                  {"sphere", ParticleShape::Sphere},
                                                                  {"cone", ParticleShape::Cone},
                                                                  {"box", ParticleShape::Box}};
  fields::GetEnum(j, "shape", kShapes, p.shape, ctx);
  static const std::pair<const char*, ParticleSpace> kSpaces[] = {{"world", ParticleSpace::World},
                                                                  {"local", ParticleSpace::Local}};
  fields::GetEnum(j, "simulationSpace", kSpaces, p.simulationSpace, ctx);
  std::vector<int> tiles;
  if (fields::Get(j, "sheetTiles", tiles, ctx)) {
    // [4, 2] means 4 columns and 2 rows. A wrong length, zero or a negative number is reported,
    // and sheetTiles keeps its earlier value (1x1 by default).
    if (tiles.size() == 2 && tiles[0] > 0 && tiles[1] > 0)
      p.sheetTiles = {tiles[0], tiles[1]};
    else
      ctx.Error("sheetTiles", "expected [columns, rows] of at least 1");
  }
  if (j.contains("bursts")) {
    const json& bursts = j["bursts"];
    if (!bursts.is_array()) {
      ctx.Error("bursts", "expected a list of {\"time\", \"count\"}");
    } else {
      for (const auto& b : bursts) {
        // A fresh burst for each entry, so values from one entry cannot leak into the next.
        // Entries keep the order of the file; nothing is sorted by time here.
        ParticleBurst burst;
        fields::Get(b, "time", burst.time, ctx);
        fields::Get(b, "count", burst.count, ctx);
        p.bursts.push_back(burst);
      }
    }
  }
  fields::GetResource(j, "material", p.material, ctx);
  fields::GetResource(j, "texture", p.texture, ctx);
}

void ReadLineRenderer(Component& c, const json& j, ReadContext& ctx) {
  auto& l = static_cast<LineRenderer&>(c);
  if (j.contains("positions")) {
    const json& list = j["positions"];
    std::vector<glm::vec3> points;
    // All or nothing: a value that is not an array skips the loop, and the first bad point ends
    // it. The points gathered so far are then dropped and the line keeps the positions it had.
    bool ok = list.is_array();
    for (size_t i = 0; ok && i < list.size(); ++i) {
      glm::vec3 p;
      ok = fields::ToVec3(list[i], p);
      points.push_back(p);
    }
    if (ok)
      l.SetPositions(points);
    else
      ctx.Error("positions", "expected a list of [x, y, z]");
  }
  fields::Get(j, "startWidth", l.startWidth, ctx);
  fields::Get(j, "endWidth", l.endWidth, ctx);
  fields::GetColor(j, "startColor", l.startColor, ctx);
  fields::GetColor(j, "endColor", l.endColor, ctx);
  fields::Get(j, "useWorldSpace", l.useWorldSpace, ctx);
  fields::GetResource(j, "material", l.material, ctx);
}

void ReadGuiFade(Component& c, const json& j, ReadContext& ctx) {
  auto& f = static_cast<GuiFade&>(c);
  fields::GetColor(j, "color", f.color, ctx);
  fields::Get(j, "from", f.from, ctx);
  fields::Get(j, "to", f.to, ctx);
  fields::Get(j, "duration", f.duration, ctx);
  fields::Get(j, "delay", f.delay, ctx);
  fields::Get(j, "pingPong", f.pingPong, ctx);
  fields::GetResource(j, "texture", f.texture, ctx);
}

// Draws through GL when the window module made a context, else draws nothing
// (headless): the 2D lists are still emptied each frame.
class RenderModule : public EngineModule {
 public:
  explicit RenderModule(App& app) : app_(app) {}
  const char* Name() const override { return "Render"; }

  void Init(App&) override {
    // Frees any earlier renderer before a new one is made, so a repeated Init does not hold two at
    // once.
    gl_.reset();
    if (Window::IsOpen()) {
      gl_ = std::make_unique<GlRenderer>();
      // Off screen the hidden window's own buffer is not to be relied on: keep the
      // renderer's framebuffer there.
      gl_->SetDirect(!Window::IsOffscreen());
      // An X11 window's back buffer on a software rasteriser is the client's own image,
      // kept across swaps; elsewhere (Wayland's buffer pools) the last frame may be gone.
      gl_->SetWindowKeepsFrames(Window::VideoDriver() == "x11");
      // A renderer that failed is dropped, so the rest of the module needs only one test, a null
      // gl_, for both failure and headless running.
      if (!gl_->Ok()) {
        Debug::LogError("Render: the GL renderer could not start; nothing will be drawn");
        gl_.reset();
      }
    }
    // Published only after the Ok check, so activeGl cannot name a failed renderer. The read-back
    // hook is installed or removed along with it.
    activeGl = gl_.get();
    Texture2D::SetReadBack(gl_ ? &ReadBackFrame : nullptr);
  }

  void Shutdown() override {
    // Clears the shared pointer only if it still names this module's renderer; had another module
    // published its own since, that one stays in use. It must happen before the reset below, or
    // Graphics calls would reach a freed object.
    if (activeGl == gl_.get()) {
      activeGl = nullptr;
      Texture2D::SetReadBack(nullptr);
    }
    gl_.reset();
  }

  void Render3D() override {
    if (gl_) gl_->RenderScene(app_.scene(), Screen::width, Screen::height);
  }

  void RenderUI() override {
    if (gl_) gl_->Draw2D(DrawLists::ui);
    // Outside the gl_ test on purpose: with no renderer to consume it, the list would otherwise
    // grow with every frame.
    DrawLists::ui.Clear();
  }

  void BeginGUI() override { GUI::BeginPass(); }

  // The GUI list is the last 2D drawing before EndFrame closes the frame. The covered state is
  // passed to the window only after that, once the frame is complete.
  void EndGUI() override {
    if (gl_) {
      gl_->Draw2D(DrawLists::gui);
      gl_->EndFrame();
      Window::SetFrameCovered(gl_->FrameCovered());
    }
    DrawLists::gui.Clear();
  }

  void Present() override {
    // Off screen there is nothing to swap: the picture stays in the renderer's own framebuffer, as
    // chosen by SetDirect in Init.
    if (!gl_ || Window::IsOffscreen()) return;
    // Asked for at each present, so a window resized since the last frame gets its current size in
    // pixels, which may differ from Screen's.
    glm::ivec2 size = Window::DrawableSize();
    gl_->Present(size.x, size.y);
    Window::SwapBuffers();
  }

  // With GL: the finished frame. Headless: a black frame of the screen's size.
  bool SaveScreenshot(const std::string& path) override {
    // Starts as opaque black and is replaced only if the read-back succeeds, so a failed read
    // still saves an image of the right size.
    Texture2D frame(Screen::width, Screen::height, Color32(0, 0, 0, 255));
    if (gl_) {
      std::vector<Color32> pixels;
      if (gl_->ReadPixels(0, 0, Screen::width, Screen::height, pixels)) frame.SetPixels32(pixels);
    }
    if (!frame.SavePNG(path)) {
      Debug::LogError("Screenshot: cannot write {}", path);
      return false;
    }
    Debug::Log("Screenshot: saved {} ({}x{})", path, Screen::width, Screen::height);
    return true;
  }

  GlRenderer* gl() const { return gl_.get(); }

 private:
  // Borrowed: the app receives this module through AddModule, and Render3D asks it for the scene
  // at each call, so a scene change needs no notice here.
  App& app_;
  std::unique_ptr<GlRenderer> gl_;
};

}  // namespace

// True from an Init that got a working renderer until Shutdown.
bool Graphics::IsDrawing() {
  return activeGl != nullptr;
}

// "null" means there is no renderer; "unknown" means there is one but GL returned no name, as
// glGetString may on an error. The call needs the GL context to be current.
std::string Graphics::DeviceName() {
  if (!activeGl) return "null";
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "unknown";
}

int Graphics::Samples() {
  return activeGl ? activeGl->Samples() : 0;
}

long Graphics::OpaqueCacheHits() {
  return activeGl ? activeGl->OpaqueCacheHits() : 0;
}

// Counts unchanged frames as partial too: 3 partial and 5 unchanged frames give 8.
long Graphics::PartialFrames() {
  return activeGl ? activeGl->PartialFrames() + activeGl->UnchangedFrames() : 0;
}

long Graphics::CoveredFrames() {
  return activeGl ? activeGl->CoveredFrames() : 0;
}

// Does nothing when headless, so callers need not ask IsDrawing first.
void Graphics::Finish() {
  if (activeGl) activeGl->Finish();
}

// Each template argument must match the type its reader casts to; a mismatch would compile and
// then write into the wrong object.
void RegisterRenderModule(App& app) {
  ComponentRegistry::Register<Camera>(ReadCamera);
  ComponentRegistry::Register<MeshRenderer>(ReadMeshRenderer);
  ComponentRegistry::Register<ParticleSystem>(ReadParticleSystem);
  ComponentRegistry::Register<LineRenderer>(ReadLineRenderer);
  ComponentRegistry::Register<GuiFade>(ReadGuiFade);
  Statics::Register("GUI", [] { GUI::Reset(); });
  Statics::Register("DrawLists", [] {
    DrawLists::ui.Clear();
    DrawLists::gui.Clear();
  });
  app.AddModule(std::make_unique<RenderModule>(app));
}

}  // namespace ember

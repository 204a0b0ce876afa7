#include <chrono>
// Cost of one drawn frame: a board's worth of textured cubes, a fire's worth of
// particles and a busy UI, off screen at 1280 x 720. glFinish closes every frame, so
// the GPU work is counted in the frame that asked for it.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"

#include "engine/core/component.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "tests/unit/render/render_app.h"

namespace {

using namespace ember;

// 300 UI-sized quads per frame, a third of them plain, through the 2D path the UI
// canvases and the GUI pass share.
class UiLoad : public Component {
  EMBER_COMPONENT(UiLoad)
 public:
  void OnGUI() override {
    for (int i = 0; i < 300; ++i) {
      float x = static_cast<float>((i % 20) * 64), y = static_cast<float>((i / 20) * 48);
      DrawLists::gui.AddRect(i % 3 ? texture : nullptr, {x, y, 60, 44}, {0, 0, 1, 1},
                             {1, 1, 1, 0.8f});
    }
  }
  std::shared_ptr<Texture2D> texture;
};

void BM_RenderFrame(benchmark::State& state) {
  test::DrawingApp app(false, "", 1280, 720);
  if (!Graphics::IsDrawing()) {
    state.SkipWithError("no off-screen GL context");
    return;
  }
  Scene& scene = app.app().scene();
  Node* camNode = scene.CreateNode("Camera");
  camNode->SetPosition({0, 4, -12});
  camNode->AddComponent<Camera>()->fieldOfView = 50;
  auto crate = Resources::Load<Material>("Material/DemoCrate");
  Node* moving = nullptr;
  for (int i = 0; i < 80; ++i) {
    Node* n = moving = scene.CreateNode("Cube");
    n->SetPosition({(i % 10) - 4.5f, (i / 10) + 0.5f, 0});
    n->AddComponent<MeshRenderer>()->SetSharedMaterial(crate);
  }
  auto* fire = scene.CreateNode("Fire")->AddComponent<ParticleSystem>();
  fire->emissionRate = 0;
  fire->maxParticles = 200;
  fire->startLifetime = {1e6f, 1e6f};
  fire->startSpeed = {0.0f, 0.0f};
  fire->startSize = {0.5f, 0.5f};  // the size of the game's flames and sparks
  fire->shapeRadius = 3.0f;
  fire->material = Resources::Load<Material>("Material/DemoSpark");
  fire->Emit(200);
  auto* ui = scene.CreateNode("UI")->AddComponent<UiLoad>();
  ui->texture = Resources::Load<Texture2D>("Texture/Demo/Brick");
  // Uploads and first-use costs stay out of the figure: the renderer's first frame only
  // prepares its 3D (see GlRenderer::held_), so its two opaque-pass lists have both grown
  // by the third.
  app.Step(3);
  Graphics::Finish();
  double stepT = 0, finT = 0;
  bench::AllocScope allocs;
  // One block keeps falling, as on a board in play, so every frame draws its opaque
  // pass whole (a board at rest would copy the pass kept from the frame before).
  const long keptBefore = Graphics::OpaqueCacheHits();
  float drop = 0.0f;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    drop = drop > 2.0f ? 0.0f : drop + 0.01f;
    moving->SetPosition({4.5f, 7.5f - drop, 0});
    app.Step(1);
    auto t1 = std::chrono::steady_clock::now();
    Graphics::Finish();
    auto t2 = std::chrono::steady_clock::now();
    stepT += std::chrono::duration<double, std::milli>(t1 - t0).count();
    finT += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  allocs.Report(state);
  state.counters["submit_ms"] = stepT / state.iterations();
  state.counters["finish_ms"] = finT / state.iterations();
  state.counters["particles"] = fire->particleCount();
  state.counters["opaque_kept"] =
      static_cast<double>(Graphics::OpaqueCacheHits() - keptBefore) / state.iterations();
  state.SetLabel(Graphics::DeviceName() + ", MSAA x" + std::to_string(Graphics::Samples()));
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

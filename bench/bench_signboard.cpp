// Sign scripts: four signs with full 40-slot scripts, looping for ever, stepped frame
// by frame. Reports the time per frame of the four signs and the heap allocations per
// frame, which must be zero while a script runs.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"

#include "common/system/mui.h"
#include "common/system/signboard.h"
#include "engine/core/node_template.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/texture2d.h"
#include "engine/ui/canvas.h"
#include "tests/support/test_app.h"

namespace {

using namespace ember;
using common::MUI;
using common::Signboard;
using common::SMOOTH_MODE;

// Every slot used: a fade-in, a texture, sounds left out (no audio sources here), moves,
// zooms, turns and tints inside an endless loop with a period.
void FullScript(Signboard& s, int variant) {
  s.SetTexture("Bench");
  s.Init(glm::vec3(0.2f + 0.2f * variant, 0.5f, 0.0f));
  s.SetScaleFitX(0.3f);
  s.AddFadeIn(0.0f, 0.5f);
  s.AddStack(0.0f);
  s.AddLabel(0.5f, "Loop");
  float t = 0.5f;
  for (int k = 0; k < 8; ++k, t += 0.25f) {
    s.AddMove(t, 0.25f, {0.3f + 0.05f * k, 0.4f + 0.02f * k, 0.0f});
    s.AddZoom(t, 0.25f, 1.0f + 0.02f * k, SMOOTH_MODE::LERP);
    s.AddRotate(t, 0.25f, {0, 0, 10.0f * k});
    s.AddColor(t, 0.25f, {1.0f, 1.0f - 0.1f * k, 1.0f, 1.0f});
  }
  s.AddPeriod(t);
  s.AddLoop(t, "Loop");
  while (s.GetEmptyIndex() >= 0) s.AddLabel(100.0f, "Spare");
}

void BM_SignboardScan(benchmark::State& state) {
  test::TestApp app;
  app.scene().CreateNode("CanvasGUI")->AddComponent<Canvas>();
  Node* cam = app.scene().CreateNode("Main Camera");
  cam->AddComponent<Camera>()->isMain = true;
  MUI::planeMode = MUI::XY;
  Resources::Add<Texture2D>("Texture/Signboard/Bench", std::make_shared<Texture2D>(256, 64));
  bench::AllocScope setup;
  Signboard* signs[4];
  for (int i = 0; i < 4; ++i) {
    signs[i] = Instantiate("PreFab/Signboard/Signboard")->GetComponent<Signboard>();
    FullScript(*signs[i], i);
  }
  // Building scripts does allocate: proof that the counter counts.
  state.counters["setup_allocs"] = static_cast<double>(setup.Count());
  Time::deltaTime = Time::unscaledDeltaTime = 1.0f / 60.0f;
  Time::timeScale = 1.0f;
  // Warm up past the first loop so every code path has run once.
  for (int f = 0; f < 600; ++f)
    for (Signboard* s : signs) s->Update();
  bench::AllocScope frames;
  for (auto _ : state)
    for (Signboard* s : signs) s->Update();
  frames.Report(state);
  state.SetLabel(signs[0]->IsPeriod ? "looping" : "not looping");
}
BENCHMARK(BM_SignboardScan)->Iterations(10000);

}  // namespace

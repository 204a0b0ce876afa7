// The UI pass: layout and geometry of a screen of 40 elements, 10 of them texts.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"

#include <chrono>

#include "engine/render/draw_list.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_system.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/support/test_app.h"

namespace {

using namespace ember;

Node* Box(Scene& scene, Node* parent, glm::vec2 size, glm::vec2 pos) {
  Node* n = scene.CreateNode("E", parent);
  n->rect.isRect = true;
  n->rect.sizeDelta = size;
  n->rect.anchoredPosition = pos;
  return n;
}

// 40 elements: a panel with a layout group of 10 rows (each an image with a text and
// an outline), 10 buttons, and 9 more images; returns the texts.
std::vector<Text*> BuildScreen(Scene& scene) {
  Node* root = scene.CreateNode("Canvas");
  root->rect.isRect = true;
  root->AddComponent<Canvas>()->referenceResolution = {1280, 720};
  Node* panel = Box(scene, root, {500, 650}, {-300, 0});
  panel->AddComponent<Image>();
  panel->AddComponent<CanvasGroup>()->alpha = 0.9f;
  auto* group = panel->AddComponent<VerticalLayoutGroup>();
  group->spacing = 4;
  std::vector<Text*> texts;
  for (int i = 0; i < 10; ++i) {
    Node* row = Box(scene, panel, {100, 60}, {0, 0});
    row->AddComponent<Image>()->color = {0.2f, 0.2f, 0.3f, 1};
    Node* label = Box(scene, row, {400, 50}, {0, 0});
    auto* t = label->AddComponent<Text>();
    t->fontSize = 28;
    t->raycastTarget = false;
    label->AddComponent<Outline>();
    texts.push_back(t);
  }
  for (int i = 0; i < 10; ++i) {
    Node* b = Box(scene, root, {160, 50}, {200 + (i % 2) * 180.0f, -250 + (i / 2) * 70.0f});
    b->AddComponent<Image>();
    b->AddComponent<Button>();
  }
  for (int i = 0; i < 9; ++i)
    Box(scene, root, {40, 40}, {-600 + i * 50.0f, 320})->AddComponent<Image>();
  return texts;
}

void RunUiFrames(benchmark::State& state, bool changeTexts) {
  test::TestApp::Config config;
  config.registerGame = false;
  test::TestApp app(config);
  std::vector<Text*> texts = BuildScreen(app.scene());
  long frame = 0;
  for (Text* t : texts) t->text = "Score 0";
  auto runFrame = [&] {
    ++frame;
    if (changeTexts)
      for (size_t i = 0; i < texts.size(); ++i)
        texts[i]->text = "Score " + std::to_string(frame * 10 + static_cast<long>(i));
    UiSystem::RenderFrame(app.scene());
    benchmark::DoNotOptimize(DrawLists::ui.vertices.data());
    DrawLists::ui.Clear();
  };
  // The first frame lays the screen out; the first change grows each text's picture
  // once (to twice its size). What follows is the steady state being measured.
  UiSystem::RenderFrame(app.scene());
  runFrame();
  const long framesBefore = frame;
  const long rendersBefore = TextSystem::RenderCount();
  bench::AllocScope allocs;
  for (auto _ : state) runFrame();
  allocs.Report(state);
  state.counters["texts_rendered_per_frame"] =
      static_cast<double>(TextSystem::RenderCount() - rendersBefore) /
      std::max<long>(1, frame - framesBefore);
}

// Ten texts change every frame: layout, meshes and rasterising.
void BM_UiFrame(benchmark::State& state) {
  RunUiFrames(state, true);
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

// The same screen at rest: everything but the rasteriser.
void BM_UiFrameStaticTexts(benchmark::State& state) {
  RunUiFrames(state, false);
}
BENCHMARK(BM_UiFrameStaticTexts)->Unit(benchmark::kMicrosecond);

// One text rasterised, for the share of BM_UiFrame the rasteriser takes.
void BM_TextRasterise(benchmark::State& state) {
  test::TestApp::Config config;
  config.registerGame = false;
  test::TestApp app(config);
  TextSettings s;
  s.fontSize = 28;
  long i = 0;
  for (auto _ : state) {
    s.text = "Score " + std::to_string(++i);
    benchmark::DoNotOptimize(TextSystem::Render(s));
  }
}
BENCHMARK(BM_TextRasterise)->Unit(benchmark::kMicrosecond);

}  // namespace

// A dialog of ten lines of buttons, two a line, with the swing and swell idle effects, in
// a whole headless frame (events, updates, layout and meshes): while it fades in (arg 0)
// and once it is open (arg 1). Reports heap allocations per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "common/system/mui.h"
#include "common/ui/my_canvas.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/draw_list.h"
#include "tests/support/test_app.h"

namespace {

using namespace ember;
using common::MUI;
using common::MyCanvas;

void BM_MenuCanvasFrame(benchmark::State& state) {
  const bool open = state.range(0) == 1;
  test::TestApp::Config config;
  config.width = 800;
  config.height = 480;
  test::TestApp app(config);
  std::vector<std::string> btn;
  for (int line = 0; line < MyCanvas::MAX_LINES; ++line) {
    btn.push_back("{Help");
    btn.push_back("Close|");
  }
  MUI::DialogSetup("Bench", "Ten lines of buttons", "MyDialog", btn);
  MyCanvas* c = MUI::scrDialog.Get();
  c->effect = MyCanvas::SWING_SWELL;
  c->fadeEffect = MyCanvas::FADE_EFFECT::ZOOM;
  // Fading in: a fade that outlasts the run. Open: a short one, then idle effects only.
  c->termFadeIn = open ? 0.2f : 1.0e6f;
  app.Step(open ? 30 : 3);
  bench::AllocScope allocs;
  for (auto _ : state) {
    app.Step(1);
    benchmark::DoNotOptimize(c->DefaultScale());
  }
  allocs.Report(state);
  state.SetLabel(c->mode == MyCanvas::MODE::INPUT ? "open" : "fading in");
}
BENCHMARK(BM_MenuCanvasFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

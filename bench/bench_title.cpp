// The whole game on its title screen, as a player first sees it: every module, the menus,
// the live board behind them, drawn off screen at 1280 x 720 (glFinish every frame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/alloc_counter.h"
#include "common/common_module.h"
#include "engine/app/app.h"
#include "engine/render/graphics.h"
#include "game/game_module.h"
#include "tests/support/source_paths.h"

namespace {

void BM_TitleFrame(benchmark::State& state) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / "emberfall_bench_title";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  ember::AppOptions o;
  o.headless = true;
  o.extra["render"] = "offscreen";
  o.scene = "Main";
  o.width = 1280;
  o.height = 720;
  o.assetsDir = std::string(EMBERFALL_SOURCE_DIR) + "/assets";
  o.dataDir = data.string();
  {
    ember::App app(o);
    common::RegisterCommonModule(app);
    game::RegisterGameModule(app);
    app.Start();
    if (!ember::Graphics::IsDrawing()) {
      state.SkipWithError("no off-screen GL context");
      return;
    }
    // The warm-up, the title's fade and the first settling of its board.
    for (int i = 0; i < 240; ++i) app.Frame();
    ember::Graphics::Finish();
    bench::AllocScope allocs;
    for (auto _ : state) {
      app.Frame();
      ember::Graphics::Finish();
    }
    allocs.Report(state);
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

// Frame loop and scene costs that every later benchmark sits on.
#include <benchmark/benchmark.h>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "tests/support/test_app.h"

namespace {

class Spinner : public ember::Component {
  EMBER_COMPONENT(Spinner)
 public:
  // The angle grows by 1 with each update, so every frame writes a rotation that differs from the
  // last one.
  void Update() override { node()->SetLocalEulerAngles({0, 0, angle += 1.0f}); }
  float angle = 0;
};

void BM_EmptyFrame(benchmark::State& state) {
  ember::test::TestApp app;
  for (auto _ : state) app.Step(1);
}
BENCHMARK(BM_EmptyFrame);

// Nodes are built before the timed loop, so the figure covers just one step plus one tag search
// per iteration.
void BM_FrameWithComponents(benchmark::State& state) {
  ember::test::TestApp app;
  for (int i = 0; i < state.range(0); ++i)
    app.scene().CreateNode("n" + std::to_string(i))->AddComponent<Spinner>();
  std::vector<ember::Node*> found;
  for (auto _ : state) {
    app.Step(1);
    app.scene().FindGameObjectsWithTag("Untagged", found);
    benchmark::DoNotOptimize(found.data());
  }
}
// Runs with 100 and then 500 nodes, so comparing the two shows how the cost grows with node count.
BENCHMARK(BM_FrameWithComponents)->Arg(100)->Arg(500);

}  // namespace

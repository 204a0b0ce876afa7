// Physics costs of the game's board: 80 one-unit blocks in ten columns on a floor.
// Goals: a frame of the falling board under 0.4 ms, of the resting board under 0.05 ms,
// and a dropped board asleep within 2.5 s of simulated time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/test_app.h"
#include "tests/unit/physics/physics_board.h"

namespace {

using ember::Physics;
using ember::test::CellCentre;
using ember::test::DropBoard;
using ember::test::MakeFloor;
using ember::test::TestApp;

constexpr int kFramesPerSecond = 60;

// Steps until every body sleeps; the simulated seconds it took (or the limit). With a
// column, also keeps the fastest upward speed any of its blocks reached (the bounce).
float Settle(TestApp& app, float limit = 10.0f, const std::vector<ember::Node*>* column = nullptr,
             float* bounce = nullptr) {
  for (int frame = 1; frame <= static_cast<int>(limit * kFramesPerSecond); ++frame) {
    app.Step(1);
    if (column)
      for (ember::Node* block : *column)
        *bounce = std::max(*bounce, block->GetComponent<ember::Rigidbody>()->velocity().y);
    if (Physics::AllBodiesSleeping()) return static_cast<float>(frame) / kFramesPerSecond;
  }
  return limit;
}

void DestroyBoard(std::vector<std::vector<ember::Node*>>& board) {
  for (auto& column : board)
    for (ember::Node* block : column) ember::DestroyImmediate(block);
  board.clear();
}

// The physics phase of one frame while the dropped board falls and lands (its first
// second, over and over), at time scale 1 and at the game's fastest speed, 3 (three
// steps a frame).
void BM_PhysicsBoardAwake(benchmark::State& state) {
  TestApp app;
  MakeFloor();
  auto board = DropBoard();
  const float frameTime = static_cast<float>(state.range(0)) / kFramesPerSecond;
  int frame = 0;
  for (auto _ : state) {
    if (frame * state.range(0) >= kFramesPerSecond) {
      state.PauseTiming();
      DestroyBoard(board);
      board = DropBoard();
      frame = 0;
      state.ResumeTiming();
    }
    Physics::Simulate(frameTime);
    ++frame;
  }
}
BENCHMARK(BM_PhysicsBoardAwake)
    ->Arg(1)
    ->Arg(3)
    ->ArgNames({"timeScale"})
    ->Unit(benchmark::kMicrosecond);

// The physics phase of one frame of a board at rest.
void BM_PhysicsBoardAsleep(benchmark::State& state) {
  TestApp app;
  MakeFloor();
  auto board = DropBoard();
  Settle(app);
  for (auto _ : state) Physics::Simulate(1.0f / kFramesPerSecond);
  state.counters["asleep"] = Physics::AllBodiesSleeping() ? 1 : 0;
}
BENCHMARK(BM_PhysicsBoardAsleep)->Unit(benchmark::kMicrosecond);

// A whole headless frame (every engine module) with the board at rest, for comparison.
void BM_FrameBoardAsleep(benchmark::State& state) {
  TestApp app;
  MakeFloor();
  auto board = DropBoard();
  Settle(app);
  app.Step(2);
  bench::AllocScope allocs;
  for (auto _ : state) app.Step(1);
  allocs.Report(state);
}
BENCHMARK(BM_FrameBoardAsleep)->Unit(benchmark::kMicrosecond);

// Drops a board from the heights new blocks appear at and steps until all sleep.
// settle_s is simulated time; the benchmark's own time is the real cost of it.
void BM_BoardSettle(benchmark::State& state) {
  TestApp app;
  MakeFloor();
  float total = 0.0f, worst = 0.0f;
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto board = DropBoard();
    state.ResumeTiming();
    float seconds = Settle(app);
    state.PauseTiming();
    total += seconds;
    worst = std::max(worst, seconds);
    ++runs;
    DestroyBoard(board);
    app.Step(1);
    state.ResumeTiming();
  }
  state.counters["settle_s"] = total / static_cast<float>(std::max(runs, 1));
  state.counters["worst_settle_s"] = worst;
}
BENCHMARK(BM_BoardSettle)->Unit(benchmark::kMillisecond);

// A settled board with one bottom block removed: how long its column takes to land again.
void BM_ColumnResettle(benchmark::State& state) {
  TestApp app;
  MakeFloor();
  auto board = DropBoard();
  Settle(app);
  float total = 0.0f, bounces = 0.0f;
  int runs = 0;
  size_t x = 0;
  for (auto _ : state) {
    if (board[x].empty()) break;
    ember::DestroyImmediate(board[x].front());
    board[x].erase(board[x].begin());
    float bounce = 0.0f;
    total += Settle(app, 10.0f, &board[x], &bounce);
    bounces += bounce;
    ++runs;
    x = (x + 1) % board.size();
  }
  state.counters["resettle_s"] = total / static_cast<float>(std::max(runs, 1));
  // How fast the landed blocks spring back up, on average over the runs.
  state.counters["bounce_m_s"] = bounces / static_cast<float>(std::max(runs, 1));
}
BENCHMARK(BM_ColumnResettle)->Unit(benchmark::kMillisecond)->Iterations(40);

// One query of the kind the rules make: up a column from inside the floor, or sideways
// from a block's centre to its neighbour.
void BM_Raycast(benchmark::State& state) {
  TestApp app;
  MakeFloor();
  auto board = DropBoard();
  Settle(app);
  ember::RaycastHit hit;
  int i = 0, found = 0;
  for (auto _ : state) {
    int x = i % 10, y = (i / 10) % 8;
    bool hitSomething =
        state.range(0) == 0
            ? Physics::Raycast({CellCentre(x, 0).x, -0.1f, 0.0f}, {0, 1, 0}, 10.0f, hit)
            : Physics::Raycast(CellCentre(x, y), {1, 0, 0}, 1.0f, hit);
    found += hitSomething ? 1 : 0;
    benchmark::DoNotOptimize(hit);
    ++i;
  }
  state.counters["hit_ratio"] = static_cast<double>(found) / std::max(i, 1);
}
BENCHMARK(BM_Raycast)->Arg(0)->Arg(1)->ArgNames({"sideways"});

}  // namespace

// The board's costs: a frame with every block falling, the time a fresh board takes to
// settle, the safety test of a full board and the rest test, with allocation counts.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "tests/integration/game_test_scene.h"

namespace {

using game::Game;
using game::test::GameTestScene;

// A fresh random board lifted above the view, so that all 80 blocks fall.
void DropRandomBoard(GameTestScene& s) {
  s.Board(Game::GetInitialStage(), false, 6.0f);
}

void BM_FrameUpdateFullBoard(benchmark::State& state) {
  GameTestScene s;
  s.Open();
  DropRandomBoard(s);
  s.app_->Step(2);  // first frames start the components
  int frames = 0;
  long dropAllocs = 0;  // the new boards' own, left out of the frames' count
  bench::AllocScope allocs;
  for (auto _ : state) {
    s.app_->Step(1);
    if (++frames == 40) {  // still falling after 40 frames from 6 units up; start again
      state.PauseTiming();
      bench::AllocScope drop;
      DropRandomBoard(s);
      dropAllocs += drop.Count();
      frames = 0;
      state.ResumeTiming();
    }
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocs.Count() - dropAllocs) / static_cast<double>(state.iterations());
  s.Close();
}
BENCHMARK(BM_FrameUpdateFullBoard)->Unit(benchmark::kMicrosecond);

// A fresh random board, as built (arg 0) or dropped from 6 units up (arg 6), to its
// first evaluation at rest.
void BM_GameBoardSettle(benchmark::State& state) {
  GameTestScene s;
  s.Open();
  double simulated = 0.0, afterLanding = 0.0;
  int boards = 0;
  std::vector<ember::Node*> falls;
  for (auto _ : state) {
    s.Board(Game::GetInitialStage(), false, static_cast<float>(state.range(0)));
    // Frames until the evaluation at rest, and the last frame in which a block still
    // moved faster than a settling jitter (its landing).
    int frame = 0, landed = 0;
    while (frame < 60 * 30 && !(Game::mode == Game::MODE_INPUT && !Game::IsBoardMoving())) {
      s.app_->Step(1);
      ++frame;
      s.app_->scene().FindGameObjectsWithTag(Game::TAG_FALLS, falls);
      for (ember::Node* n : falls)
        if (auto* rb = n->GetComponent<ember::Rigidbody>();
            rb && glm::length(rb->velocity()) > 0.05f)
          landed = frame;
    }
    simulated += frame * ember::Time::fixedDeltaTime;
    afterLanding += (frame - landed) * ember::Time::fixedDeltaTime;
    ++boards;
  }
  state.counters["simulated_s"] = simulated / boards;
  state.counters["eval_after_landing_s"] = afterLanding / boards;
  s.Close();
}
BENCHMARK(BM_GameBoardSettle)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(0)->Arg(6);

void BM_IsCheckmate(benchmark::State& state) {
  Game::ResetStatics();
  ember::Random::InitState(3);
  Game::nowStage = 1;
  Game::stage = Game::GetInitialStage();
  Game::CountSafeCells(Game::firePower);  // scratch space grows once
  bench::AllocScope allocs;
  for (auto _ : state) benchmark::DoNotOptimize(Game::CountSafeCells(Game::firePower));
  allocs.Report(state, "allocs_per_iter");
}
BENCHMARK(BM_IsCheckmate)->Unit(benchmark::kMicrosecond);

void BM_RestTest(benchmark::State& state) {
  GameTestScene s;
  s.Open();
  s.Board(Game::GetInitialStage(), true);
  Game::IsBoardMoving();
  bench::AllocScope allocs;
  for (auto _ : state) benchmark::DoNotOptimize(Game::IsBoardMoving());
  allocs.Report(state, "allocs_per_iter");
  s.Close();
}
BENCHMARK(BM_RestTest)->Unit(benchmark::kMicrosecond);

}  // namespace

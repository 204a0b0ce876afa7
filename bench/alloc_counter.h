#pragma once

// One count of heap allocations for every benchmark: malloc is wrapped (operator new goes
// through it), so allocations of the libraries below us count too. Off under the
// sanitizers, which own malloc themselves.
#include <benchmark/benchmark.h>

namespace bench {

long AllocationCount();
bool AllocationsCounted();

// Counts from construction; Report writes "allocs_per_frame" (per benchmark iteration
// unless told how many frames ran) and whether the count is real.
class AllocScope {
 public:
  AllocScope() : start_(AllocationCount()) {}
  long Count() const { return AllocationCount() - start_; }
  void Report(benchmark::State& state, const char* name = "allocs_per_frame",
              long frames = -1) const;

 private:
  long start_;
};

}  // namespace bench

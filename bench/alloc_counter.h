#pragma once

// One count of heap allocations for every benchmark: malloc is wrapped (operator new goes
// through it), so allocations of the libraries below us count too. Off under the
// sanitizers, which own malloc themselves.
#include <benchmark/benchmark.h>

namespace bench {

long AllocationCount();  // malloc and calloc, from everything in the process
long CxxAllocationCount();  // operator new alone (counted in AllocationCount too)
bool AllocationsCounted();

// Counts from construction; Report writes "allocs_per_frame" (per benchmark iteration
// unless told how many frames ran), "cxx_" + that name (operator new alone: what
// C++ code asked for, leaving out the GL driver's and FreeType's own) and whether the
// count is real.
class AllocScope {
 public:
  AllocScope() : start_(AllocationCount()), cxxStart_(CxxAllocationCount()) {}
  long Count() const { return AllocationCount() - start_ - excluded_; }
  long CxxCount() const { return CxxAllocationCount() - cxxStart_ - cxxExcluded_; }
  // Leaves out what an inner scope counted (work between the frames being measured).
  void Exclude(const AllocScope& inner) {
    excluded_ += inner.Count();
    cxxExcluded_ += inner.CxxCount();
  }
  void Report(benchmark::State& state, const char* name = "allocs_per_frame",
              long frames = -1) const;

 private:
  long start_;
  long cxxStart_;
  long excluded_ = 0;
  long cxxExcluded_ = 0;
};

}  // namespace bench

/*
 * Interposes malloc for the whole program and counts its calls in one shared counter, which an
 * AllocScope reads at construction and again when it reports.
 */
#include "bench/alloc_counter.h"

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define EMBERFALL_COUNT_MALLOC 0
#else
#define EMBERFALL_COUNT_MALLOC 1
#endif

namespace {
// Constant-initialised, so mallocs made by static constructors are counted too.
std::atomic<long> mallocCalls{0};
}  // namespace

#if EMBERFALL_COUNT_MALLOC
extern "C" void* __libc_malloc(size_t size);
extern "C" void* malloc(size_t size) {
  mallocCalls.fetch_add(1, std::memory_order_relaxed);
  // Calling malloc here would recurse without end.
  return __libc_malloc(size);
}
#endif

namespace bench {

long AllocationCount() {
  return mallocCalls.load(std::memory_order_relaxed);
}

bool AllocationsCounted() {
  return EMBERFALL_COUNT_MALLOC != 0;
}

void AllocScope::Report(benchmark::State& state, const char* name, long frames) const {
  // By default, 120 mallocs over 60 iterations report 2.0.
  long n = frames > 0 ? frames : static_cast<long>(state.iterations());
  state.counters[name] = n > 0 ? static_cast<double>(Count()) / static_cast<double>(n) : 0.0;
  state.counters["malloc_counted"] = AllocationsCounted() ? 1 : 0;
}

}  // namespace bench

#include "bench/alloc_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define EMBERFALL_COUNT_MALLOC 0
#else
#define EMBERFALL_COUNT_MALLOC 1
#endif

namespace {
std::atomic<long> mallocCalls{0};
std::atomic<long> newCalls{0};
}  // namespace

#if EMBERFALL_COUNT_MALLOC
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t n, size_t size);
extern "C" void* malloc(size_t size) {
  mallocCalls.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
extern "C" void* calloc(size_t n, size_t size) {
  mallocCalls.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}

// C++ allocations on their own: the project's code and the standard library's containers
// allocate through operator new, the C libraries below (the GL driver, FreeType) through
// malloc. The default deletes free what these return.
void* operator new(size_t size) {
  newCalls.fetch_add(1, std::memory_order_relaxed);
  if (void* p = malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  newCalls.fetch_add(1, std::memory_order_relaxed);
  return malloc(size ? size : 1);
}
void* operator new(size_t size, std::align_val_t align) {
  newCalls.fetch_add(1, std::memory_order_relaxed);
  const size_t a = static_cast<size_t>(align);
  if (void* p = aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
#endif

namespace bench {

long AllocationCount() {
  return mallocCalls.load(std::memory_order_relaxed);
}

long CxxAllocationCount() {
  return newCalls.load(std::memory_order_relaxed);
}

bool AllocationsCounted() {
  return EMBERFALL_COUNT_MALLOC != 0;
}

void AllocScope::Report(benchmark::State& state, const char* name, long frames) const {
  const long all = Count(), cxx = CxxCount();
  long n = frames > 0 ? frames : static_cast<long>(state.iterations());
  state.counters[name] = n > 0 ? static_cast<double>(all) / static_cast<double>(n) : 0.0;
  state.counters[std::string("cxx_") + name] =
      n > 0 ? static_cast<double>(cxx) / static_cast<double>(n) : 0.0;
  state.counters["malloc_counted"] = AllocationsCounted() ? 1 : 0;
}

}  // namespace bench

#pragma once
// Shared by the fuzz targets that run engine code: one headless App per process, a
// table of targets for the replay driver, and a way to fail loudly.
#include <cstddef>
#include <cstdint>
#include <string>

namespace ember::fuzz {

using Entry = int (*)(const uint8_t*, size_t);

// The replay driver's table (every target linked into one program).
bool Register(const char* name, Entry entry);
Entry Find(const std::string& name);

// A headless App with every component type registered and the project's assets, made
// once per process; the log stays off stderr.
void EnsureApp();
// The App's own temporary data folder.
const std::string& DataDir();

inline std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// A broken invariant: print what and abort, so the fuzzer keeps the input.
[[noreturn]] void Fail(const std::string& what);

}  // namespace ember::fuzz

#ifdef EMBERFALL_LIBFUZZER
#define EMBERFALL_FUZZ_TARGET(name, fn)                                          \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
    return fn(data, size);                                                  \
  }
#else
#define EMBERFALL_FUZZ_TARGET(name, fn) \
  [[maybe_unused]] static const bool fuzz_registered_##name = ::ember::fuzz::Register(#name, fn);
#endif

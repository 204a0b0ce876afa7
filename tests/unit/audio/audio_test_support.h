/*
 * Gives the audio tests a writer for small silent WAV files and a scoped capture of the engine
 * log. The destructor clears the log sink outright instead of restoring an earlier one, so
 * captures must not nest.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/debug.h"

namespace ember::test {

// Writes a silent 16-bit mono WAV of the given length.
inline void WriteWav(const std::string& file, int frames, int rate = 8000) {
  auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<char*>(&v), 2); };
  std::ofstream o(file, std::ios::binary);
  uint32_t bytes = static_cast<uint32_t>(frames) * 2;
  o.write("RIFF", 4);
  // The RIFF size leaves out the first 8 bytes of the 44-byte header: 3000 frames give 36 + 6000 =
  // 6036.
  u32(o, 36 + bytes);
  o.write("WAVEfmt ", 8);
  u32(o, 16);
  u16(o, 1);  // PCM
  u16(o, 1);  // mono
  u32(o, static_cast<uint32_t>(rate));
  u32(o, static_cast<uint32_t>(rate) * 2);
  u16(o, 2);
  u16(o, 16);
  o.write("data", 4);
  u32(o, bytes);
  std::vector<char> zeros(bytes, 0);
  o.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

// Collects the log while alive.
class LogCapture {
 public:
  LogCapture() {
    Debug::SetStderrEnabled(false);
    // The sink holds a pointer to this object, so it has to be removed before the object dies.
    Debug::SetCaptureSink([this](LogLevel level, std::string_view m) {
      lines.emplace_back(m);
      if (level == LogLevel::Error) errors.emplace_back(m);
    });
  }
  ~LogCapture() {
    Debug::SetCaptureSink(nullptr);
    Debug::SetStderrEnabled(true);
  }
  bool Has(const std::string& text) const {
    for (const auto& l : lines)
      if (l == text) return true;
    return false;
  }
  std::vector<std::string> lines;
  std::vector<std::string> errors;
};

}  // namespace ember::test

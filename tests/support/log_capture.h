#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/debug.h"

namespace ember::test {

// Collects warnings and errors (kept off stderr) while it lives.
class LogCapture {
 public:
  LogCapture() {
    Debug::SetStderrEnabled(false);
    Debug::SetCaptureSink([this](LogLevel level, std::string_view message) {
      if (level == LogLevel::Error) errors.emplace_back(message);
      if (level == LogLevel::Warning) warnings.emplace_back(message);
    });
  }
  ~LogCapture() {
    Debug::SetCaptureSink(nullptr);
    Debug::SetStderrEnabled(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // True when some error contains text.
  bool HasError(std::string_view text) const {
    for (const auto& e : errors)
      if (e.find(text) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> errors, warnings;
};

}  // namespace ember::test

#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace ember {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 3 };

// The log. One line per message, to stderr and optionally to a file.
class Debug {
 public:
  static void Log(std::string_view message) { Write(LogLevel::Info, message); }
  static void LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void LogError(std::string_view message) { Write(LogLevel::Error, message); }

  template <typename... Args>
  static void Log(fmt::format_string<Args...> f, Args&&... args) {
    if (Enabled(LogLevel::Info)) Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void LogWarning(fmt::format_string<Args...> f, Args&&... args) {
    if (Enabled(LogLevel::Warning))
      Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void LogError(fmt::format_string<Args...> f, Args&&... args) {
    if (Enabled(LogLevel::Error))
      Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }

  static void Write(LogLevel level, std::string_view message);
  static bool Enabled(LogLevel level);

  // Messages below this level are dropped (stderr and file). Capture sees everything.
  static void SetLevel(LogLevel level);
  static LogLevel Level();
  // Also append every line to this file ("" closes it).
  static void SetFile(const std::string& path);
  // The program's own log of this run: an existing file at path is kept as path + ".old"
  // (replacing the one before), and every line goes to a fresh file ("" closes it).
  static void SetRunLog(const std::string& path);
  // Tests: receive every message, whatever the level filter says.
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static void SetCaptureSink(Sink sink);
  // Keep stderr quiet (tests that provoke errors on purpose).
  static void SetStderrEnabled(bool enabled);

  static void Reset();
};

}  // namespace ember

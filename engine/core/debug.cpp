/*
 * Fans each log message out to a capture sink, stderr and up to two files, all held in one shared
 * state. Write does this under a mutex that the calls replacing a file or the sink also take, so
 * no file is closed while a line is going into it. The level filters stderr and the files.
 */
#include "engine/core/debug.h"

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace ember {

namespace {
struct LogState {
  LogLevel level = LogLevel::Info;
  FILE* file = nullptr;
  FILE* runLog = nullptr;
  Debug::Sink sink;
  bool toStderr = true;
  std::mutex mutex;
};
LogState& State() {
  static LogState s;
  return s;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "[warn] ";
    case LogLevel::Error: return "[error] ";
    default: return "";
  }
}
}  // namespace

bool Debug::Enabled(LogLevel level) {
  auto& s = State();
  // With a sink set, the formatting overloads build even messages below the level, since the sink
  // still receives them.
  return level >= s.level || s.sink != nullptr;
}

void Debug::Write(LogLevel level, std::string_view message) {
  auto& s = State();
  // Held while the sink runs and not recursive, so a sink must not log.
  std::lock_guard lock(s.mutex);
  if (s.sink) s.sink(level, message);
  if (level < s.level) return;
  if (s.toStderr) fmt::print(stderr, "{}{}\n", Prefix(level), message);
  for (FILE* f : {s.file, s.runLog}) {
    if (!f) continue;
    fmt::print(f, "{}{}\n", Prefix(level), message);
    // Flushed after each line, so a crash does not lose the last messages.
    std::fflush(f);
  }
}

void Debug::SetLevel(LogLevel level) { State().level = level; }
LogLevel Debug::Level() { return State().level; }

void Debug::SetFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Debug::SetRunLog(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.runLog) std::fclose(s.runLog);
  s.runLog = nullptr;
  if (path.empty()) return;
  std::error_code ec;
  // If the rename fails, the error is ignored and opening with "w" empties the existing file.
  if (std::filesystem::is_regular_file(path, ec)) std::filesystem::rename(path, path + ".old", ec);
  s.runLog = std::fopen(path.c_str(), "w");
  if (!s.runLog && s.toStderr) fmt::print(stderr, "[warn] cannot write the log {}\n", path);
}

void Debug::SetCaptureSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.sink = std::move(sink);
}

void Debug::SetStderrEnabled(bool enabled) { State().toStderr = enabled; }

void Debug::Reset() {
  SetFile("");
  SetRunLog("");
  SetCaptureSink(nullptr);
  State().level = LogLevel::Info;
  State().toStderr = true;
}

}  // namespace ember

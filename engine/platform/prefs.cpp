/*
 * Keeps the settings in one process-wide map, filled from the JSON file by the first call that
 * needs it and written back only by Save. Because the accessors go through EnsureLoaded, SetFile
 * and Reset just clear the state and let the next access read again. Saving can be turned off for
 * two independent reasons: one found while loading, the other given through SetReadOnly.
 */
#include "engine/platform/prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/debug.h"
#include "engine/core/json_text.h"
#include "engine/core/resources.h"

namespace fs = std::filesystem;

namespace ember {

namespace {
using Value = std::variant<int, std::string>;

struct PrefsState {
  std::string file;
  bool loaded = false;
  // A key has one value of one kind: SetString on an int key replaces the int, and GetInt then
  // returns its default.
  std::map<std::string, Value> values;
  // Why nothing may be written ("" = saving is allowed): the file as last read, and the
  // data folder (owned by another instance; kept across Reset).
  std::string readOnly, folderDenied;
  // Limits the warning to one per reason, however often the game saves.
  bool readOnlyLogged = false;
};

PrefsState& State() {
  static PrefsState s;
  return s;
}

// A file that cannot be parsed is kept next to the original, never deleted. When it
// cannot be moved, it stays where it is and nothing is saved over it.
void MoveAside(const std::string& file, const std::string& why) {
  // The time in the name keeps a later broken file from replacing an earlier one.
  auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
  std::string aside = file + ".broken-" + std::to_string(stamp);
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    Debug::LogError("Prefs: {} is unreadable ({}) and could not be moved aside: {}", file, why,
                    ec.message());
    State().readOnly = file + " could not be moved aside";
  } else
    Debug::LogError("Prefs: {} is unreadable ({}); kept as {}, starting with defaults", file, why,
                    aside);
}

void EnsureLoaded() {
  auto& s = State();
  if (s.loaded) return;
  // Set before reading, so the early returns below count as loaded too and a missing or broken
  // file is not tried again on every access.
  s.loaded = true;
  s.values.clear();
  if (s.file.empty()) return;
  struct stat st {};
  // Only an absent file is an ordinary first run. Other stat errors go on to ReadFile, whose
  // failure turns saving off.
  if (::stat(s.file.c_str(), &st) != 0 && errno == ENOENT) return;
  std::string text, why;
  if (!ReadFile(s.file, text, file_limit::PREFS, &why)) {
    // It may hold the player's records: leave it alone rather than save defaults over it.
    Debug::LogError("Prefs: cannot read {}: {}; starting with defaults and saving nothing",
                    s.file, why);
    s.readOnly = s.file + " cannot be read";
    return;
  }
  nlohmann::json j = ParseJsonBounded(text);
  // Valid JSON such as an array or a bare number is refused as well, since it has no keys. Once
  // the file is moved aside, Save may create a new one.
  if (j.is_discarded() || !j.is_object()) {
    MoveAside(s.file, "not a JSON object");
    return;
  }
  for (auto& [key, v] : j.items()) {
    if (v.is_number_integer())
      s.values[key] = v.get<int>();
    else if (v.is_string())
      s.values[key] = v.get<std::string>();
    else
      Debug::LogWarning("Prefs: ignoring key '{}' of unexpected kind", key);
  }
}

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    // write may take only part: if 60 of 100 bytes go out, the next turn starts at 60 and asks for
    // 40.
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

void Prefs::SetInt(const std::string& key, int value) {
  // Loading comes first because a later load clears the map and would lose this value.
  EnsureLoaded();
  State().values[key] = value;
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
  EnsureLoaded();
  auto it = State().values.find(key);
  if (it == State().values.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
  return std::get<int>(it->second);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  EnsureLoaded();
  State().values[key] = value;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  EnsureLoaded();
  auto it = State().values.find(key);
  if (it == State().values.end() || !std::holds_alternative<std::string>(it->second))
    return defaultValue;
  return std::get<std::string>(it->second);
}

bool Prefs::HasKey(const std::string& key) {
  EnsureLoaded();
  // Counts either kind, so it can be true where GetInt still returns its default.
  return State().values.count(key) != 0;
}

void Prefs::DeleteKey(const std::string& key) {
  EnsureLoaded();
  State().values.erase(key);
}

void Prefs::DeleteAll() {
  // Without this, the next access would load the file and bring the deleted keys back.
  EnsureLoaded();
  State().values.clear();
}

bool Prefs::Save() {
  EnsureLoaded();
  auto& s = State();
  if (s.file.empty()) return true;  // no data folder: settings live in memory only
  if (!s.readOnly.empty() || !s.folderDenied.empty()) {
    if (!s.readOnlyLogged)
      Debug::LogWarning("Prefs: not saving this run ({})",
                        s.folderDenied.empty() ? s.readOnly : s.folderDenied);
    s.readOnlyLogged = true;
    return false;
  }
  // Stated as an object so that an empty map is written as {}; a default json value would be null,
  // which EnsureLoaded refuses.
  nlohmann::json j = nlohmann::json::object();
  for (auto& [key, v] : s.values) {
    if (std::holds_alternative<int>(v))
      j[key] = std::get<int>(v);
    else
      j[key] = std::get<std::string>(v);
  }
  // Invalid UTF-8 in a string is replaced rather than failing the whole save.
  std::string data = j.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
  fs::path target(s.file);
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  // A temporary file of its own per save: two savers never write into the same one.
  std::string tmp = s.file + ".tmp-XXXXXX";
  // mkstemp fills in the X's in place, so tmp then names the real file. It sits beside the target
  // because rename cannot cross file systems.
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) {
    Debug::LogError("Prefs: cannot write beside {}: {}", s.file, std::strerror(errno));
    return false;
  }
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  // The data must reach the disk before the rename, or a power loss could leave the new name on
  // incomplete contents.
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  // close stands on the left so that it runs even when writing failed.
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(tmp.c_str(), s.file.c_str()) != 0) {
    Debug::LogError("Prefs: saving {} failed: {}", s.file, std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // Sync the folder so the rename itself survives a power loss.
  std::string dir = target.parent_path().empty() ? "." : target.parent_path().string();
  // The new file is already in place here, so failing to open the folder does not fail the save.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

// Drops unsaved changes and also the reason given to SetReadOnly, so SetReadOnly has to be called
// after this.
void Prefs::SetFile(const std::string& path) {
  State().file = path;
  State().loaded = false;
  State().values.clear();
  State().readOnly.clear();
  State().folderDenied.clear();
  State().readOnlyLogged = false;
}

// An empty reason lifts this ban, but not one set by a failed load.
void Prefs::SetReadOnly(const std::string& reason) {
  State().folderDenied = reason;
  State().readOnlyLogged = false;
}

bool Prefs::IsReadOnly() {
  // Loading is what discovers an unreadable file, so it has to happen before the answer.
  EnsureLoaded();
  return !State().readOnly.empty() || !State().folderDenied.empty();
}

void Prefs::RemoveStaleTemporaries() {
  const auto& file = State().file;
  if (file.empty()) return;
  fs::path target(file);
  // For prefs.json this matches names like prefs.json.tmp-a1B2c3, but neither the file itself nor
  // its .broken- copies.
  std::string prefix = target.filename().string() + ".tmp";
  std::error_code ec;
  for (auto it = fs::directory_iterator(target.parent_path().empty() ? "." : target.parent_path(), ec);
       !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (it->path().filename().string().rfind(prefix, 0) == 0) fs::remove(it->path(), ec);
  }
}

// The reference is to the live state, so a later SetFile changes what the caller sees.
const std::string& Prefs::File() { return State().file; }

void Prefs::Reset() {
  State().loaded = false;
  State().values.clear();
  State().readOnly.clear();
  State().readOnlyLogged = false;
}

}  // namespace ember

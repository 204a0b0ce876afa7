/*
 * Picks the data folder from environment variables and moves an older folder's contents into it.
 * Both locations hang off the same data home. The move goes entry by entry, merging folders that
 * exist on both sides, and a source folder is removed only once everything in it has moved.
 */
#include "engine/platform/data_folder.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/debug.h"

namespace ember {

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string DataHome() {
  std::string xdg = Env("XDG_DATA_HOME");
  // A relative value is ignored and HOME is used; without HOME the path starts at the working
  // directory.
  if (!xdg.empty() && xdg.front() == '/') return xdg;
  std::string home = Env("HOME");
  return (home.empty() ? std::string(".") : home) + "/.local/share";
}

std::string Trimmed(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Renames, or copies and removes across file systems. Never replaces anything.
bool MoveEntry(const fs::path& from, const fs::path& to, int& moved) {
  std::error_code ec;
  if (fs::is_directory(from, ec) && fs::is_directory(to, ec)) {
    bool all = true;
    // The call stands before "&& all" so that one failure does not keep the remaining entries from
    // being tried.
    for (const auto& e : fs::directory_iterator(from, ec))
      all = MoveEntry(e.path(), to / e.path().filename(), moved) && all;
    if (all) fs::remove(from, ec);
    return all;
  }
  // symlink_status looks at the link itself, so even a dangling link counts as existing and is not
  // replaced.
  if (fs::exists(fs::symlink_status(to, ec))) {
    Debug::LogWarning("Data: {} already exists; {} is left where it is", to.string(), from.string());
    return false;
  }
  fs::rename(from, to, ec);
  if (ec) {
    ec.clear();
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
      Debug::LogError("Data: cannot move {} to {}: {}", from.string(), to.string(), ec.message());
      // Nothing was at the target before, so this clears only the partial copy.
      fs::remove_all(to, ec);
      return false;
    }
    fs::remove_all(from, ec);
  }
  // A folder moved whole counts as one entry; a merged one counts only what moved inside it.
  ++moved;
  return true;
}

}  // namespace

std::string DataFolder::Resolve() {
  if (std::string dir = Env("EMBERFALL_DATA_DIR"); !dir.empty()) return Trimmed(dir);
  return DataHome() + "/emberfall";
}

std::string DataFolder::Legacy() { return DataHome() + "/Emberfall/Emberfall"; }

int DataFolder::MoveOldSave(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (!fs::is_directory(from, ec) || fs::exists(fs::path(to) / "prefs.json", ec)) return 0;
  if (fs::is_empty(from, ec)) return 0;
  fs::create_directories(to, ec);
  if (ec) {
    Debug::LogError("Data: cannot create {}: {}", to, ec.message());
    return 0;
  }
  int moved = 0;
  bool all = true;
  for (const auto& e : fs::directory_iterator(from, ec))
    all = MoveEntry(e.path(), fs::path(to) / e.path().filename(), moved) && all;
  if (all) {
    // Goes first, as the parent cannot be empty while this folder exists.
    fs::remove(from, ec);
    fs::remove(fs::path(from).parent_path(), ec);  // "Emberfall", when nothing else is in it
  }
  Debug::Log("Data: took over the earlier save from {} into {} ({} entries moved)", from, to, moved);
  return moved;
}

}  // namespace ember

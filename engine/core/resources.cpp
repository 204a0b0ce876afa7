/*
 * Maps extension-less, case-insensitive paths to files under an assets root and keeps loaded
 * resources in one process-wide state. The first FindFile or ListFolder walks the root and builds
 * an index that answers later lookups, so files added to disk afterwards stay unseen until SetRoot
 * or Reset. Load tries the cache, then the set of known-missing keys, then FindFile and the type's
 * loader, and records the outcome through Store or NoteMissing. ReadFile and CheckRegularFile
 * bound what is taken from disk. No lock guards the state, so calls must not overlap between
 * threads.
 */
#include "engine/core/resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include <SDL.h>

#include <fmt/format.h>

#include "engine/core/debug.h"

#ifndef EMBERFALL_DEFAULT_ASSETS
#define EMBERFALL_DEFAULT_ASSETS "assets"
#endif

namespace fs = std::filesystem;

namespace ember {

namespace {
std::string Lower(std::string s) {
  // The cast to unsigned char is required: std::tolower is undefined for negative values, which
  // bytes above 127 have where char is signed.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "\Maps\One/" becomes "Maps/One". Doubled slashes inside a path stay, so "Maps//One" matches
// nothing in the index.
std::string Normalize(const std::string& path) {
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  while (!p.empty() && p.front() == '/') p.erase(p.begin());
  while (!p.empty() && p.back() == '/') p.pop_back();
  return p;
}

struct ResourceState {
  std::string root;
  bool indexed = false;
  // lower-case path without extension -> paths relative to the root, as on disk
  std::unordered_map<std::string, std::vector<std::string>> index;
  std::vector<std::string> allFiles;  // relative, sorted
  std::unordered_map<std::string, std::shared_ptr<Resource>> cache;
  // Cache keys whose load has failed and been logged; Load gives up on them without touching the
  // disk.
  std::set<std::string> missing;
};

ResourceState& State() {
  static ResourceState s;
  return s;
}

// The first match wins: a non-empty environment variable, the installed folder, then the
// compiled-in default.
std::string DefaultRoot() {
  if (const char* env = std::getenv("EMBERFALL_ASSETS"); env && *env) return env;
  // An installed game keeps its assets beside the program: <prefix>/share/emberfall/assets
  // next to <prefix>/bin/emberfall. The build tree's own assets come next.
  if (char* base = SDL_GetBasePath()) {
    std::string installed = std::string(base) + "../share/emberfall/assets";
    // SDL hands over ownership of the string, so it is freed once its text has been copied.
    SDL_free(base);
    std::error_code ec;
    if (fs::is_directory(installed, ec)) return fs::weakly_canonical(installed, ec).string();
  }
  return EMBERFALL_DEFAULT_ASSETS;
}

std::string Extension(const std::string& rel) {
  auto slash = rel.rfind('/');
  auto dot = rel.rfind('.');
  // A dot before the last slash belongs to a folder: "v1.2/map" has no extension, while
  // "v1.2/Map.TXT" gives ".txt".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return Lower(rel.substr(dot));
}
void BuildIndex() {
  auto& s = State();
  if (s.indexed) return;
  // Set before the folder is checked, so a missing root is reported once and not searched for on
  // every lookup.
  s.indexed = true;
  s.index.clear();
  s.allFiles.clear();
  if (s.root.empty()) s.root = DefaultRoot();
  std::error_code ec;
  if (!fs::is_directory(s.root, ec)) {
    Debug::LogError("Resources: assets folder '{}' not found", s.root);
    return;
  }
  for (auto it = fs::recursive_directory_iterator(s.root, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // Lexically: the walk's paths all begin with the root (fs::relative resolves both
    // paths on disk, twice per file).
    std::string rel = it->path().lexically_relative(s.root).generic_string();
    if (rel.empty() || rel.rfind("..", 0) == 0) continue;
    s.allFiles.push_back(rel);
    std::string stem = rel.substr(0, rel.size() - Extension(rel).size());
    // Files differing only in extension or case share a key: "Art/Hero.PNG" and "art/hero.json"
    // are both listed under "art/hero".
    s.index[Lower(stem)].push_back(rel);
  }
  std::sort(s.allFiles.begin(), s.allFiles.end());
  // The order of a directory walk is unspecified; sorting makes the choice between candidates the
  // same on each run.
  for (auto& [k, v] : s.index) std::sort(v.begin(), v.end());
  Debug::Log("Resources: {} files under {}", s.allFiles.size(), s.root);
}

}  // namespace

void Resources::SetRoot(const std::string& directory) {
  // Cache keys do not contain the root, so entries from the old folder would otherwise be served
  // for the new one.
  Reset();
  State().root = directory;
}

const std::string& Resources::Root() {
  if (State().root.empty()) State().root = DefaultRoot();
  return State().root;
}

std::string Resources::FindFile(const std::string& path,
                                const std::vector<std::string>& extensions) {
  BuildIndex();
  auto& s = State();
  std::string key = Lower(Normalize(path));
  // The order of extensions is the preference: with {".png", ".jpg"} a PNG wins even if the JPG
  // sorts first.
  auto pick = [&](const std::vector<std::string>& candidates) -> std::string {
    for (const auto& ext : extensions)
      for (const auto& rel : candidates)
        if (Extension(rel) == Lower(ext)) return (fs::path(s.root) / rel).string();
    return "";
  };
  // The whole path is tried as a stem first, so "level.1" finds "level.1.txt" before ".1" is taken
  // for an extension.
  if (auto it = s.index.find(key); it != s.index.end())
    if (auto f = pick(it->second); !f.empty()) return f;
  // A path given with its extension.
  std::string ext = Extension(key);
  if (!ext.empty()) {
    std::string stem = key.substr(0, key.size() - ext.size());
    if (auto it = s.index.find(stem); it != s.index.end())
      for (const auto& rel : it->second)
        if (Extension(rel) == ext) return (fs::path(s.root) / rel).string();
  }
  return "";
}

std::vector<std::string> Resources::ListFolder(const std::string& folder,
                                               const std::vector<std::string>& extensions) {
  BuildIndex();
  std::string prefix = Lower(Normalize(folder));
  // The slash keeps "maps" from also matching "maps2/a.txt". An empty folder leaves the prefix
  // empty and matches every file.
  if (!prefix.empty()) prefix += '/';
  std::vector<std::pair<std::string, std::string>> found;  // (name, resource path)
  std::set<std::string> seen;
  for (const auto& rel : State().allFiles) {
    std::string lower = Lower(rel);
    if (lower.compare(0, prefix.size(), prefix) != 0) continue;
    std::string ext = Extension(rel);
    bool wanted = false;
    for (const auto& e : extensions) wanted |= (Lower(e) == ext);
    if (!wanted) continue;
    std::string stem = rel.substr(0, rel.size() - ext.size());
    // Load would resolve "a/Hero.png" and "a/hero.jpg" through the same key, so only the first
    // spelling is listed.
    if (!seen.insert(Lower(stem)).second) continue;
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole stem is the name.
    std::string name = stem.substr(stem.rfind('/') + 1);
    found.emplace_back(name, stem);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  for (auto& [name, p] : found) out.push_back(p);
  return out;
}

// The type is part of the key so that one path can be cached once per type; the static cast in
// Load relies on it.
std::string Resources::CacheKey(std::type_index type, const std::string& path) {
  return std::string(type.name()) + "|" + Lower(Normalize(path));
}

std::shared_ptr<Resource> Resources::Cached(const std::string& key) {
  auto& c = State().cache;
  auto it = c.find(key);
  return it == c.end() ? nullptr : it->second;
}

void Resources::Store(const std::string& key, std::shared_ptr<Resource> resource) {
  State().cache[key] = std::move(resource);
  // Matters after UnloadUnused: a key still marked missing would make Load refuse the path instead
  // of searching for it.
  State().missing.erase(key);
}

bool Resources::IsKnownMissing(const std::string& key) { return State().missing.count(key) != 0; }

void Resources::NoteMissing(const std::string& key, const std::string& path, bool fileExisted) {
  if (!State().missing.insert(key).second) return;
  if (fileExisted)
    Debug::LogError("Resources: '{}' could not be loaded", path);
  else
    Debug::LogWarning("Resources: '{}' not found", path);
}

// Entries go even while held elsewhere, so a later Load may create a second object for the same
// path. The missing set is kept.
void Resources::UnloadUnused() { State().cache.clear(); }

void Resources::Reset() {
  auto& s = State();
  s.cache.clear();
  s.missing.clear();
  s.index.clear();
  s.allFiles.clear();
  s.indexed = false;
}

namespace {
bool CheckStat(const struct stat& st, size_t maxBytes, std::string* why) {
  if (!S_ISREG(st.st_mode)) {
    if (why) *why = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    if (why) *why = fmt::format("larger than {} bytes", maxBytes);
    return false;
  }
  return true;
}
}  // namespace

bool ReadFile(const std::string& file, std::string& out, size_t maxBytes, std::string* why) {
  out.clear();
  // Non-blocking, so that opening a FIFO with no writer returns at once.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (why) *why = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !CheckStat(st, maxBytes, why)) {
    // CheckStat gives its own reason, so an empty one points to fstat. errno is read before close
    // can change it.
    if (why && why->empty()) *why = std::strerror(errno);
    ::close(fd);
    return false;
  }
  out.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  // The file may grow while it is read; never past the limit.
  while (true) {
    if (got == out.size()) {
      if (out.size() > maxBytes) break;
      // Growing to one byte past the limit tells a full file from an oversized one: with a limit
      // of 10, an 11th byte makes got 11 and the file is refused. The 4096 minimum serves files
      // that report size 0.
      out.resize(std::min(maxBytes + 1, std::max<size_t>(out.size() * 2, 4096)));
    }
    ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (why) *why = std::strerror(errno);
      ::close(fd);
      out.clear();
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (got > maxBytes) {
    if (why) *why = fmt::format("larger than {} bytes", maxBytes);
    out.clear();
    return false;
  }
  // Trims the unused space left by the last growth.
  out.resize(got);
  return true;
}

// Opens nothing, so a FIFO cannot block here. stat follows links, so a link to a regular file
// passes.
bool CheckRegularFile(const std::string& file, size_t maxBytes, std::string* why) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    if (why) *why = std::strerror(errno);
    return false;
  }
  return CheckStat(st, maxBytes, why);
}

std::vector<std::string> TextAsset::Extensions() {
  // Also the search order: Load prefers "a.txt" to "a.json".
  return {".txt", ".json", ".bytes", ".csv", ".map", ".xml", ".md"};
}

std::shared_ptr<TextAsset> TextAsset::LoadFromFile(const std::string& file, const std::string&) {
  auto asset = std::make_shared<TextAsset>();
  std::string why;
  if (!ReadFile(file, asset->text, file_limit::TEXT, &why)) {
    Debug::LogError("Resources: cannot read {}: {}", file, why);
    return nullptr;
  }
  return asset;
}

}  // namespace ember

#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace ember {

// Base of everything Resources can load. path is the resource path it was loaded by.
class Resource {
 public:
  virtual ~Resource() = default;
  std::string path;
};

// Loads resources by extension-less path under the assets root, matching paths
// without regard to case. A type T provides
//   static std::vector<std::string> Extensions();            // ".png", ...
//   static std::shared_ptr<T> LoadFromFile(const std::string& file,
//                                          const std::string& resourcePath);
// Missing or unreadable resources return none and are logged once.
class Resources {
 public:
  template <typename T>
  static std::shared_ptr<T> Load(const std::string& path) {
    auto key = CacheKey(typeid(T), path);
    if (auto cached = Cached(key)) return std::static_pointer_cast<T>(cached);
    if (IsKnownMissing(key)) return nullptr;
    std::string file = FindFile(path, T::Extensions());
    std::shared_ptr<T> loaded = file.empty() ? nullptr : T::LoadFromFile(file, path);
    if (!loaded) {
      NoteMissing(key, path, !file.empty());
      return nullptr;
    }
    loaded->path = path;
    Store(key, loaded);
    return loaded;
  }

  // Every resource of type T in folder and its subfolders, sorted by name.
  template <typename T>
  static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& p : ListFolder(folder, T::Extensions()))
      if (auto r = Load<T>(p)) out.push_back(r);
    return out;
  }

  // Makes an in-memory resource loadable by path (generated content, tests).
  template <typename T>
  static void Add(const std::string& path, std::shared_ptr<T> resource) {
    resource->path = path;
    Store(CacheKey(typeid(T), path), resource);
  }

  static void SetRoot(const std::string& directory);
  static const std::string& Root();
  // The file for a resource path (any of extensions), or "" when there is none.
  static std::string FindFile(const std::string& path, const std::vector<std::string>& extensions);
  // Resource paths (extension-less, spelled as on disk) in a folder, sorted by name.
  static std::vector<std::string> ListFolder(const std::string& folder,
                                             const std::vector<std::string>& extensions);
  static bool Exists(const std::string& path, const std::vector<std::string>& extensions) {
    return !FindFile(path, extensions).empty();
  }
  // Drops the cache (resources still held elsewhere stay alive).
  static void UnloadUnused();
  static void Reset();

 private:
  static std::string CacheKey(std::type_index type, const std::string& path);
  static std::shared_ptr<Resource> Cached(const std::string& key);
  static void Store(const std::string& key, std::shared_ptr<Resource> resource);
  static bool IsKnownMissing(const std::string& key);
  static void NoteMissing(const std::string& key, const std::string& path, bool fileExisted);
};

// A text or binary file ("Localize/Primary", map data).
class TextAsset : public Resource {
 public:
  std::string text;  // the raw bytes; text files are UTF-8
  const std::string& bytes() const { return text; }

  static std::vector<std::string> Extensions();
  static std::shared_ptr<TextAsset> LoadFromFile(const std::string& file, const std::string&);
};

// How large a file of each kind may be. Anything read from outside passes through one
// of these: a FIFO, a device or a huge file in place of a resource would otherwise
// block start-up or exhaust memory.
namespace file_limit {
inline constexpr size_t PREFS = size_t{4} << 20;
inline constexpr size_t SCRIPT = size_t{1} << 20;     // --script, --input, replays
inline constexpr size_t TEMPLATE = size_t{8} << 20;   // templates, scenes, materials, mixers
inline constexpr size_t TEXT = size_t{16} << 20;      // text assets: maps, language files
inline constexpr size_t IMAGE = size_t{64} << 20;
inline constexpr size_t AUDIO = size_t{256} << 20;
inline constexpr size_t FONT = size_t{64} << 20;
}  // namespace file_limit

// Reads a whole regular file of at most maxBytes; false when it cannot be read, with
// the reason ("not a regular file", "larger than ... bytes", the system's error) in *why.
bool ReadFile(const std::string& file, std::string& out, size_t maxBytes = file_limit::TEXT,
              std::string* why = nullptr);
// The same checks for loaders that open the file themselves (decoders, fonts).
bool CheckRegularFile(const std::string& file, size_t maxBytes, std::string* why = nullptr);

}  // namespace ember

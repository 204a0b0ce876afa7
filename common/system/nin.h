#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

#include "engine/core/object.h"

namespace ember {
class Text;
}

namespace common {

class MyNinCore;

// The game-console layer (save data, controllers, keyboard). Present and inert on the
// desktop: only saving the settings store does something, so a console port has one
// place to fill in.
class NIN {
 public:
  static inline std::string mountName = "MySave";
  static inline bool initialized = false;
  static inline ember::Handle<MyNinCore> NinCore;
  static inline ember::Handle<ember::Text> DebugText;

  static void InitializeNintendoSwitch() {}
  static void SaveToBinaryFile(const nlohmann::json&, const std::string&) {}
  static std::optional<nlohmann::json> LoadFromBinaryFile(const std::string&);
  static bool FileExists(const std::string&) { return true; }
  // Flushes the settings store to disk.
  static void SaveSettingsStore();
  static void LoadSettingsStore() {}
  static void KeyboardInit() {}

  static void ResetStatics();
};

}  // namespace common

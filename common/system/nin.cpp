/*
 * Saves the settings store through the preferences and restores the layer's shared state.
 */
#include "common/system/nin.h"

#include <nlohmann/json.hpp>

#include "common/system/my_nin_core.h"
#include "engine/platform/prefs.h"
#include "engine/ui/text.h"

namespace common {

// FileExists answers true for any name, so callers must handle this empty result.
std::optional<nlohmann::json> NIN::LoadFromBinaryFile(const std::string&) { return std::nullopt; }

void NIN::SaveSettingsStore() { ember::Prefs::Save(); }

void NIN::ResetStatics() {
  mountName = "MySave";
  initialized = false;
  NinCore = nullptr;
  DebugText = nullptr;
}

}  // namespace common

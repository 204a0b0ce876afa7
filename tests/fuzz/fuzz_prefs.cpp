// Fuzz target: the settings file. Whatever is in it, the store loads (or sets it aside)
// without a crash, and what it loaded survives a save and a reload unchanged.
#include <filesystem>
#include <fstream>
#include <map>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/platform/prefs.h"
#include "tests/fuzz/fuzz_support.h"

static int FuzzPrefs(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  ember::fuzz::EnsureApp();
  const std::string file = ember::Prefs::File();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ember::Prefs::Reset();
  // Read every key the file names, as the store sees them.
  std::map<std::string, std::variant<int, std::string>> seen;
  auto j = nlohmann::json::parse(ember::fuzz::Text(data, size), nullptr, false);
  if (j.is_object() && !ember::Prefs::IsReadOnly()) {
    for (auto& [key, v] : j.items()) {
      if (!ember::Prefs::HasKey(key)) continue;
      if (v.is_number_integer())
        seen[key] = ember::Prefs::GetInt(key);
      else
        seen[key] = ember::Prefs::GetString(key);
    }
    if (ember::Prefs::Save()) {
      ember::Prefs::Reset();
      for (const auto& [key, v] : seen) {
        bool same = std::holds_alternative<int>(v)
                        ? ember::Prefs::GetInt(key, -1) == std::get<int>(v) &&
                              ember::Prefs::GetInt(key, -2) == std::get<int>(v)
                        : ember::Prefs::GetString(key, "\x01") == std::get<std::string>(v);
        if (!same) ember::fuzz::Fail("a value changed across a save: " + key);
      }
    }
  }
  // Files set aside would pile up over a run.
  std::error_code ec;
  for (auto it = fs::directory_iterator(ember::fuzz::DataDir(), ec);
       !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->path().filename().string().find(".broken-") != std::string::npos)
      fs::remove(it->path(), ec);
  return 0;
}

EMBERFALL_FUZZ_TARGET(prefs, FuzzPrefs)

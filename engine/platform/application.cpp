#include "engine/platform/application.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/debug.h"
#include "engine/platform/data_folder.h"

namespace ember {

namespace {
std::string dataPath;
bool quitRequested = false;
int exitCode = 0;
bool languageOverridden = false;
SystemLanguage languageOverride = SystemLanguage::Unknown;
}  // namespace

std::string Application::persistentDataPath() {
  if (dataPath.empty()) {
    dataPath = DataFolder::Resolve();
    // The first start after an update takes over the save of the folder used before.
    if (!std::getenv("EMBERFALL_DATA_DIR")) DataFolder::MoveOldSave(DataFolder::Legacy(), dataPath);
  }
  std::error_code ec;
  std::filesystem::create_directories(dataPath, ec);
  if (ec) Debug::LogError("Application: cannot create data folder {}: {}", dataPath, ec.message());
  return dataPath;
}

void Application::SetPersistentDataPath(const std::string& path) {
  dataPath = path;
  while (dataPath.size() > 1 && dataPath.back() == '/') dataPath.pop_back();
}

SystemLanguage Application::LanguageFromLocale(const std::string& locale) {
  std::string l;
  for (char c : locale) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto starts = [&](const char* p) { return l.rfind(p, 0) == 0; };
  if (starts("ja")) return SystemLanguage::Japanese;
  if (starts("en")) return SystemLanguage::English;
  if (starts("es")) return SystemLanguage::Spanish;
  if (starts("id") || starts("in")) return SystemLanguage::Indonesian;
  if (starts("zh")) {
    if (l.find("hant") != std::string::npos || l.find("tw") != std::string::npos ||
        l.find("hk") != std::string::npos || l.find("mo") != std::string::npos)
      return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
  }
  if (starts("ko")) return SystemLanguage::Korean;
  if (starts("fr")) return SystemLanguage::French;
  if (starts("de")) return SystemLanguage::German;
  if (starts("it")) return SystemLanguage::Italian;
  if (starts("pt")) return SystemLanguage::Portuguese;
  if (starts("ru")) return SystemLanguage::Russian;
  return SystemLanguage::Unknown;
}

SystemLanguage Application::systemLanguage() {
  if (languageOverridden) return languageOverride;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    SystemLanguage found = SystemLanguage::Unknown;
    for (SDL_Locale* l = locales; l->language && found == SystemLanguage::Unknown; ++l) {
      std::string tag = l->language;
      if (l->country) tag += std::string("_") + l->country;
      found = LanguageFromLocale(tag);
    }
    SDL_free(locales);
    if (found != SystemLanguage::Unknown) return found;
  }
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") {
      SystemLanguage found = LanguageFromLocale(v);
      if (found != SystemLanguage::Unknown) return found;
    }
  }
  return SystemLanguage::English;
}

void Application::SetSystemLanguageOverride(SystemLanguage language) {
  languageOverridden = true;
  languageOverride = language;
}

void Application::Quit(int code) {
  quitRequested = true;
  if (code != 0) exitCode = code;
}
int Application::ExitCode() { return exitCode; }
bool Application::QuitRequested() { return quitRequested; }

void Application::Reset() {
  quitRequested = false;
  exitCode = 0;
  languageOverridden = false;
  targetFrameRate = -1;
  isFocused = true;
  platform = RuntimePlatform::LinuxPlayer;
}

}  // namespace ember

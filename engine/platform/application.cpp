/*
 * Keeps the data folder path, the quit request and the language override in file-local variables
 * shared by the static functions. The path is resolved at the first request and then kept, so one
 * set beforehand wins and skips the takeover of an old save. The language is worked out anew at
 * each query, from environment values run through the locale parser, unless an override is set.
 * Quitting only records a flag and a code for others to read.
 */
#include "engine/platform/application.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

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
  // Runs at each call, so a folder deleted meanwhile comes back. An existing folder is no error,
  // and after a failure the path is still returned.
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
  // tolower is undefined for negative values, which a plain char may hold, hence the cast to
  // unsigned char.
  for (char c : locale) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  auto starts = [&](const char* p) { return l.rfind(p, 0) == 0; };
  if (starts("ja")) return SystemLanguage::Japanese;
  if (starts("en")) return SystemLanguage::English;
  if (starts("es")) return SystemLanguage::Spanish;
  // "in" is the older language code for Indonesian.
  if (starts("id") || starts("in")) return SystemLanguage::Indonesian;
  if (starts("zh")) {
    // "zh_TW.UTF-8" is "zh_tw.utf-8" by now and matches "tw"; "zh_CN" matches none of these.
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

SystemLanguage Application::LanguageFromEnvironment(
    const std::function<const char*(const char*)>& getenv) {
  auto value = [&](const char* var) -> std::string {
    const char* v = getenv(var);
    return v ? v : "";
  };
  // GNU's LANGUAGE is a list of preferences: the first one we know wins.
  const std::string list = value("LANGUAGE");
  // For "xx:de", "xx" is unknown, start becomes 3, and "de" gives German.
  for (size_t start = 0; start <= list.size();) {
    size_t colon = list.find(':', start);
    if (colon == std::string::npos) colon = list.size();
    std::string item = list.substr(start, colon - start);
    if (!item.empty() && item != "C" && item != "POSIX")
      if (SystemLanguage found = LanguageFromLocale(item); found != SystemLanguage::Unknown)
        return found;
    start = colon + 1;
  }
  // The first of these that is set decides, as for any POSIX program; "C" is English.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string v = value(var);
    if (v.empty()) continue;
    // A set but unknown value ends the search too: LC_ALL=C gives English even with LANG=ja_JP.
    SystemLanguage found = LanguageFromLocale(v);
    return found == SystemLanguage::Unknown ? SystemLanguage::English : found;
  }
  return SystemLanguage::English;
}

SystemLanguage Application::systemLanguage() {
  if (languageOverridden) return languageOverride;
  // Not SDL's preferred locales: on Linux they read LANG before LC_ALL and LANGUAGE.
  return LanguageFromEnvironment([](const char* var) { return std::getenv(var); });
}

void Application::SetSystemLanguageOverride(SystemLanguage language) {
  languageOverridden = true;
  languageOverride = language;
}

void Application::Quit(int code) {
  quitRequested = true;
  // Zero keeps an earlier failure code: Quit(3) followed by Quit(0) still exits with 3.
  if (code != 0) exitCode = code;
}
int Application::ExitCode() { return exitCode; }
bool Application::QuitRequested() { return quitRequested; }

// The data path is kept.
void Application::Reset() {
  quitRequested = false;
  exitCode = 0;
  languageOverridden = false;
  targetFrameRate = -1;
  isFocused = true;
  platform = RuntimePlatform::LinuxPlayer;
}

}  // namespace ember

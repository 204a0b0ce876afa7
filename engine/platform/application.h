#pragma once

#include <functional>
#include <string>

namespace ember {

enum class RuntimePlatform { LinuxPlayer, LinuxEditor, Android, IPhonePlayer, Switch };
enum class SystemLanguage {
  Unknown, Japanese, English, Spanish, Indonesian, ChineseSimplified, ChineseTraditional,
  Chinese, Korean, French, German, Italian, Portuguese, Russian
};

// Facts about the running program and the quit request.
class Application {
 public:
  static inline RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  static inline std::string version = "0.0.0";
  static inline std::string identifier = "org.emberfall.Emberfall";
  static inline std::string productName = "Emberfall";
  static inline std::string companyName = "Emberfall";
  static inline int targetFrameRate = -1;  // -1: the display's rate (vsync)
  static inline bool isHeadless = true;
  static inline bool isFocused = true;

  // Where settings, records and screenshots live. Created on first use.
  static std::string persistentDataPath();
  static void SetPersistentDataPath(const std::string& path);

  // The device language from the environment (LanguageFromEnvironment), else English.
  static SystemLanguage systemLanguage();
  // The POSIX order: the first known entry of the LANGUAGE list, else the first set of
  // LC_ALL, LC_MESSAGES and LANG ("C", "POSIX" and unknown locales read as English).
  static SystemLanguage LanguageFromEnvironment(
      const std::function<const char*(const char*)>& getenv);
  // Maps a locale like "ja_JP.UTF-8", "zh-Hant", "zh_TW" to a language.
  static SystemLanguage LanguageFromLocale(const std::string& locale);
  static void SetSystemLanguageOverride(SystemLanguage language);  // tests

  // Ends the frame loop after this frame; the program exits with exitCode.
  static void Quit(int exitCode = 0);
  static int ExitCode();
  static bool QuitRequested();
  static void Reset();
};

}  // namespace ember

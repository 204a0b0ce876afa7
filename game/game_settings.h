#pragma once

#include <string>
#include <vector>

// The settings dialog, opened from the title and the pause menu: sound and music volume,
// the language (the eight, or the desktop's own), full screen and reduced motion. Every
// change is stored at once and takes effect at once.
namespace game::settings {

inline constexpr const char* SOUND_VOLUME = "SoundVolume";  // 0..100
inline constexpr const char* MUSIC_VOLUME = "MusicVolume";  // 0..100
inline constexpr const char* FULL_SCREEN = "FullScreen";    // 0 / 1
inline constexpr const char* REDUCE_MOTION = "ReduceMotion";  // 0 / 1
inline constexpr const char* LANGUAGE = "Language";         // "Default" or a setting spelling
inline constexpr int VOLUME_STEP = 10;
// Flashes and shakes are this much of their size with reduced motion.
inline constexpr float REDUCED_MOTION_SCALE = 0.25f;

struct Values {
  int soundVolume = 100;
  int musicVolume = 100;
  std::string language = "Default";
  bool fullScreen = false;
  bool reduceMotion = false;
  bool operator==(const Values&) const = default;
};

// "Default" first (the desktop's language), then the eight as the setting spells them.
const std::vector<std::string>& LanguageChoices();

// The stored values; out-of-range or unknown ones read as their defaults.
Values Load();
void Store(const Values& v);
// Volumes to the "SE" and "BGM" groups, full screen, the motion scale, and the language
// (texts, fonts, the window's title and every menu) when it differs from the one shown.
// reloadTexts false: the texts loaded are already the stored language's (at start).
void Apply(const Values& v, bool reloadTexts = true);
// At start: the stored settings, except that --fullscreen wins over a stored window. The
// texts are not read again: the menus loaded them from the same setting.
void ApplyStored();

// The dialog ("Settings"), and its answers while it is open (one per frame).
void Open();
void Answer(const std::string& result);
// The dialog's button entries for these values (for the dialog and for tests).
std::vector<std::string> Entries(const Values& v);

}  // namespace game::settings

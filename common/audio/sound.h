#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/audio/audio_table_id.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ember {
class AudioClip;
class AudioMixer;
class AudioSource;
}  // namespace ember

namespace common {

// Sound effects. A component on a node of the game scene: when created it makes one
// source per effect (the game's effects, then the eight system effects), loads their
// clips and applies the stored mute setting. Everything else is static.
//
// Every id-taking operation exists for a game effect id (any enumeration of the game's
// effect table, acting on `sound`) and for a Sound::SE id (acting on `soundSys`).
class Sound : public ember::Component {
  EMBER_COMPONENT(Sound)
 public:
  enum class SE : int { DECIDE, CANCEL, CURSOR, CLICK, PAUSE, TIPS, BEEP, DISP_CAPTURE, MAX };

  static constexpr const char* MUTE_KEY = "MuteSound";  // settings-store key, 0/1

  // Set in the scene.
  std::shared_ptr<ember::AudioMixer> audioMixer;  // none: the engine's default mixer
  // System effect clips; an empty one is loaded from its file instead.
  std::shared_ptr<ember::AudioClip> decide, cancel, cursor, click, pause, tips, beep, dispCapture;

  static inline std::vector<ember::Handle<ember::AudioSource>> sound;     // game effects
  static inline std::vector<ember::Handle<ember::AudioSource>> soundSys;  // system effects
  static inline bool mute = false;
  static inline std::shared_ptr<ember::AudioMixer> am;

  void Awake() override;

  // Game effects.
  static void Play(AudioTableId id);
  static void Play(AudioTableId id, float pth);
  static void Play(AudioTableId id, float pth, float vol);
  static void PlayLoop(AudioTableId id);
  static bool Check(AudioTableId id);
  static void Stop(AudioTableId id);
  static void Pause(AudioTableId id);
  static void Set(AudioTableId num, const std::string& fileName, float vol, float pth);

  // System effects.
  static void Play(SE id);
  static void Play(SE id, float pth);
  static void Play(SE id, float pth, float vol);
  static void PlayLoop(SE id);
  static bool Check(SE id);
  static void Stop(SE id);
  static void Pause(SE id);
  static void Set(SE num, const std::string& fileName, float vol, float pth);
  // Gives the source the clip; an empty clip does nothing more.
  static void Set(SE num, std::shared_ptr<ember::AudioClip> clip, float vol, float pth);
  // The clip when set, else the file; both with volume 1 and pitch 1.
  static void Set(SE num, const std::string& fileName, std::shared_ptr<ember::AudioClip> clip,
                  float vol, float pth);

  // Every source of both sets.
  static void Stop();
  static void Mute(bool flg);
  // Mute, store MUTE_KEY and flush (what the mute toggle does).
  static void SaveMute(bool flg);
  // The stored mute setting (false when absent).
  static bool StoredMute();

  // The game's effect table: how many effects it has and the function that Sets them
  // in id order. Installed once by game code; not cleared by Reset.
  static void InstallGameTable(int count, void (*setSound)());

  // The one reset point (registered with Statics).
  static void Reset();

 private:
  static inline int gameCount_ = 0;
  static inline void (*setGameSounds_)() = nullptr;
};

}  // namespace common

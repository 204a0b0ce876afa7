#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/audio/audio_table_id.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ember {
class AudioMixer;
class AudioSource;
}  // namespace ember

namespace common {

// Music. A component on a node of the game scene: when created it makes one source per
// track of the game's music table, loads the tracks and applies the stored mute
// setting. Everything else is static; ids are the game's track enumeration.
class Music : public ember::Component {
  EMBER_COMPONENT(Music)
 public:
  static constexpr const char* MUTE_KEY = "MuteMusic";  // settings-store key, 0/1

  std::shared_ptr<ember::AudioMixer> audioMixer;  // set in the scene; none: the default

  static inline std::vector<ember::Handle<ember::AudioSource>> music;
  static inline bool mute = false;
  static inline std::shared_ptr<ember::AudioMixer> am;

  void Awake() override;

  static void Set(AudioTableId num, const std::string& fileName, float vol, float pitch, bool loop);
  // From the start (a playing track restarts).
  static void Play(AudioTableId num);
  static void Play(AudioTableId num, float vol);
  static void Play(AudioTableId num, float pth, float vol);
  static void PlayPan(AudioTableId num, float pan);
  // Only when the track is not already playing.
  static void Cont(AudioTableId num);
  static void Cont(AudioTableId num, float pth, float vol);
  static void ContPan(AudioTableId num, float pan);
  static bool Check(AudioTableId num);
  static void Stop(AudioTableId num);
  static void Stop();
  static void StopOther(AudioTableId num);
  static void Pause(AudioTableId num);
  // Sets the pitch of a track without playing it.
  static void SetPitch(AudioTableId num, float pth);
  static void Mute(bool flg);
  // Mute, store MUTE_KEY and flush (what the mute toggle does).
  static void SaveMute(bool flg);
  static bool StoredMute();

  // The game's music table: track count and the function that Sets them. Installed
  // once by game code; not cleared by Reset.
  static void InstallGameTable(int count, void (*setMusic)());

  static void Reset();

 private:
  static inline int gameCount_ = 0;
  static inline void (*setGameMusic_)() = nullptr;
};

}  // namespace common

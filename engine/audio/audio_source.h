#pragma once

#include <memory>

#include "engine/core/component.h"

namespace ember {

class AudioClip;
struct AudioMixerGroup;

// Plays one clip. The play state (playing, paused, position) is kept here for every
// backend, so the silent backend of headless runs behaves exactly like a real device:
// a source plays until its clip's length divided by its pitch has passed in real time,
// unless it loops. Sources are advanced by the audio module after LateUpdate.
class AudioSource : public Component {
  EMBER_COMPONENT(AudioSource)
 public:
  AudioSource();
  ~AudioSource() override;

  // Changing the clip stops the source.
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip);

  float volume() const { return volume_; }
  void SetVolume(float v);  // clamped to [0, 1]
  float pitch() const { return pitch_; }
  void SetPitch(float p);  // playback speed, clamped to [0, 3]; 0 holds the position
  float panStereo() const { return pan_; }
  void SetPanStereo(float pan);  // -1 left .. 1 right

  bool loop = false;
  bool mute = false;  // keeps playing, silently
  bool playOnAwake = false;
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

  // From the start, also when already playing. Without a clip nothing plays.
  void Play();
  void Stop();
  // Keeps the position; UnPause continues from it.
  void Pause();
  void UnPause();
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  // Position in the clip, seconds.
  float time() const { return static_cast<float>(time_); }
  void SetTime(float seconds);

  // Gain sent to the device: volume times the group chain, 0 when muted.
  float EffectiveVolume() const;

  // Moves the position by realSeconds x pitch; ends a clip that ran out.
  void Advance(float realSeconds);

  void Awake() override;
  void OnDisable() override;

  // Backend bookkeeping, used by the audio module.
  unsigned voice = 0;           // backend voice, 0 = none yet
  bool restartPending = false;  // Play happened since the last sync
  bool stateDirty = false;      // pause/stop/resume since the last sync

 private:
  enum class State { Stopped, Playing, Paused };
  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float pan_ = 0.0f;
  State state_ = State::Stopped;
  double time_ = 0.0;
  bool justStarted_ = false;  // not advanced in the frame it started
};

}  // namespace ember

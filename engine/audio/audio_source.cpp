#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/core/debug.h"

namespace ember {

AudioSource::AudioSource() {
  AudioSystem::Register(this);
}

AudioSource::~AudioSource() {
  AudioSystem::Unregister(this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float v) {
  volume_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float p) {
  pitch_ = std::isnan(p) ? 1.0f : std::clamp(p, 0.0f, 3.0f);
}

void AudioSource::SetPanStereo(float pan) {
  pan_ = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
}

void AudioSource::Play() {
  time_ = 0.0;
  // Without a clip there is nothing to hear; the source stays stopped (silence).
  if (!clip_ || clip_->samples() == 0) {
    if (state_ != State::Stopped) stateDirty = true;
    state_ = State::Stopped;
    return;
  }
  state_ = State::Playing;
  justStarted_ = true;
  restartPending = true;
}

void AudioSource::Stop() {
  if (state_ != State::Stopped) stateDirty = true;
  state_ = State::Stopped;
  restartPending = false;
  time_ = 0.0;
}

void AudioSource::Pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  stateDirty = true;
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  stateDirty = true;
}

void AudioSource::SetTime(float seconds) {
  float len = clip_ ? clip_->length() : 0.0f;
  time_ = std::clamp(std::isnan(seconds) ? 0.0f : seconds, 0.0f, len);
  // The device picks the new position up by starting again from it.
  if (state_ != State::Stopped) restartPending = true;
}

float AudioSource::EffectiveVolume() const {
  if (mute) return 0.0f;
  float v = volume_;
  if (outputAudioMixerGroup) v *= outputAudioMixerGroup->EffectiveVolume();
  return v;
}

void AudioSource::Advance(float realSeconds) {
  if (state_ != State::Playing) return;
  if (justStarted_) {
    // A source started during this frame begins sounding now.
    justStarted_ = false;
    return;
  }
  double len = clip_ ? clip_->length() : 0.0;
  if (len <= 0.0) {
    Stop();
    return;
  }
  time_ += static_cast<double>(realSeconds) * pitch_;
  if (time_ < len) return;
  if (loop) {
    time_ = std::fmod(time_, len);
  } else {
    state_ = State::Stopped;
    time_ = 0.0;
    // The device voice has ended on its own; nothing to tell it.
  }
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace ember

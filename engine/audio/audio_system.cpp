/*
 * Keeps the list of live sources and the backend they play on, and carries source state to the
 * device at each Update. Sources add themselves when built and leave when destroyed. Update first
 * advances a source's own clock, then Sync turns its restartPending and stateDirty flags into
 * backend calls, so timing does not depend on the device.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/openal_backend.h"
#include "engine/core/debug.h"

namespace ember {

namespace {
struct State {
  std::unique_ptr<AudioBackend> backend = std::make_unique<AudioBackend>();
  std::vector<AudioSource*> sources;
};
// Never destroyed: clips held by other statics may be freed after it at exit.
State& S() {
  static State* s = new State();
  return *s;
}

VoiceParams ParamsOf(const AudioSource& s) {
  VoiceParams p;
  p.gain = s.EffectiveVolume();
  p.pitch = s.pitch();
  p.pan = s.panStereo();
  p.loop = s.loop;
  return p;
}

void Sync(AudioBackend& backend, AudioSource& s) {
  if (s.voice == 0) {
    // Voices are made on first play: most sources (one per effect) never sound.
    if (!s.isPlaying() || !s.restartPending) {
      s.stateDirty = false;
      return;
    }
    s.voice = backend.CreateVoice();
    if (s.voice == 0) {
      // The source runs on silently; another try for a voice waits until Play or a seek sets
      // restartPending again.
      s.restartPending = s.stateDirty = false;
      return;
    }
  }
  VoiceParams params = ParamsOf(s);
  // A restart wins over stateDirty: after Stop and Play in the same frame, Start alone puts the
  // voice right.
  if (s.restartPending && s.isPlaying() && s.clip()) {
    backend.Start(s.voice, *s.clip(), s.time(), params);
  } else if (s.stateDirty) {
    if (s.isPlaying())
      backend.Resume(s.voice);
    else if (s.isPaused())
      backend.Pause(s.voice);
    else
      backend.Stop(s.voice);
  }
  // A seek made while paused waits for the resume, which then starts from it.
  if (!s.isPaused()) s.restartPending = false;
  s.stateDirty = false;
  backend.SetParams(s.voice, params);
}
}  // namespace

AudioBackend& AudioSystem::Backend() {
  return *S().backend;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  auto& s = S();
  // Voice numbers mean something only to the backend that made them, so they are given back before
  // it is replaced.
  for (AudioSource* src : s.sources) {
    if (src->voice) s.backend->DestroyVoice(src->voice);
    src->voice = 0;
    // The new backend hears playing sources from where they are.
    if (src->isPlaying()) src->restartPending = true;
  }
  s.backend = backend ? std::move(backend) : std::make_unique<AudioBackend>();
}

void AudioSystem::Init(bool headless, const char* deviceName) {
  if (headless) {
    SetBackend(nullptr);
    return;
  }
  auto al = OpenAlBackend::Open(deviceName);
  if (!al) Debug::LogWarning("Audio: no sound device; playing silently");
  SetBackend(std::move(al));
}

void AudioSystem::Shutdown() {
  SetBackend(nullptr);
}

void AudioSystem::Update(float realSeconds) {
  auto& s = S();
  bool null = s.backend->IsNull();
  for (size_t i = 0; i < s.sources.size(); ++i) {
    AudioSource* src = s.sources[i];
    src->Advance(realSeconds);
    if (null) {
      // Nothing mirrors these flags on a silent backend. SetBackend marks playing sources again
      // when a device takes over.
      src->restartPending = src->stateDirty = false;
    } else {
      Sync(*s.backend, *src);
    }
  }
}

const std::vector<AudioSource*>& AudioSystem::Sources() {
  return S().sources;
}

void AudioSystem::Register(AudioSource* source) {
  S().sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
  auto& s = S();
  // The voice goes back while the source still knows its number; otherwise it would stay taken on
  // the device.
  if (source->voice) s.backend->DestroyVoice(source->voice);
  source->voice = 0;
  std::erase(s.sources, source);
}

void AudioSystem::ClipDestroyed(const AudioClip& clip) {
  S().backend->ForgetClip(clip);
}

// Drops just the default mixer; the backend and the registered sources stay.
void AudioSystem::Reset() {
  AudioMixer::ResetMain();
}

}  // namespace ember

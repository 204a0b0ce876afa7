#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace ember {

class AudioClip;
class AudioSource;

// The engine's audio state: the backend in use and every live source. Headless runs
// always use the silent backend; a window run tries OpenAL Soft's default device and
// falls back to the silent backend when none opens.
class AudioSystem {
 public:
  static AudioBackend& Backend();
  static bool IsNull() { return Backend().IsNull(); }
  // Opens the device (window mode; deviceName none: the default device) or installs
  // the silent backend (headless, or when no device opens).
  static void Init(bool headless, const char* deviceName = nullptr);
  static void Shutdown();
  // Replaces the backend (tests); none installs the silent one.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);

  // Advances every source by the real frame time and mirrors it to the backend.
  static void Update(float realSeconds);

  static const std::vector<AudioSource*>& Sources();
  static void Register(AudioSource* source);
  static void Unregister(AudioSource* source);
  static void ClipDestroyed(const AudioClip& clip);
  static void Reset();
};

}  // namespace ember

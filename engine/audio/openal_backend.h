#pragma once

#include <memory>
#include <unordered_map>

#include "engine/audio/audio_backend.h"

namespace ember {

// OpenAL Soft on the default device. One AL source per voice, one AL buffer per clip.
// Pan places a mono voice on a half circle in front of the listener; stereo clips are
// spatialized the same way where AL_SOFT_source_spatialize exists.
class OpenAlBackend : public AudioBackend {
 public:
  // None when no device or context can be opened (logged). deviceName none: the default.
  static std::unique_ptr<OpenAlBackend> Open(const char* deviceName = nullptr);
  ~OpenAlBackend() override;

  const char* Name() const override { return "openal"; }
  bool IsNull() const override { return false; }
  unsigned CreateVoice() override;
  void DestroyVoice(unsigned voice) override;
  void Start(unsigned voice, const AudioClip& clip, float offset,
             const VoiceParams& params) override;
  void SetParams(unsigned voice, const VoiceParams& params) override;
  void Pause(unsigned voice) override;
  void Resume(unsigned voice) override;
  void Stop(unsigned voice) override;
  void ForgetClip(const AudioClip& clip) override;

 private:
  OpenAlBackend() = default;
  unsigned BufferFor(const AudioClip& clip);

  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  bool spatializeStereo_ = false;
  std::unordered_map<const AudioClip*, unsigned> buffers_;
  std::unordered_map<unsigned, const AudioClip*> attached_;  // voice -> clip on it
};

}  // namespace ember

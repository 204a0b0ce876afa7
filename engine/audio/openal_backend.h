#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace ember {

// OpenAL Soft on the default device. One AL source per voice, one AL buffer per clip;
// clips from files longer than kStreamSeconds (the music) are streamed instead, a few
// short buffers decoded ahead as the frames go by, so no track is ever held whole.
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
  static constexpr float kStreamSeconds = 8.0f;
  static constexpr int kStreamBuffers = 4;  // a quarter second each: a second ahead
  struct Stream {
    void* file = nullptr;  // SNDFILE*
    int channels = 1, frequency = 44100;
    long frames = 0;       // the clip's length; reading stops there
    long position = 0;     // next frame to decode
    bool loop = false;
    bool ended = false;    // every frame is queued (not looping)
    unsigned buffers[kStreamBuffers] = {};
    std::vector<int16_t> scratch;
  };

  OpenAlBackend() = default;
  unsigned BufferFor(const AudioClip& clip);
  bool StartStream(unsigned voice, const AudioClip& clip, float offset, const VoiceParams& params);
  bool Refill(unsigned voice, Stream& s, unsigned buffer);
  void ServiceStream(unsigned voice, Stream& s);
  void EndStream(unsigned voice);

  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  bool spatializeStereo_ = false;
  std::unordered_map<const AudioClip*, unsigned> buffers_;
  std::unordered_map<unsigned, const AudioClip*> attached_;  // voice -> clip on it
  std::unordered_map<unsigned, std::unique_ptr<Stream>> streams_;  // voice -> its stream
};

}  // namespace ember

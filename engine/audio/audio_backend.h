#pragma once

namespace ember {

class AudioClip;

// What a device voice is told to do. Values are already combined (volume x groups,
// mute as 0 gain).
struct VoiceParams {
  float gain = 1.0f;
  float pitch = 1.0f;
  float pan = 0.0f;
  bool loop = false;
};

// The device side of audio. This base is the silent backend (no device, headless
// runs): every call does nothing, and sources keep their own state regardless.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const { return "null"; }
  virtual bool IsNull() const { return true; }

  // A voice plays one source at a time; 0 means none could be made.
  virtual unsigned CreateVoice() { return 0; }
  virtual void DestroyVoice(unsigned) {}
  // Starts clip on the voice at offset seconds.
  virtual void Start(unsigned, const AudioClip&, float, const VoiceParams&) {}
  virtual void SetParams(unsigned, const VoiceParams&) {}
  virtual void Pause(unsigned) {}
  virtual void Resume(unsigned) {}
  virtual void Stop(unsigned) {}
  // The clip is going away: free its device buffer.
  virtual void ForgetClip(const AudioClip&) {}
};

}  // namespace ember

/*
 * Plays clips through OpenAL, with one AL source per voice and one AL buffer per clip, shared by
 * the voices that play it. Open sets up the device and makes its context current, which the later
 * AL calls rely on. Start uploads a clip's samples on first use and attaches the buffer to the
 * voice; attached_ remembers which clip each voice holds. ForgetClip uses that record to free a
 * buffer, since AL refuses to delete one still attached to a source.
 */
#include "engine/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/core/debug.h"

namespace ember {

namespace {
ALCdevice* Dev(void* p) {
  return static_cast<ALCdevice*>(p);
}
ALCcontext* Ctx(void* p) {
  return static_cast<ALCcontext*>(p);
}

void PlacePan(ALuint src, float pan) {
  // On a unit half circle in front of the listener: equal loudness across the field.
  float x = std::clamp(pan, -1.0f, 1.0f);
  // The point stays at distance 1: pan 0.6 gives x 0.6 and z -0.8, and pan 0 lies straight ahead.
  alSource3f(src, AL_POSITION, x, 0.0f, -std::sqrt(1.0f - x * x));
}
}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(const char* deviceName) {
  ALCdevice* device = alcOpenDevice(deviceName);
  if (!device) {
    Debug::LogWarning("Audio: OpenAL could not open {} (error {:#x})",
                      deviceName ? deviceName : "the default device",
                      static_cast<unsigned>(alcGetError(nullptr)));
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    Debug::LogWarning("Audio: OpenAL could not create a context (error {:#x})",
                      static_cast<unsigned>(alcGetError(device)));
    // The context goes before its device, as alcCloseDevice fails while the device still has
    // contexts.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend());
  backend->device_ = device;
  backend->context_ = context;
  // Extension queries need a current context, so this comes after alcMakeContextCurrent.
  backend->spatializeStereo_ = alIsExtensionPresent("AL_SOFT_source_spatialize") == AL_TRUE;
  // Sources are placed only to pan them; distance must not change loudness.
  alDistanceModel(AL_NONE);
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  Debug::Log("Audio: OpenAL on {}", name ? name : "(unnamed device)");
  return backend;
}

OpenAlBackend::~OpenAlBackend() {
  // Buffers are deleted while the context is still current. AudioSystem::SetBackend has destroyed
  // the sources' voices by then, so none of those holds a buffer.
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  buffers_.clear();
  alcMakeContextCurrent(nullptr);
  if (context_) alcDestroyContext(Ctx(context_));
  if (device_) alcCloseDevice(Dev(device_));
}

unsigned OpenAlBackend::CreateVoice() {
  // Reading the error clears it, so the check below sees only what alGenSources did.
  alGetError();
  ALuint src = 0;
  alGenSources(1, &src);
  if (alGetError() != AL_NO_ERROR) {
    Debug::LogWarning("Audio: out of OpenAL sources");
    return 0;
  }
  // Positions count from the listener, so the pan point needs no listener position. Stereo buffers
  // are not placed in space by default; the spatialize flag makes panning work for them too.
  alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
  if (spatializeStereo_) alSourcei(src, AL_SOURCE_SPATIALIZE_SOFT, AL_TRUE);
  return src;
}

void OpenAlBackend::DestroyVoice(unsigned voice) {
  ALuint src = voice;
  alSourceStop(src);
  alSourcei(src, AL_BUFFER, 0);
  alDeleteSources(1, &src);
  attached_.erase(voice);
}

unsigned OpenAlBackend::BufferFor(const AudioClip& clip) {
  if (auto it = buffers_.find(&clip); it != buffers_.end()) return it->second;
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  ALenum format = clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  // This may decode the file, so the first start of a clip costs more than later ones.
  const std::vector<int16_t>& pcm = clip.data();
  alBufferData(buffer, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
               clip.frequency);
  // A refused clip is not stored, so the next Start tries the upload again.
  if (alGetError() != AL_NO_ERROR) {
    Debug::LogError("Audio: OpenAL refused the clip {}", clip.name);
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_[&clip] = buffer;
  return buffer;
}

void OpenAlBackend::Start(unsigned voice, const AudioClip& clip, float offset,
                          const VoiceParams& params) {
  ALuint src = voice;
  // AL does not let the buffer of a playing or paused source be changed, so the voice is stopped
  // first.
  alSourceStop(src);
  ALuint buffer = BufferFor(clip);
  if (buffer == 0) return;
  alSourcei(src, AL_BUFFER, static_cast<ALint>(buffer));
  attached_[voice] = &clip;
  SetParams(voice, params);
  // An offset set on a stopped source takes effect at the next play, so it must come before
  // alSourcePlay.
  alSourcef(src, AL_SEC_OFFSET, offset);
  alSourcePlay(src);
}

void OpenAlBackend::SetParams(unsigned voice, const VoiceParams& params) {
  ALuint src = voice;
  alSourcef(src, AL_GAIN, params.gain);
  // AL pitch must be positive; a held source (pitch 0) is kept as good as still.
  alSourcef(src, AL_PITCH, std::max(params.pitch, 0.0001f));
  alSourcei(src, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
  PlacePan(src, params.pan);
}

void OpenAlBackend::Pause(unsigned voice) {
  alSourcePause(voice);
}

void OpenAlBackend::Resume(unsigned voice) {
  ALint state = 0;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  // Playing a source that already plays would restart it from the beginning. Pause and UnPause
  // within one frame lead here with the voice never paused, and it must simply run on.
  if (state == AL_PAUSED) alSourcePlay(voice);
}

void OpenAlBackend::Stop(unsigned voice) {
  alSourceStop(voice);
}

void OpenAlBackend::ForgetClip(const AudioClip& clip) {
  // A clip that was never started has no buffer here.
  auto it = buffers_.find(&clip);
  if (it == buffers_.end()) return;
  // A buffer still attached to a source cannot be deleted; detach it first.
  for (auto& [voice, clipOfVoice] : attached_) {
    if (clipOfVoice != &clip) continue;
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
    // The entry stays with no clip, since erasing it inside the loop would upset the iteration;
    // the next Start on this voice fills it again.
    clipOfVoice = nullptr;
  }
  alDeleteBuffers(1, &it->second);
  buffers_.erase(it);
}

}  // namespace ember

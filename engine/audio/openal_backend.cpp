#include "engine/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <sndfile.h>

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
  // No effect sends: the game uses no effects, and each send costs every one of the 256
  // voices OpenAL Soft readies at creation its own buffers (0.75 MB in all).
  const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || !alcMakeContextCurrent(context)) {
    Debug::LogWarning("Audio: OpenAL could not create a context (error {:#x})",
                      static_cast<unsigned>(alcGetError(device)));
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend());
  backend->device_ = device;
  backend->context_ = context;
  backend->spatializeStereo_ = alIsExtensionPresent("AL_SOFT_source_spatialize") == AL_TRUE;
  // Sources are placed only to pan them; distance must not change loudness.
  alDistanceModel(AL_NONE);
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  Debug::Log("Audio: OpenAL on {}", name ? name : "(unnamed device)");
  return backend;
}

OpenAlBackend::~OpenAlBackend() {
  while (!streams_.empty()) EndStream(streams_.begin()->first);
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
  EndStream(voice);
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
  const std::vector<int16_t>& pcm = clip.data();
  alBufferData(buffer, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
               clip.frequency);
  // OpenAL keeps its own copy; a clip from a file drops the decoded samples until asked again.
  clip.ReleaseData();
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
  alSourceStop(src);
  EndStream(voice);
  if (!clip.SourceFile().empty() && clip.length() > kStreamSeconds &&
      StartStream(voice, clip, offset, params))
    return;
  ALuint buffer = BufferFor(clip);
  if (buffer == 0) return;
  alSourcei(src, AL_BUFFER, static_cast<ALint>(buffer));
  attached_[voice] = &clip;
  SetParams(voice, params);
  alSourcef(src, AL_SEC_OFFSET, offset);
  alSourcePlay(src);
}

void OpenAlBackend::SetParams(unsigned voice, const VoiceParams& params) {
  ALuint src = voice;
  alSourcef(src, AL_GAIN, params.gain);
  // AL pitch must be positive; a held source (pitch 0) is kept as good as still.
  alSourcef(src, AL_PITCH, std::max(params.pitch, 0.0001f));
  PlacePan(src, params.pan);
  auto it = streams_.find(voice);
  if (it == streams_.end()) {
    alSourcei(src, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    return;
  }
  // A stream loops by reading on from the start; the AL source itself never loops.
  it->second->loop = params.loop;
  ServiceStream(voice, *it->second);
}

bool OpenAlBackend::StartStream(unsigned voice, const AudioClip& clip, float offset,
                                const VoiceParams& params) {
  SF_INFO info{};
  SNDFILE* snd = sf_open(clip.SourceFile().c_str(), SFM_READ, &info);
  if (!snd) {
    Debug::LogError("Audio: cannot stream {} ({})", clip.SourceFile(), sf_strerror(nullptr));
    return false;
  }
  if (info.channels != clip.channels) {  // the file changed under us
    sf_close(snd);
    return false;
  }
  sf_command(snd, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  auto s = std::make_unique<Stream>();
  s->file = snd;
  s->channels = info.channels;
  s->frequency = info.samplerate;
  s->frames = std::min<long>(clip.samples(), static_cast<long>(info.frames));
  s->loop = params.loop;
  s->position = std::clamp(static_cast<long>(offset * static_cast<float>(s->frequency)), 0L,
                           std::max(0L, s->frames - 1));
  if (s->position > 0) sf_seek(snd, s->position, SEEK_SET);
  alGetError();
  alGenBuffers(kStreamBuffers, s->buffers);
  if (alGetError() != AL_NO_ERROR) {
    sf_close(snd);
    return false;
  }
  ALuint src = voice;
  alSourcei(src, AL_BUFFER, 0);
  alSourcei(src, AL_LOOPING, AL_FALSE);
  for (unsigned buffer : s->buffers)
    if (Refill(voice, *s, buffer)) alSourceQueueBuffers(src, 1, &buffer);
  streams_[voice] = std::move(s);
  attached_[voice] = nullptr;  // no clip buffer on the source
  SetParams(voice, params);
  alSourcePlay(src);
  return true;
}

// Decodes the next quarter second into buffer; false when nothing is left to queue.
bool OpenAlBackend::Refill(unsigned, Stream& s, unsigned buffer) {
  if (s.ended) return false;
  const long want = std::max(1, s.frequency / 4);
  s.scratch.resize(static_cast<size_t>(want) * s.channels);
  long got = 0;
  auto* snd = static_cast<SNDFILE*>(s.file);
  while (got < want) {
    if (s.position >= s.frames) {
      if (!s.loop || s.frames <= 0) break;
      sf_seek(snd, 0, SEEK_SET);
      s.position = 0;
    }
    const long n = std::min(want - got, s.frames - s.position);
    const sf_count_t read = sf_readf_short(snd, s.scratch.data() + got * s.channels, n);
    if (read <= 0) {  // a short file plays its missing frames as silence
      std::fill(s.scratch.begin() + got * s.channels, s.scratch.begin() + (got + n) * s.channels,
                int16_t{0});
      sf_seek(snd, s.position + n, SEEK_SET);
    }
    got += n;
    s.position += n;
  }
  if (got == 0) {
    s.ended = true;
    return false;
  }
  alBufferData(buffer, s.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.scratch.data(),
               static_cast<ALsizei>(got * s.channels * static_cast<long>(sizeof(int16_t))),
               s.frequency);
  return true;
}

void OpenAlBackend::ServiceStream(unsigned voice, Stream& s) {
  ALuint src = voice;
  ALint processed = 0;
  alGetSourcei(src, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0; --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(src, 1, &buffer);
    if (Refill(voice, s, buffer)) alSourceQueueBuffers(src, 1, &buffer);
  }
  // A long frame (a hidden window, a hitch) can drain the queue: the device stops the
  // source, and it goes on from the next buffer.
  ALint state = 0, queued = 0;
  alGetSourcei(src, AL_SOURCE_STATE, &state);
  alGetSourcei(src, AL_BUFFERS_QUEUED, &queued);
  if (state == AL_STOPPED && queued > 0) alSourcePlay(src);
}

void OpenAlBackend::EndStream(unsigned voice) {
  auto it = streams_.find(voice);
  if (it == streams_.end()) return;
  ALuint src = voice;
  alSourceStop(src);
  alSourcei(src, AL_BUFFER, 0);  // unqueues every buffer
  alDeleteBuffers(kStreamBuffers, it->second->buffers);
  sf_close(static_cast<SNDFILE*>(it->second->file));
  streams_.erase(it);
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
  EndStream(voice);  // a stopped stream starts afresh when played again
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

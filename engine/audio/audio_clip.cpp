#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <filesystem>

#include "engine/audio/audio_system.h"
#include "engine/core/debug.h"

namespace ember {

namespace {
// Music files are a few minutes at most; anything longer is a broken header.
constexpr sf_count_t MAX_FRAMES = 48000LL * 60 * 30;
}  // namespace

AudioClip::~AudioClip() {
  AudioSystem::ClipDestroyed(*this);
}

std::vector<std::string> AudioClip::Extensions() {
  return {".ogg", ".wav"};
}

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::string& file,
                                                   const std::string& resourcePath) {
  SF_INFO info{};
  SNDFILE* snd = sf_open(file.c_str(), SFM_READ, &info);
  if (!snd) {
    Debug::LogError("AudioClip: cannot decode {} ({})", file, sf_strerror(nullptr));
    return nullptr;
  }
  if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames < 0 ||
      info.frames > MAX_FRAMES) {
    Debug::LogError("AudioClip: {} has an unsupported layout ({} channels, {} Hz, {} frames)", file,
                    info.channels, info.samplerate, static_cast<long long>(info.frames));
    sf_close(snd);
    return nullptr;
  }
  // Vorbis and float WAVs may exceed full scale; libsndfile clips them when asked.
  sf_command(snd, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  std::vector<int16_t> data(static_cast<size_t>(info.frames) * info.channels);
  sf_count_t got = data.empty() ? 0 : sf_readf_short(snd, data.data(), info.frames);
  sf_close(snd);
  if (got < 0) got = 0;
  data.resize(static_cast<size_t>(got) * info.channels);
  std::string name = std::filesystem::path(resourcePath.empty() ? file : resourcePath).stem();
  return Create(name, std::move(data), info.channels, info.samplerate);
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, std::vector<int16_t> data,
                                             int channels, int frequency) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->channels = channels < 1 ? 1 : channels;
  clip->frequency = frequency;
  clip->data = std::move(data);
  clip->data.resize(clip->data.size() - clip->data.size() % clip->channels);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
  auto clip = Resources::Load<AudioClip>(resourcePath);
  if (!clip) Debug::LogError("Not found " + resourcePath);
  return clip;
}

}  // namespace ember

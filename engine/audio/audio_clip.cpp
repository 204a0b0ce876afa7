/*
 * Turns sound files or ready-made samples into clips whose length is fixed at creation. For a
 * file, loading keeps only its layout, data() decodes when held_ is false, and ReleaseData clears
 * that flag so the cycle can repeat. These const calls change shared mutable members without a
 * lock, so calls on one clip must not overlap.
 */
#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <filesystem>

#include "engine/audio/audio_system.h"
#include "engine/core/debug.h"
#include "engine/core/resources.h"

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
  std::string why;
  if (!CheckRegularFile(file, file_limit::AUDIO, &why)) {
    Debug::LogError("AudioClip: cannot read {}: {}", file, why);
    return nullptr;
  }
  SF_INFO info{};
  SNDFILE* snd = sf_open(file.c_str(), SFM_READ, &info);
  if (!snd) {
    Debug::LogError("AudioClip: cannot decode {} ({})", file, sf_strerror(nullptr));
    return nullptr;
  }
  // The cap is 86,400,000 frames, 30 minutes at 48 kHz, which also fits a 32-bit long when stored
  // in frames_.
  if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames < 0 ||
      info.frames > MAX_FRAMES) {
    Debug::LogError("AudioClip: {} has an unsupported layout ({} channels, {} Hz, {} frames)", file,
                    info.channels, info.samplerate, static_cast<long long>(info.frames));
    sf_close(snd);
    return nullptr;
  }
  sf_close(snd);
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::filesystem::path(resourcePath.empty() ? file : resourcePath).stem();
  clip->channels = info.channels;
  clip->frequency = info.samplerate;
  clip->frames_ = static_cast<long>(info.frames);
  clip->file_ = file;
  // The flag defaults to true for clips made in memory; cleared here, it makes the first data()
  // call decode.
  clip->held_ = false;
  return clip;
}

void AudioClip::Decode() const {
  // Set before the checks, so a file that fails is logged once and stays empty instead of being
  // retried at each data() call.
  held_ = true;
  const std::string& file = file_;
  std::string why;
  if (!CheckRegularFile(file, file_limit::AUDIO, &why)) {
    Debug::LogError("AudioClip: cannot read {}: {}", file, why);
    return;
  }
  SF_INFO info{};
  SNDFILE* snd = sf_open(file.c_str(), SFM_READ, &info);
  if (!snd) {
    Debug::LogError("AudioClip: cannot decode {} ({})", file, sf_strerror(nullptr));
    return;
  }
  // Vorbis and float WAVs may exceed full scale; libsndfile clips them when asked.
  sf_command(snd, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  // A file that grew is cut to the length seen at load. One that shrank from 1000 to 800 frames
  // gives 800 here while samples() still says 1000, so bound reads by data().size().
  sf_count_t frames = std::min<sf_count_t>(info.frames, frames_);
  if (info.channels != channels || frames < 0) frames = 0;  // the file changed under us
  data_.assign(static_cast<size_t>(frames) * channels, 0);
  sf_count_t got = data_.empty() ? 0 : sf_readf_short(snd, data_.data(), frames);
  sf_close(snd);
  if (got < frames)
    Debug::LogWarning("AudioClip: {} ends after {} of {} frames", file,
                      static_cast<long long>(std::max<sf_count_t>(got, 0)),
                      static_cast<long long>(frames));
  // The length stays as the header said, so playback state never jumps; missing frames
  // play as silence.
}

// ReleaseData empties the returned vector, so copy what is needed before calling it.
const std::vector<int16_t>& AudioClip::data() const {
  if (!held_) Decode();
  return data_;
}

void AudioClip::ReleaseData() const {
  if (file_.empty() || !held_) return;
  // Swapping with a temporary gives the memory back; clear() would keep the capacity.
  std::vector<int16_t>().swap(data_);
  held_ = false;
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, std::vector<int16_t> data,
                                             int channels, int frequency) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->channels = channels < 1 ? 1 : channels;
  clip->frequency = frequency;
  clip->data_ = std::move(data);
  // Drops an incomplete last frame: 5 stereo samples become 4, or 2 frames. The channel minimum
  // above keeps this modulo from dividing by zero.
  clip->data_.resize(clip->data_.size() - clip->data_.size() % clip->channels);
  clip->frames_ = static_cast<long>(clip->data_.size()) / clip->channels;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
  auto clip = Resources::Load<AudioClip>(resourcePath);
  if (!clip) Debug::LogError("Not found " + resourcePath);
  return clip;
}

}  // namespace ember

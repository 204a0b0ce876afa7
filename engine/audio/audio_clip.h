#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"

namespace ember {

// Decoded sound: interleaved 16-bit PCM, one or two channels. Loaded from "Sound/..."
// and "Music/..." (WAV or Ogg Vorbis) through Resources::Load<AudioClip>.
class AudioClip : public Resource {
 public:
  AudioClip() = default;
  ~AudioClip() override;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  std::string name;  // the file name without folder and extension
  int channels = 1;
  int frequency = 44100;

  // Interleaved frames. A clip loaded from a file reads only the file's header at load
  // time and decodes on first use, so starting the game does not decode every track.
  const std::vector<int16_t>& data() const;
  // Frees the decoded samples of a clip loaded from a file (the next data() decodes it
  // again); a clip made in memory keeps them. Back ends call it once they hold a copy.
  void ReleaseData() const;
  bool DataHeld() const { return held_; }
  // The file a loaded clip decodes from (empty for clips made in memory); long clips are
  // streamed from it instead of decoded whole.
  const std::string& SourceFile() const { return file_; }

  // Frames per channel.
  long samples() const { return frames_; }
  // Seconds at pitch 1.
  float length() const {
    return frequency > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency) : 0.0f;
  }

  static std::vector<std::string> Extensions();  // ".ogg", ".wav"
  // Decodes a file with libsndfile; none (logged) when it is not a readable sound.
  static std::shared_ptr<AudioClip> LoadFromFile(const std::string& file,
                                                 const std::string& resourcePath);
  // A clip made in memory (generated content, tests).
  static std::shared_ptr<AudioClip> Create(const std::string& name, std::vector<int16_t> data,
                                           int channels, int frequency);
  // Resources::Load with the content error the game expects: "Not found " + path.
  static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);

 private:
  void Decode() const;

  mutable std::vector<int16_t> data_;
  std::string file_;           // where a loaded clip's samples come from
  mutable bool held_ = true;   // data_ is decoded (always, for clips made in memory)
  long frames_ = 0;
};

}  // namespace ember

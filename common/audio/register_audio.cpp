#include <nlohmann/json.hpp>

#include "common/audio/music.h"
#include "common/audio/sound.h"
#include "engine/app/app.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component_registry.h"
#include "engine/core/debug.h"
#include "engine/core/fields.h"
#include "engine/core/resources.h"
#include "engine/core/statics.h"

using namespace ember;

namespace common {

namespace {

// "audioMixer": a mixer resource path ("Audio/Main"); absent means the engine's mixer.
void ReadMixer(const nlohmann::json& j, std::shared_ptr<AudioMixer>& out, ReadContext& ctx) {
  std::string path;
  if (!fields::Get(j, "audioMixer", path, ctx) || path.empty()) return;
  // A missing mixer is a content error: the engine's mixer stands in.
  out = Resources::Load<AudioMixer>(path);
  if (!out)
    Debug::LogError("{}: {}: no mixer at {}; using the default", ctx.file, ctx.nodePath, path);
}

// A clip field holds a resource path; a missing clip is a content error (silence), and
// the effect then falls back to its own file.
void ReadClip(const nlohmann::json& j, const char* key, std::shared_ptr<AudioClip>& out,
              ReadContext& ctx) {
  std::string path;
  if (fields::Get(j, key, path, ctx) && !path.empty()) out = AudioClip::Load(path);
}

void ReadSound(Component& c, const nlohmann::json& j, ReadContext& ctx) {
  auto& s = static_cast<Sound&>(c);
  ReadMixer(j, s.audioMixer, ctx);
  ReadClip(j, "decide", s.decide, ctx);
  ReadClip(j, "cancel", s.cancel, ctx);
  ReadClip(j, "cursor", s.cursor, ctx);
  ReadClip(j, "click", s.click, ctx);
  ReadClip(j, "pause", s.pause, ctx);
  ReadClip(j, "tips", s.tips, ctx);
  ReadClip(j, "beep", s.beep, ctx);
  ReadClip(j, "dispCapture", s.dispCapture, ctx);
}

void ReadMusic(Component& c, const nlohmann::json& j, ReadContext& ctx) {
  ReadMixer(j, static_cast<Music&>(c).audioMixer, ctx);
}

}  // namespace

void RegisterCommonAudio(App&) {
  ComponentRegistry::Register<Sound>(ReadSound);
  ComponentRegistry::Register<Music>(ReadMusic);
  Statics::Register("Sound", [] { Sound::Reset(); });
  Statics::Register("Music", [] { Music::Reset(); });
}

}  // namespace common

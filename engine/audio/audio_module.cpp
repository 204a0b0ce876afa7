#include "engine/app/app.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/component_registry.h"
#include "engine/core/debug.h"
#include "engine/core/fields.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"

namespace ember {

namespace {

// Advances every source after the game's LateUpdate, on real frame time: audio is not
// sped up by the time scale.
class AudioModule : public EngineModule {
 public:
  const char* Name() const override { return "Audio"; }
  void Init(App& app) override { AudioSystem::Init(app.options().headless); }
  void Shutdown() override { AudioSystem::Shutdown(); }
  void PostUpdate() override { AudioSystem::Update(Time::unscaledDeltaTime); }
};

// Template fields: "clip" (resource path), "volume", "pitch", "loop", "panStereo",
// "mute", "playOnAwake", "mixer" (resource path; default the engine's mixer) and
// "output" (a group name of that mixer, "SE" or "BGM").
void ReadAudioSource(Component& c, const nlohmann::json& j, ReadContext& ctx) {
  auto& s = static_cast<AudioSource&>(c);
  std::string clipPath;
  if (fields::Get(j, "clip", clipPath, ctx) && !clipPath.empty())
    s.SetClip(AudioClip::Load(clipPath));
  float f = 0.0f;
  if (fields::Get(j, "volume", f, ctx)) s.SetVolume(f);
  if (fields::Get(j, "pitch", f, ctx)) s.SetPitch(f);
  if (fields::Get(j, "panStereo", f, ctx)) s.SetPanStereo(f);
  fields::Get(j, "loop", s.loop, ctx);
  fields::Get(j, "mute", s.mute, ctx);
  fields::Get(j, "playOnAwake", s.playOnAwake, ctx);
  std::string mixerPath, output;
  fields::Get(j, "mixer", mixerPath, ctx);
  if (fields::Get(j, "output", output, ctx) && !output.empty()) {
    auto mixer = mixerPath.empty() ? AudioMixer::Main() : Resources::Load<AudioMixer>(mixerPath);
    auto groups =
        mixer ? mixer->FindMatchingGroups(output) : std::vector<std::shared_ptr<AudioMixerGroup>>{};
    // A missing group is a content error: the source plays ungrouped.
    if (groups.empty())
      Debug::LogError("{}: {}: no mixer group named {}", ctx.file, ctx.nodePath, output);
    else
      s.outputAudioMixerGroup = groups.front();
  }
}

}  // namespace

void RegisterAudioModule(App& app) {
  ComponentRegistry::Register<AudioSource>(ReadAudioSource);
  Statics::Register("Audio", [] { AudioSystem::Reset(); });
  app.AddModule(std::make_unique<AudioModule>());
}

}  // namespace ember

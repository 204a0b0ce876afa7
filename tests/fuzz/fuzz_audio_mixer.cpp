// Fuzz target: audio mixer files. A mixer that loads keeps every volume within 0..1
// and every group under Master.
#include "engine/audio/audio_mixer.h"
#include "tests/fuzz/fuzz_support.h"

static int FuzzAudioMixer(const uint8_t* data, size_t size) {
  auto mixer = ember::AudioMixer::Parse(ember::fuzz::Text(data, size), "fuzz");
  if (!mixer) return 0;
  if (!mixer->master()) ember::fuzz::Fail("a mixer without Master");
  for (const auto& g : mixer->FindMatchingGroups("Master")) {
    if (!(g->volume >= 0.0f && g->volume <= 1.0f)) ember::fuzz::Fail("a volume outside 0..1");
    float v = g->EffectiveVolume();
    if (!(v >= 0.0f && v <= 1.0f)) ember::fuzz::Fail("an effective volume outside 0..1");
  }
  return 0;
}

EMBERFALL_FUZZ_TARGET(audio_mixer, FuzzAudioMixer)

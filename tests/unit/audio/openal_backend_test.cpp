#include "engine/audio/openal_backend.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "tests/support/test_app.h"
#include "tests/unit/audio/audio_test_support.h"

namespace ember {
namespace {

using test::LogCapture;
using test::TestApp;

// OpenAL Soft reads its driver list once, at its first use in the process: choose its
// own null output (a device without a sound card) before any test runs.
const bool useNullOutput = [] { return setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();

TestApp::Config Bare() {
  TestApp::Config c;
  c.registerGame = false;
  return c;
}

TEST(OpenAlBackend, NoDeviceFallsBackToTheSilentBackend) {
  TestApp app(Bare());
  LogCapture log;
  AudioSystem::Init(/*headless=*/false, "No Such Device");
  EXPECT_TRUE(AudioSystem::IsNull());
  EXPECT_TRUE(log.Has("Audio: no sound device; playing silently"));

  auto* s = app.scene().CreateNode("Speaker")->AddComponent<AudioSource>();
  s->SetClip(AudioClip::Create("Beep", std::vector<int16_t>(600, 0), 1, 6000));
  s->Play();
  app.Step(5);
  EXPECT_TRUE(s->isPlaying());  // the same state as with a device
}

ALint StateOf(unsigned voice) {
  ALint state = 0;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  return state;
}

// On OpenAL Soft's null output: the real AL path without a sound card.
TEST(OpenAlBackend, DrivesAlSourcesOnADevice) {
  ASSERT_TRUE(useNullOutput);
  TestApp app(Bare());
  auto backend = OpenAlBackend::Open();
  if (!backend) GTEST_SKIP() << "OpenAL Soft has no null output here";
  AudioSystem::SetBackend(std::move(backend));

  auto* s = app.scene().CreateNode("Speaker")->AddComponent<AudioSource>();
  // Two seconds, so the device cannot finish it while the test runs.
  s->SetClip(AudioClip::Create("Tone", std::vector<int16_t>(2 * 44100 * 2, 100), 2, 44100));
  s->SetVolume(0.5f);
  s->SetPitch(1.25f);
  s->Play();
  app.Step();
  ASSERT_NE(s->voice, 0u);
  EXPECT_EQ(StateOf(s->voice), AL_PLAYING);
  ALfloat gain = 0, pitch = 0;
  alGetSourcef(s->voice, AL_GAIN, &gain);
  alGetSourcef(s->voice, AL_PITCH, &pitch);
  EXPECT_FLOAT_EQ(gain, 0.5f);
  EXPECT_FLOAT_EQ(pitch, 1.25f);

  s->mute = true;
  s->Pause();
  app.Step();
  alGetSourcef(s->voice, AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.0f);
  EXPECT_EQ(StateOf(s->voice), AL_PAUSED);
  s->UnPause();
  app.Step();
  EXPECT_EQ(StateOf(s->voice), AL_PLAYING);
  s->Stop();
  app.Step();
  EXPECT_EQ(StateOf(s->voice), AL_STOPPED);
  // A clip freed while its buffer sits on a voice is detached first.
  s->SetClip(nullptr);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  AudioSystem::SetBackend(nullptr);
}

}  // namespace
}  // namespace ember

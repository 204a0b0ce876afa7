#include "engine/audio/openal_backend.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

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

// A mono 16-bit WAV of the given length at 8 kHz, a quiet square wave.
std::string WriteWav(const std::string& name, float seconds) {
  const std::string file = (std::filesystem::temp_directory_path() / name).string();
  const uint32_t rate = 8000, frames = static_cast<uint32_t>(seconds * rate), bytes = frames * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>((i / 20) % 2 ? 300 : -300));
  return file;
}

ALint Queued(unsigned voice) {
  ALint n = 0;
  alGetSourcei(voice, AL_BUFFERS_QUEUED, &n);
  return n;
}

// Long clips from files (the music) stream: never decoded whole, a few buffers queued;
// short ones are decoded once and their samples dropped when OpenAL holds them.
TEST(OpenAlBackend, StreamsLongClipsAndDropsDecodedSamplesOfShortOnes) {
  ASSERT_TRUE(useNullOutput);
  TestApp app(Bare());
  auto backend = OpenAlBackend::Open();
  if (!backend) GTEST_SKIP() << "OpenAL Soft has no null output here";
  AudioSystem::SetBackend(std::move(backend));
  const std::string longFile = WriteWav("emberfall_stream_test.wav", 20.0f);
  const std::string shortFile = WriteWav("emberfall_short_test.wav", 0.5f);
  auto music = AudioClip::LoadFromFile(longFile, "Music/Long");
  auto beep = AudioClip::LoadFromFile(shortFile, "Sound/Short");
  ASSERT_TRUE(music && beep);

  auto* m = app.scene().CreateNode("Music")->AddComponent<AudioSource>();
  m->SetClip(music);
  m->loop = true;
  m->Play();
  app.Step();
  ASSERT_NE(m->voice, 0u);
  EXPECT_EQ(StateOf(m->voice), AL_PLAYING);
  EXPECT_GT(Queued(m->voice), 1);
  EXPECT_FALSE(music->DataHeld());
  ALint looping = AL_TRUE;
  alGetSourcei(m->voice, AL_LOOPING, &looping);
  EXPECT_EQ(looping, AL_FALSE);  // the stream loops itself
  m->Pause();
  app.Step(3);
  EXPECT_EQ(StateOf(m->voice), AL_PAUSED);  // not restarted by the stream's upkeep
  m->UnPause();
  app.Step();
  EXPECT_EQ(StateOf(m->voice), AL_PLAYING);
  m->Stop();
  app.Step(3);
  EXPECT_EQ(StateOf(m->voice), AL_STOPPED);
  EXPECT_EQ(Queued(m->voice), 0);
  m->Play();
  app.Step();
  EXPECT_EQ(StateOf(m->voice), AL_PLAYING);

  auto* b = app.scene().CreateNode("Beep")->AddComponent<AudioSource>();
  b->SetClip(beep);
  b->Play();
  app.Step();
  ASSERT_NE(b->voice, 0u);
  EXPECT_EQ(Queued(b->voice), 1);  // one whole buffer
  EXPECT_FALSE(beep->DataHeld());
  EXPECT_EQ(beep->data().size(), 4000u);  // decoded again when asked
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  AudioSystem::SetBackend(nullptr);
  std::filesystem::remove(longFile);
  std::filesystem::remove(shortFile);
}

}  // namespace
}  // namespace ember

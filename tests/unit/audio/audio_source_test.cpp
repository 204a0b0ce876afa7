/*
 * Checks playback timing, levels, mixer groups, clip decoding and the calls made to a sound
 * device. The source tests run on the silent backend, where the position advances with the app's
 * fixed 1/60 s frames, so durations can be counted in steps. One test swaps in a recording backend
 * to see which state changes reach a device, and in what order. The mixer tests need no app, while
 * the clip tests start one whose assets folder is the audio fixtures.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/core/time.h"
#include "tests/support/test_app.h"
#include "tests/unit/audio/audio_test_support.h"
#include "tests/support/source_paths.h"

namespace ember {
namespace {

using test::LogCapture;
using test::TestApp;

constexpr int RATE = 6000;  // 0.5 s clip = 3000 frames; 1/60 s frames: 30 frames

std::shared_ptr<AudioClip> HalfSecondClip() {
  // 3000 zero samples, mono, at 6000 Hz give 3000 / 6000 = 0.5 s.
  return AudioClip::Create("Half", std::vector<int16_t>(RATE / 2, 0), 1, RATE);
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : app_(Config()) {
    // The scene's node holds the component; this pointer is just a view of it and must not be used
    // once the node is destroyed.
    source = app_.scene().CreateNode("Speaker")->AddComponent<AudioSource>();
    source->SetClip(HalfSecondClip());
  }
  static TestApp::Config Config() {
    TestApp::Config c;
    c.registerGame = false;
    return c;
  }
  // Frames after Play until the source has stopped (the frame of Play included).
  int FramesUntilStopped(int limit = 1000) {
    // Counts from 1, so a source that stops during the first step gives 1; -1 means it was still
    // playing after limit frames.
    for (int i = 1; i <= limit; ++i) {
      app_.Step();
      if (!source->isPlaying()) return i;
    }
    return -1;
  }

  TestApp app_;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, HeadlessUsesTheSilentBackend) {
  EXPECT_TRUE(AudioSystem::IsNull());
  EXPECT_FALSE(source->isPlaying());
}

// The play frame itself does not advance; then 0.5 s / pitch of 1/60 s frames.
TEST_F(AudioSourceTest, PlaysForClipLengthOverPitchInRealTime) {
  // At pitch 2 the clip lasts 0.25 s, which is 15 frames plus the play frame, so 16; at pitch 0.5
  // it lasts 60 + 1. The last row expects the same 31 as the first, because timeScale must not
  // speed up sound.
  struct Case {
    float pitch;
    float timeScale;
    int frames;
  } cases[] = {{1.0f, 1.0f, 31}, {2.0f, 1.0f, 16}, {0.5f, 1.0f, 61}, {1.0f, 3.0f, 31}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " timeScale " << c.timeScale);
    Time::timeScale = c.timeScale;
    source->SetPitch(c.pitch);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    int frames = FramesUntilStopped();
    EXPECT_GE(frames, c.frames - 1);
    EXPECT_LE(frames, c.frames + 1);
    // A source that ran out is rewound, so the next case starts from zero.
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
  }
}

TEST_F(AudioSourceTest, PlayWhilePlayingRestartsFromTheStart) {
  source->Play();
  app_.Step(21);
  // 21 steps less the play frame leave 20 frames of progress.
  EXPECT_NEAR(source->time(), 20.0f / 60.0f, 1e-4);
  source->Play();
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  // A restart has the whole clip ahead, about 31 frames; had the old position been kept, about 10
  // would remain.
  EXPECT_GE(FramesUntilStopped(), 30);
}

TEST_F(AudioSourceTest, LoopingSourceWrapsAndNeverEnds) {
  source->loop = true;
  source->Play();
  app_.Step(1 + 75);  // 1.25 s into a 0.5 s clip
  EXPECT_TRUE(source->isPlaying());
  // Two whole passes of 0.5 s drop out of 1.25 s, leaving 0.25 s.
  EXPECT_NEAR(source->time(), 0.25f, 1e-3);
  source->loop = false;  // ends at the end of the current pass
  // From 0.25 s there are 15 frames left in the pass; the bound allows one more.
  EXPECT_LE(FramesUntilStopped(), 16);
}

TEST_F(AudioSourceTest, StopRewindsAndPauseHoldsThePosition) {
  source->Play();
  // Ten frames of progress, so 20 of the clip's 30 are left to play after the resume.
  app_.Step(11);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  float held = source->time();
  app_.Step(100);
  EXPECT_FLOAT_EQ(source->time(), held);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  int rest = FramesUntilStopped();
  EXPECT_GE(rest, 19);
  EXPECT_LE(rest, 21);

  source->Play();
  app_.Step(5);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  source->UnPause();  // only a paused source resumes
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MutedSourceKeepsTimeSilently) {
  source->SetVolume(0.8f);
  source->mute = true;
  source->Play();
  // Muting zeroes the effective volume but keeps the set volume of 0.8, which returns below
  // without another SetVolume.
  EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.0f);
  app_.Step(11);
  source->mute = false;  // audible where it is
  EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.8f);
  EXPECT_NEAR(source->time(), 10.0f / 60.0f, 1e-4);
  // Ten of 30 frames passed while muted, so about 20 remain; a source that had waited would need
  // about 30.
  EXPECT_LE(FramesUntilStopped(), 21);
}

TEST_F(AudioSourceTest, LevelsAreClamped) {
  struct Case {
    // Each row feeds one number to three setters. The ranges are 0 to 1 for volume, 0 to 3 for
    // pitch and -1 to 1 for pan, so 2.5 is cut for volume and pan but kept as a pitch. NaN
    // compares false with everything and could slip through a plain clamp; it must give 0, 1 and
    // 0.
    float in, volume, pitch, pan;
  } cases[] = {{-1.0f, 0.0f, 0.0f, -1.0f},
               {0.5f, 0.5f, 0.5f, 0.5f},
               {2.5f, 1.0f, 2.5f, 1.0f},
               {9.0f, 1.0f, 3.0f, 1.0f},
               {NAN, 0.0f, 1.0f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    source->SetVolume(c.in);
    source->SetPitch(c.in);
    source->SetPanStereo(c.in);
    EXPECT_FLOAT_EQ(source->volume(), c.volume);
    EXPECT_FLOAT_EQ(source->pitch(), c.pitch);
    EXPECT_FLOAT_EQ(source->panStereo(), c.pan);
  }
}

TEST_F(AudioSourceTest, PitchZeroHoldsAndClipChangeStops) {
  source->Play();
  app_.Step(3);
  // Pitch 0 freezes the position without ending or pausing playback: isPlaying stays true however
  // many frames pass.
  source->SetPitch(0.0f);
  float t = source->time();
  app_.Step(200);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), t);
  // The new clip has the same content but is another object, and that is enough to stop the
  // source.
  source->SetClip(HalfSecondClip());
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MissingClipLogsAndPlaysSilence) {
  LogCapture log;
  // The failed load gives a null clip, which SetClip accepts; Play then has nothing to start.
  source->SetClip(AudioClip::Load("Sound/NoSuchEffect"));
  EXPECT_TRUE(log.Has("Not found Sound/NoSuchEffect"));
  EXPECT_EQ(source->clip(), nullptr);
  source->Play();
  app_.Step(2);
  EXPECT_FALSE(source->isPlaying());
  // A clip with no samples is refused as well, right at Play and without a frame in between.
  source->SetClip(AudioClip::Create("Empty", {}, 1, RATE));
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheSystem) {
  source->Play();
  Node* node = source->node();
  app_.scene().Destroy(node);
  app_.Step(2);
  // The old pointer is compared as an address and not followed, since the component may be gone by
  // now.
  for (AudioSource* s : AudioSystem::Sources()) EXPECT_NE(s, source);
}

TEST_F(AudioSourceTest, DisablingStops) {
  source->Play();
  app_.Step();
  // Deactivating the node stops its source at once, before another frame runs.
  source->node()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST(AudioMixer, DefaultGroupsAndGroupVolume) {
  auto mixer = AudioMixer::CreateDefault();
  auto se = mixer->FindMatchingGroups("SE");
  // The search looks at group paths, so "SE" finds Master/SE, while "Master" below matches the
  // root and both children.
  ASSERT_EQ(se.size(), 1u);
  EXPECT_EQ(se[0]->path, "Master/SE");
  EXPECT_EQ(mixer->FindMatchingGroups("Master/BGM").size(), 1u);
  EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 3u);  // the root and its children
  EXPECT_TRUE(mixer->FindMatchingGroups("Voice").empty());

  AudioSource source;
  source.outputAudioMixerGroup = se[0];
  source.SetVolume(0.8f);
  se[0]->volume = 0.5f;
  // Volumes multiply up the group tree: 0.8 * 0.5 = 0.4 here, then 0.2 once the root is halved
  // too. Muting the root silences the groups under it.
  EXPECT_FLOAT_EQ(source.EffectiveVolume(), 0.4f);
  mixer->master()->volume = 0.5f;
  EXPECT_FLOAT_EQ(source.EffectiveVolume(), 0.2f);
  mixer->master()->mute = true;
  EXPECT_FLOAT_EQ(source.EffectiveVolume(), 0.0f);
  // A source's group keeps its mixer alive.
  mixer.reset();
  EXPECT_EQ(source.outputAudioMixerGroup->mixer->GroupCount(), 3);
}

TEST(AudioMixer, ParsesGroupsAndRejectsBadFiles) {
  LogCapture log;
  auto mixer = AudioMixer::Parse(
      R"({"groups": [{"name": "SE", "volume": 0.7}, {"name": "Jingle", "parent": "SE"}]})", "test");
  ASSERT_TRUE(mixer);
  EXPECT_FLOAT_EQ(mixer->FindGroup("SE")->volume, 0.7f);
  // A group without a parent entry hangs under Master, and a named parent extends the path from
  // there.
  EXPECT_EQ(mixer->FindGroup("Jingle")->path, "Master/SE/Jingle");
  // In turn: text that is not JSON, groups that is not a list, a group without a name, and a
  // parent that does not exist.
  for (const char* bad : {"not json", R"({"groups": 3})", R"({"groups": [{"volume": 1}]})",
                          R"({"groups": [{"name": "A", "parent": "Nope"}]})"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(AudioMixer::Parse(bad, "test"));
  }
  // One error per bad text, and none from the valid one parsed under the same capture.
  EXPECT_EQ(log.errors.size(), 4u);
}

class AudioClipTest : public ::testing::Test {
 protected:
  static TestApp::Config Config() {
    TestApp::Config c;
    c.registerGame = false;
    c.assetsDir = std::string(EMBERFALL_TEST_FIXTURES) + "/audio";
    return c;
  }
  TestApp app_{Config()};
};

TEST_F(AudioClipTest, DecodesWavByResourcePath) {
  auto tone = Resources::Load<AudioClip>("sound/tone");  // any case
  ASSERT_TRUE(tone);
  EXPECT_EQ(tone->name, "tone");
  EXPECT_EQ(tone->channels, 1);
  EXPECT_EQ(tone->frequency, 8000);
  EXPECT_EQ(tone->samples(), 2000);
  EXPECT_FLOAT_EQ(tone->length(), 0.25f);
  // A non-zero sample shows that real audio was decoded, not just a buffer of the right size.
  EXPECT_NE(tone->data()[20], 0);

  auto stereo = AudioClip::Load("Music/Stereo");
  ASSERT_TRUE(stereo);
  EXPECT_EQ(stereo->channels, 2);
  EXPECT_FLOAT_EQ(stereo->length(), 0.5f);
}

TEST_F(AudioClipTest, DecodesOggVorbis) {
  std::string dir = test::MakeTempDir("emberfall-ogg");
  std::string file = dir + "/Chime.ogg";
  SF_INFO info{};
  // For writing, libsndfile takes the channels, rate and format from the caller; the other fields
  // stay zero.
  info.channels = 1;
  info.samplerate = 22050;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
  // 22050 samples at 22050 Hz make one second of a 440 Hz tone.
  std::vector<short> pcm(22050);
  for (size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = static_cast<short>(6000 * std::sin(2 * M_PI * 440 * i / 22050.0));
  sf_writef_short(out, pcm.data(), static_cast<sf_count_t>(pcm.size()));
  // Closing finishes the file, so it has to come before the load.
  sf_close(out);

  auto clip = AudioClip::LoadFromFile(file, "Sound/Chime");
  // Removed before the assertions, because a failing ASSERT returns at once and would leave the
  // folder behind.
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "Chime");
  EXPECT_NEAR(clip->length(), 1.0f, 0.01f);
}

TEST_F(AudioClipTest, BrokenFileIsLoggedAndSilent) {
  LogCapture log;
  EXPECT_FALSE(Resources::Load<AudioClip>("Sound/Broken"));
  EXPECT_FALSE(log.errors.empty());
}

// Records what the module tells a device, to check the mirroring of source state.
class RecordingBackend : public AudioBackend {
 public:
  // Owned by the test, not the backend, so the final "destroy" can still be read after the backend
  // is gone.
  std::vector<std::string>* calls;
  VoiceParams last;
  explicit RecordingBackend(std::vector<std::string>* c) : calls(c) {}
  const char* Name() const override { return "recording"; }
  bool IsNull() const override { return false; }
  // Ids start at 1, which keeps 0 free to mean no voice.
  unsigned CreateVoice() override { return ++voices; }
  void DestroyVoice(unsigned) override { calls->push_back("destroy"); }
  void Start(unsigned, const AudioClip& clip, float offset, const VoiceParams& p) override {
    // The offset is noted in 1/60 s units with the fraction cut off, so 0.275 s becomes 16.
    calls->push_back("start " + clip.name + " " + std::to_string(static_cast<int>(offset * 60)));
    last = p;
  }
  // Not added to calls, so parameter updates do not crowd the expected list; the latest values
  // stay in last.
  void SetParams(unsigned, const VoiceParams& p) override { last = p; }
  void Pause(unsigned) override { calls->push_back("pause"); }
  void Resume(unsigned) override { calls->push_back("resume"); }
  void Stop(unsigned) override { calls->push_back("stop"); }
  unsigned voices = 0;
};

TEST_F(AudioSourceTest, DeviceMirrorsTheSourceState) {
  std::vector<std::string> calls;
  auto backend = std::make_unique<RecordingBackend>(&calls);
  // Ownership moves to AudioSystem on the next line; this pointer is good until the backend is
  // replaced at the end.
  RecordingBackend* rec = backend.get();
  AudioSystem::SetBackend(std::move(backend));
  app_.Step();
  EXPECT_TRUE(calls.empty());  // a source that never played has no voice

  source->SetVolume(0.5f);
  source->SetPitch(1.5f);
  source->SetPanStereo(-0.25f);
  source->loop = true;
  source->Play();
  app_.Step(5);
  source->Pause();
  app_.Step();
  source->UnPause();
  source->mute = true;
  app_.Step();
  source->SetTime(0.25f);  // the device restarts there, one frame (1.5/60 s) on
  app_.Step();
  source->Pause();
  source->SetTime(0.1f);  // a seek while paused is heard from the resume
  app_.Step(3);
  source->UnPause();
  app_.Step();
  source->Stop();
  app_.Step();
  // Seek offsets include one frame at pitch 1.5: 0.25 s is 15 units plus 1.5, cut to 16, and 0.1 s
  // is 6 plus 1.5, cut to 7. Muting adds no entry, and the seek during the pause shows up as a
  // start in place of a resume.
  EXPECT_EQ(calls, (std::vector<std::string>{"start Half 0", "pause", "resume", "start Half 16",
                                             "pause", "start Half 7", "stop"}));
  // The source is still muted, so the device gets gain 0 although the volume is 0.5.
  EXPECT_FLOAT_EQ(rec->last.gain, 0.0f);
  EXPECT_FLOAT_EQ(rec->last.pitch, 1.5f);
  EXPECT_FLOAT_EQ(rec->last.pan, -0.25f);
  EXPECT_TRUE(rec->last.loop);
  AudioSystem::SetBackend(nullptr);
  EXPECT_EQ(calls.back(), "destroy");
}

}  // namespace
}  // namespace ember

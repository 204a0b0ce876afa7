/*
 * Tests the static Sound and Music players against the game's audio tables, with silent WAV files
 * written to a temporary folder. The fixture installs the tables and starts an app whose "System"
 * node carries both players; playback then moves on as Step runs frames, so the timing checks
 * count frames. The players keep their sources in static lists indexed by id, and the helpers
 * reach into those lists, so a test must start the players before using them. The expected values
 * stand in tables whose row order also matters to some tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "common/audio/music.h"
#include "common/audio/sound.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/node_template.h"
#include "engine/platform/prefs.h"
#include "game/game_audio_tables.h"
#include "tests/support/test_app.h"
#include "tests/unit/audio/audio_test_support.h"

namespace {

using common::Music;
using common::Sound;
using ember::AudioSource;
using ember::test::LogCapture;
using ember::test::TestApp;
using game::BGM;
using game::SE;

// At 60 frames a second this is 100 samples a frame, so the clips last whole frames: 3000 samples
// are 30 frames and 6000 are 60.
constexpr int RATE = 6000;

// One expected effect, with the levels its source should hold right after loading.
struct EffectRow {
  SE id;
  const char* file;
  float volume;  // as the source holds it (capped at 1)
  float pitch;
};
// The rows follow the order in which Sound loads its effects, because the missing-file test
// compares the log line by line. Two ids may name one file and differ in pitch, as the two
// GetItemDown rows do.
const EffectRow EFFECTS[] = {
    {SE::BOMB, "Bomb", 0.5f, 1.0f},
    {SE::BURN, "Burn", 0.6f, 1.4f},
    {SE::COLLAPSE, "Collapse", 0.4f, 1.0f},
    {SE::DEATH_CRY, "DeathCry", 1.0f, 1.0f},
    {SE::HELP, "Help", 1.0f, 1.0f},
    {SE::ESCAPE, "Escape", 1.0f, 1.0f},
    {SE::COMBO, "Combo", 1.0f, 1.0f},
    {SE::BEEP_WALL, "BeepWall", 1.0f, 1.0f},
    {SE::BEEP_HOST, "BeepHost", 1.0f, 1.0f},
    {SE::VANISH, "Vanish", 1.0f, 1.0f},
    {SE::STACK, "Stack", 0.1f, 1.0f},
    {SE::ITEM_APPEAR_2, "ItemAppearD2", 1.0f, 1.0f},
    {SE::ITEM_APPEAR_1, "ItemAppearD1", 1.0f, 1.0f},
    {SE::ITEM_DOWN_2, "GetItemDown", 1.0f, 1.0f},
    {SE::ITEM_DOWN_1, "GetItemDown", 1.0f, 0.75f},
    {SE::TITLE_CALL, "TitleCall", 1.0f, 1.0f},
    {SE::GAME_START, "GameStart", 1.0f, 1.0f},
    {SE::GAME_OVER, "GameOver", 1.0f, 1.0f},
    {SE::CHECK_MATE, "CheckMate", 1.0f, 1.0f},
    {SE::NEW_RECORD, "NewRecord", 1.0f, 1.0f},
    {SE::PAUSE, "Pause", 1.0f, 1.0f},
    {SE::UNLOCK, "Unlock", 1.0f, 1.0f},
};
// The position in this array is the numeric value of Sound::SE, so a new entry has to go in at the
// same place as in the enum.
const char* const SYSTEM_FILES[] = {"Decide", "Cancel", "Cursor", "Click",
                                    "Pause",  "Tips",   "Beep",   "DispCapture"};
struct TrackRow {
  BGM id;
  const char* file;
  float volume;
  bool loop;
};
// The row order is the load order of Music, which the missing-file test relies on.
const TrackRow TRACKS[] = {{BGM::TITLE, "Title", 1.0f, true},
                           {BGM::BGM, "Bgm", 0.4f, true},
                           {BGM::CHECK_MATE, "CheckMate", 1.0f, true},
                           {BGM::STAGE_CLEAR, "StageClear", 1.0f, false},
                           {BGM::HIGH_SCORE, "HighScore", 1.0f, false}};

// An assets folder with every effect (0.5 s) and track (1 s) of the tables.
std::string MakeAudioAssets() {
  namespace fs = std::filesystem;
  // Some names occur twice, such as Pause in both effect sets; the second write replaces the file
  // with identical content.
  std::string root = ember::test::MakeTempDir("emberfall-audio-assets");
  fs::create_directories(root + "/Sound");
  fs::create_directories(root + "/Music");
  for (const auto& e : EFFECTS)
    ember::test::WriteWav(root + "/Sound/" + e.file + ".wav", 3000, RATE);
  for (const char* f : SYSTEM_FILES)
    ember::test::WriteWav(root + "/Sound/" + f + ".wav", 3000, RATE);
  for (const auto& t : TRACKS)
    ember::test::WriteWav(root + "/Music/" + t.file + ".wav", 6000, RATE);
  return root;
}

// Needs a started Sound: at() checks the index, so an empty list fails here instead of giving a
// null source.
AudioSource* Fx(SE id) {
  return Sound::sound.at(static_cast<int>(id)).Get();
}
// Same number range as the game effects but a separate list, hence the separate helper.
AudioSource* Sys(Sound::SE id) {
  return Sound::soundSys.at(static_cast<int>(id)).Get();
}
AudioSource* Track(BGM id) {
  return Music::music.at(static_cast<int>(id)).Get();
}

class SoundMusicTest : public ::testing::Test {
 protected:
  // The tables have to be installed before Start adds the players, since the players load from
  // them as they are added.
  SoundMusicTest() { game::InstallAudioTables(); }
  ~SoundMusicTest() override {
    // The app goes first, so nothing is still using the assets when their folder is deleted. The
    // error_code overload keeps a failed delete from throwing out of the destructor.
    app_.reset();
    std::error_code ec;
    if (!assets_.empty()) std::filesystem::remove_all(assets_, ec);
  }
  // A fresh game whose "System" node carries the two players.
  void Start(bool withFiles = true, const std::string& dataDir = "") {
    // Ends the old app before the new one is built. Assigning over app_ alone would construct the
    // new app while the old one still lived, and both share the static players.
    app_.reset();
    // The folder is made once per test and reused when Start is called again.
    if (withFiles && assets_.empty()) assets_ = MakeAudioAssets();
    TestApp::Config c;
    c.assetsDir = withFiles ? assets_ : ember::test::MakeTempDir("emberfall-no-assets");
    // Passing the same folder to two Start calls lets the second app read what the first one
    // stored.
    c.dataDir = dataDir;
    app_ = std::make_unique<TestApp>(c);
    system_ = app_->scene().CreateNode("System");
    // Sound is added before Music, which puts its "Not found" lines ahead of the tracks in the
    // log.
    system_->AddComponent<Sound>();
    system_->AddComponent<Music>();
  }
  void Step(int n = 1) { app_->Step(n); }

  std::string assets_;
  std::unique_ptr<TestApp> app_;
  // Not owned: the node belongs to the scene of app_, and each Start sets it anew.
  ember::Node* system_ = nullptr;
};

TEST_F(SoundMusicTest, EveryTableEntryLoadsItsFileWithItsLevels) {
  Start();
  ASSERT_EQ(Sound::sound.size(), 22u);
  ASSERT_EQ(Sound::soundSys.size(), 8u);
  ASSERT_EQ(Music::music.size(), 5u);
  for (const auto& e : EFFECTS) {
    SCOPED_TRACE(e.file);
    AudioSource* s = Fx(e.id);
    ASSERT_TRUE(s && s->clip());
    EXPECT_EQ(s->clip()->path, std::string("Sound/") + e.file);
    EXPECT_EQ(game::SoundFile(e.id), std::string(e.file));
    EXPECT_FLOAT_EQ(s->volume(), e.volume);
    EXPECT_FLOAT_EQ(s->pitch(), e.pitch);
    EXPECT_FALSE(s->loop);
    ASSERT_TRUE(s->outputAudioMixerGroup);
    EXPECT_EQ(s->outputAudioMixerGroup->name, "SE");
    EXPECT_FALSE(s->isPlaying());
  }
  // The loop index serves as both the enum value and the array position, so this also checks that
  // the two orders agree.
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(SYSTEM_FILES[i]);
    AudioSource* s = Sys(static_cast<Sound::SE>(i));
    ASSERT_TRUE(s && s->clip());
    EXPECT_EQ(s->clip()->path, std::string("Sound/") + SYSTEM_FILES[i]);
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    EXPECT_EQ(s->outputAudioMixerGroup->name, "SE");
  }
  for (const auto& t : TRACKS) {
    SCOPED_TRACE(t.file);
    AudioSource* s = Track(t.id);
    ASSERT_TRUE(s && s->clip());
    EXPECT_EQ(s->clip()->path, std::string("Music/") + t.file);
    EXPECT_EQ(game::MusicFile(t.id), std::string(t.file));
    EXPECT_FLOAT_EQ(s->volume(), t.volume);
    EXPECT_FLOAT_EQ(s->pitch(), 1.0f);
    EXPECT_EQ(s->loop, t.loop);
    EXPECT_EQ(s->outputAudioMixerGroup->name, "BGM");
  }
  // The two item sounds share one clip.
  EXPECT_EQ(Fx(SE::ITEM_DOWN_1)->clip(), Fx(SE::ITEM_DOWN_2)->clip());
}

TEST_F(SoundMusicTest, MissingFilesLogNotFoundAndStaySilent) {
  // Created before Start because the players log while they are being added.
  LogCapture log;
  Start(/*withFiles=*/false);
  std::vector<std::string> expected;
  // The expected order is system effects, game effects, tracks: 8 + 22 + 5 = 35 lines. Names that
  // occur twice are expected twice, so a shared missing file is reported for each entry that uses
  // it.
  for (const char* f : SYSTEM_FILES) expected.push_back(std::string("Not found ") + f);
  for (const auto& e : EFFECTS) expected.push_back(std::string("Not found ") + e.file);
  for (const auto& t : TRACKS) expected.push_back(std::string("Not found ") + t.file);
  std::vector<std::string> notFound;
  // rfind with position 0 is a prefix test. Lines containing a slash carry a path and are left
  // out, as only the messages with bare names are compared.
  for (const auto& l : log.errors)
    if (l.rfind("Not found ", 0) == 0 && l.find('/') == std::string::npos) notFound.push_back(l);
  EXPECT_EQ(notFound, expected);

  // Playing an entry without a clip must be harmless and must not count as playing, even after
  // frames have run.
  Sound::Play(SE::BOMB);
  Sound::Play(Sound::SE::DECIDE);
  Music::Play(BGM::TITLE);
  Step(2);
  EXPECT_FALSE(Sound::Check(SE::BOMB));
  EXPECT_FALSE(Sound::Check(Sound::SE::DECIDE));
  EXPECT_FALSE(Music::Check(BGM::TITLE));
}

TEST_F(SoundMusicTest, ServicesDoNothingBeforeTheyStart) {
  // The players' state is static and may remain from an earlier test in the same process, so it is
  // cleared first. No app is started here.
  Sound::Reset();
  Music::Reset();
  Sound::Play(SE::BOMB);
  Sound::Stop();
  Sound::Mute(true);
  Music::Cont(BGM::BGM);
  EXPECT_FALSE(Sound::Check(SE::BOMB));
  EXPECT_FALSE(Music::Check(BGM::BGM));
  Sound::Reset();
}

TEST_F(SoundMusicTest, EffectsRestartAndDifferentIdsOverlap) {
  Start();
  Sound::Play(SE::BOMB);
  // 20 of BOMB's 30 frames pass before it is played again. Without a restart it would end 10
  // frames later, so the check after 25 more frames tells the two cases apart.
  Step(20);
  Sound::Play(SE::BOMB);  // restarts: 0.5 s again from here
  Sound::Play(SE::BURN);
  Sound::Play(Sound::SE::DECIDE);  // the same number in the other set
  Music::Cont(common::AudioTableId(static_cast<int>(BGM::STAGE_CLEAR)));  // a stored number
  EXPECT_TRUE(Music::Check(BGM::STAGE_CLEAR));
  EXPECT_FLOAT_EQ(Fx(SE::BOMB)->time(), 0.0f);
  EXPECT_TRUE(Sound::Check(SE::BURN));
  EXPECT_TRUE(Sound::Check(Sound::SE::DECIDE));
  Step(25);
  EXPECT_TRUE(Sound::Check(SE::BOMB));
  // BURN plays at pitch 1.4: 0.5 / 1.4 s is 22 frames.
  EXPECT_FALSE(Sound::Check(SE::BURN));
  // Now 35 frames since the restart, past the 30 that BOMB and DECIDE last.
  Step(10);
  EXPECT_FALSE(Sound::Check(SE::BOMB));
  EXPECT_FALSE(Sound::Check(Sound::SE::DECIDE));

  Sound::PlayLoop(SE::VANISH);
  // 100 frames are more than three times the clip's length, so only a loop can still be playing.
  Step(100);
  EXPECT_TRUE(Sound::Check(SE::VANISH));
  // Check reports a paused effect as not playing.
  Sound::Pause(SE::VANISH);
  EXPECT_FALSE(Sound::Check(SE::VANISH));
  Sound::Play(SE::VANISH);  // the loop flag stays on
  EXPECT_TRUE(Fx(SE::VANISH)->loop);
  Sound::Play(Sound::SE::CLICK);
  // Without an id, Stop ends both the game effects and the system effects.
  Sound::Stop();
  EXPECT_FALSE(Sound::Check(SE::VANISH));
  EXPECT_FALSE(Sound::Check(Sound::SE::CLICK));
}

TEST_F(SoundMusicTest, PitchAndVolumeStayWithTheSource) {
  Start();
  // Levels given to Play are written to the source and stay there: the next Play without levels
  // keeps 1.2 and does not go back to the table's 1.0.
  Sound::Play(SE::HELP, 1.2f);
  Sound::Play(SE::HELP);
  EXPECT_FLOAT_EQ(Fx(SE::HELP)->pitch(), 1.2f);
  Sound::Play(SE::BOMB, 0.9f, 0.3f);
  EXPECT_FLOAT_EQ(Fx(SE::BOMB)->pitch(), 0.9f);
  EXPECT_FLOAT_EQ(Fx(SE::BOMB)->volume(), 0.3f);
  Sound::Play(SE::BOMB, 1.0f, 4.0f);  // capped by the source
  EXPECT_FLOAT_EQ(Fx(SE::BOMB)->volume(), 1.0f);
  Sound::Play(Sound::SE::CURSOR, 1.5f);
  EXPECT_FLOAT_EQ(Sys(Sound::SE::CURSOR)->pitch(), 1.5f);
}

// The pitch is 0.8 plus 0.05 per combo, up to 1.5. Combo 4 gives 0.8 + 0.2 = 1.0 and combo 14
// reaches 1.5 exactly; 15 would give 1.55 and is held at 1.5.
TEST_F(SoundMusicTest, ComboPitchRisesAndStopsAtOnePointFive) {
  struct Case {
    int combo;
    float pitch;
  } cases[] = {{0, 0.8f}, {1, 0.85f}, {4, 1.0f}, {10, 1.3f}, {14, 1.5f}, {15, 1.5f}, {99, 1.5f}};
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.combo);
    EXPECT_NEAR(game::ComboPitch(c.combo), c.pitch, 1e-5);
    game::PlayCombo(c.combo);
    EXPECT_NEAR(Fx(SE::COMBO)->pitch(), c.pitch, 1e-5);
    EXPECT_TRUE(Sound::Check(SE::COMBO));
  }
}

TEST_F(SoundMusicTest, RandomPitchesStayInTheirRanges) {
  struct Case {
    SE id;
    float lo, hi;
  } cases[] = {{SE::HELP, 0.75f, 1.25f}, {SE::ESCAPE, 0.8f, 1.2f}, {SE::STACK, 0.75f, 1.25f}};
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(game::SoundFile(c.id));
    float lo = 0, hi = 0;
    ASSERT_TRUE(game::RandomPitchRange(c.id, lo, hi));
    EXPECT_FLOAT_EQ(lo, c.lo);
    EXPECT_FLOAT_EQ(hi, c.hi);
    // Both start outside the tested ranges, so the first draw replaces them.
    float seenLo = 10.0f, seenHi = 0.0f;
    // With even draws, a 0.05 strip at the end of a 0.5 wide range is hit one time in ten. Missing
    // it 300 times in a row has a chance of about 2 in 10^14, so the checks on the ends are
    // stable.
    for (int i = 0; i < 300; ++i) {
      game::PlayRandomPitch(c.id);
      float p = Fx(c.id)->pitch();
      seenLo = std::min(seenLo, p);
      seenHi = std::max(seenHi, p);
    }
    EXPECT_GE(seenLo, c.lo);
    EXPECT_LE(seenHi, c.hi);
    // The whole range is used, not one value.
    EXPECT_LT(seenLo, c.lo + 0.05f);
    EXPECT_GT(seenHi, c.hi - 0.05f);
  }
  float lo, hi;
  // An effect without a range returns false, and PlayRandomPitch then leaves the pitch from the
  // table in place.
  EXPECT_FALSE(game::RandomPitchRange(SE::BURN, lo, hi));
  game::PlayRandomPitch(SE::BURN);
  EXPECT_FLOAT_EQ(Fx(SE::BURN)->pitch(), 1.4f);
}

TEST_F(SoundMusicTest, ContinueLeavesAPlayingTrackAlone) {
  Start();
  Music::Play(BGM::TITLE);
  // Moves the track off zero; otherwise a restart could not be told from a track left alone.
  Step(11);
  float t = Track(BGM::TITLE)->time();
  Music::Cont(BGM::TITLE);
  Music::Cont(BGM::TITLE, 1.1f, 0.5f);  // levels change, the play goes on
  EXPECT_FLOAT_EQ(Track(BGM::TITLE)->time(), t);
  EXPECT_FLOAT_EQ(Track(BGM::TITLE)->pitch(), 1.1f);
  EXPECT_FLOAT_EQ(Track(BGM::TITLE)->volume(), 0.5f);
  Music::ContPan(BGM::TITLE, -0.5f);
  EXPECT_FLOAT_EQ(Track(BGM::TITLE)->time(), t);
  EXPECT_FLOAT_EQ(Track(BGM::TITLE)->panStereo(), -0.5f);
  Music::Play(BGM::TITLE);
  EXPECT_FLOAT_EQ(Track(BGM::TITLE)->time(), 0.0f);

  Music::Cont(BGM::HIGH_SCORE);  // not playing: starts
  EXPECT_TRUE(Music::Check(BGM::HIGH_SCORE));
  Music::PlayPan(BGM::STAGE_CLEAR, 0.75f);
  // A single level given to Music::Play is the volume, whereas for Sound::Play it is the pitch.
  // With two levels, both take pitch first and volume second.
  Music::Play(BGM::BGM, 0.3f);
  EXPECT_FLOAT_EQ(Track(BGM::BGM)->volume(), 0.3f);
  Music::Play(BGM::CHECK_MATE, 0.9f, 0.8f);
  EXPECT_FLOAT_EQ(Track(BGM::CHECK_MATE)->pitch(), 0.9f);
  EXPECT_FLOAT_EQ(Track(BGM::CHECK_MATE)->volume(), 0.8f);

  // All five tracks are playing by now and no frame has run since the later ones started, so each
  // false result below comes from StopOther and not from a clip that ended.
  Music::StopOther(BGM::CHECK_MATE);
  for (const auto& r : TRACKS) EXPECT_EQ(Music::Check(r.id), r.id == BGM::CHECK_MATE) << r.file;
  Music::Stop(BGM::CHECK_MATE);
  EXPECT_FALSE(Music::Check(BGM::CHECK_MATE));
}

TEST_F(SoundMusicTest, LoopingAndOneShotTracksPlayTogether) {
  Start();
  Music::Cont(BGM::CHECK_MATE);
  Music::Cont(BGM::HIGH_SCORE);
  // 71 frames are about 1.18 s: the one-shot track has ended and the looping one is in its second
  // round.
  Step(1 + 70);  // past the 1 s of both clips
  EXPECT_TRUE(Music::Check(BGM::CHECK_MATE));
  EXPECT_FALSE(Music::Check(BGM::HIGH_SCORE));
  Music::Pause(BGM::CHECK_MATE);
  EXPECT_FALSE(Music::Check(BGM::CHECK_MATE));
  Music::Play(BGM::TITLE);
  Music::Stop();
  EXPECT_FALSE(Music::Check(BGM::TITLE));
}

TEST_F(SoundMusicTest, MutingEffectsLeavesMusicAudibleAndTracksRunning) {
  Start();
  Music::Play(BGM::BGM);
  Sound::Play(SE::BOMB);
  Sound::Mute(true);
  EXPECT_TRUE(Sound::mute);
  // Muting sets a flag on each source of both effect sets, while the music sources keep theirs
  // unset.
  for (auto& h : Sound::sound) EXPECT_TRUE(h->mute);
  for (auto& h : Sound::soundSys) EXPECT_TRUE(h->mute);
  EXPECT_FALSE(Track(BGM::BGM)->mute);
  EXPECT_GT(Track(BGM::BGM)->EffectiveVolume(), 0.0f);

  Music::Mute(true);
  // 31 frames are about half a second. The position checked at the end shows that the track kept
  // moving while muted; the 0.02 s tolerance is a little over one frame.
  Step(31);
  EXPECT_TRUE(Music::Check(BGM::BGM));  // silently, where it was
  EXPECT_FLOAT_EQ(Track(BGM::BGM)->EffectiveVolume(), 0.0f);
  Music::Mute(false);
  EXPECT_FLOAT_EQ(Track(BGM::BGM)->EffectiveVolume(), 0.4f);
  EXPECT_NEAR(Track(BGM::BGM)->time(), 0.5f, 0.02f);
}

// Runs several apps in turn over one data folder, so each Start stands for a new launch of the
// game.
TEST_F(SoundMusicTest, StoredMuteSettingsApplyAtTheNextRun) {
  std::string data = ember::test::MakeTempDir("emberfall-audio-data");
  Start(true, data);
  EXPECT_FALSE(Sound::mute);
  EXPECT_FALSE(Music::mute);
  // SaveMute changes the sources at once as well as storing the setting.
  Music::SaveMute(true);
  EXPECT_TRUE(Track(BGM::TITLE)->mute);

  Start(true, data);  // a new run reads the flushed store
  EXPECT_FALSE(Sound::mute);
  EXPECT_TRUE(Music::mute);
  for (auto& h : Music::music) EXPECT_TRUE(h->mute);
  for (auto& h : Sound::sound) EXPECT_FALSE(h->mute);
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(ember::Prefs::GetInt("MuteMusic", -1), 1);

  Sound::SaveMute(true);
  Music::SaveMute(false);
  Start(true, data);
  EXPECT_TRUE(Sound::mute);
  EXPECT_TRUE(Sys(Sound::SE::BEEP)->mute);
  EXPECT_FALSE(Music::mute);
  EXPECT_EQ(ember::Prefs::GetInt("MuteSound", -1), 1);
  EXPECT_EQ(ember::Prefs::GetInt("MuteMusic", -1), 0);

  ember::Prefs::SetInt("MuteSound", 7);  // any non-zero value reads as muted
  // The value was set without SaveMute, so it is saved here before the next Start reads the store.
  ember::Prefs::Save();
  Start(true, data);
  EXPECT_TRUE(Sound::mute);
  // Ends the app before its data folder is removed.
  app_.reset();
  std::filesystem::remove_all(data);
}

TEST_F(SoundMusicTest, SystemClipFieldsWinOverFiles) {
  assets_ = MakeAudioAssets();
  // Builds the app by hand because Start would add Sound to an active node, leaving no time to set
  // the field.
  TestApp::Config c;
  c.assetsDir = assets_;
  app_ = std::make_unique<TestApp>(c);
  ember::Node* node = app_->scene().CreateNode("System");
  node->SetActive(false);  // Awake waits for activation, so the fields can be set
  auto* sound = node->AddComponent<Sound>();
  auto own = ember::AudioClip::Create("OwnDecide", std::vector<int16_t>(600, 0), 1, RATE);
  sound->decide = own;
  node->SetActive(true);
  EXPECT_EQ(Sys(Sound::SE::DECIDE)->clip(), own);
  // A field left empty still falls back to the file from the table.
  EXPECT_EQ(Sys(Sound::SE::CANCEL)->clip()->path, "Sound/Cancel");
}

TEST_F(SoundMusicTest, ClipFormIgnoresAnEmptyClipAndFileFormKeepsLevelsOnFailure) {
  Start();
  AudioSource* cursor = Sys(Sound::SE::CURSOR);
  // A value that differs from both the table and the arguments below, so a write of either would
  // show.
  cursor->SetVolume(0.25f);
  // The empty clip is still assigned and clears the old one; just the levels passed with it are
  // ignored.
  Sound::Set(Sound::SE::CURSOR, std::shared_ptr<ember::AudioClip>(), 0.5f, 2.0f);
  EXPECT_EQ(cursor->clip(), nullptr);
  EXPECT_FLOAT_EQ(cursor->volume(), 0.25f);

  LogCapture log;
  // 1.3 differs from the 1.0 passed to Set, so an overwritten pitch would be noticed. The volume
  // expected below is the table's 0.5.
  Fx(SE::BOMB)->SetPitch(1.3f);
  Sound::Set(SE::BOMB, "NoSuchFile", 1.0f, 1.0f);
  EXPECT_TRUE(log.Has("Not found NoSuchFile"));
  EXPECT_EQ(Fx(SE::BOMB)->clip(), nullptr);
  EXPECT_FLOAT_EQ(Fx(SE::BOMB)->pitch(), 1.3f);
  EXPECT_FLOAT_EQ(Fx(SE::BOMB)->volume(), 0.5f);
}

}  // namespace

namespace {

// Loads the players from node text, where mixers and clips are given by asset path without an
// extension.
TEST_F(SoundMusicTest, SceneFieldsNameTheMixerAndClips) {
  assets_ = MakeAudioAssets();
  std::filesystem::create_directories(assets_ + "/Audio");
  // The temporary stream closes at the end of this statement, so the mixer file is complete before
  // the app can read it.
  std::ofstream(assets_ + "/Audio/Quiet.mixer")
      << R"({"groups": [{"name": "SE", "volume": 0.5}, {"name": "BGM"}]})";
  TestApp::Config c;
  c.assetsDir = assets_;
  app_ = std::make_unique<TestApp>(c);
  auto tpl = ember::NodeTemplate::FromText(R"({"name": "System", "components": [
      {"type": "Sound", "audioMixer": "Audio/Quiet", "decide": "Sound/Cancel"},
      {"type": "Music", "audioMixer": "Audio/Missing"},
      {"type": "AudioSource", "clip": "Sound/Bomb", "volume": 3, "pitch": 0.5, "loop": true,
       "output": "BGM", "playOnAwake": true}]})",
                                           "test");
  ASSERT_TRUE(tpl);
  // Has to exist before Instantiate, which is when the missing mixer is reported.
  LogCapture log;
  ember::Node* node = ember::Instantiate(*tpl);
  ASSERT_TRUE(node);
  // The field names a file other than the table's "Decide", so this result can only come from the
  // field.
  EXPECT_EQ(Sys(Sound::SE::DECIDE)->clip()->path, "Sound/Cancel");
  EXPECT_EQ(Sound::am->name, "Quiet");
  EXPECT_FLOAT_EQ(Fx(SE::BOMB)->EffectiveVolume(), 0.25f);  // 0.5 x the group's 0.5
  // The missing mixer is logged and the default stands in.
  EXPECT_EQ(Music::am, ember::AudioMixer::Main());
  EXPECT_EQ(Track(BGM::TITLE)->outputAudioMixerGroup->name, "BGM");
  EXPECT_FALSE(log.errors.empty());

  auto* own = node->GetComponents<AudioSource>().front();
  EXPECT_EQ(own->clip()->path, "Sound/Bomb");
  // The text asks for 3, and the source caps it at 1.
  EXPECT_FLOAT_EQ(own->volume(), 1.0f);
  EXPECT_FLOAT_EQ(own->pitch(), 0.5f);
  EXPECT_TRUE(own->loop);
  EXPECT_EQ(own->outputAudioMixerGroup->path, "Master/BGM");
  EXPECT_TRUE(own->isPlaying());
}

}  // namespace

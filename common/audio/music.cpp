/*
 * Keeps one audio source per track in a static list and drives them by track id. Awake builds the
 * list, lets the installed table function fill it through Set, then applies the stored mute;
 * InstallGameTable must therefore run before Awake. Calls by id go through Track, which gives null
 * for an id without a live source, so before Awake or after Reset they do nothing.
 */
#include "common/audio/music.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/resources.h"
#include "engine/platform/prefs.h"

using namespace ember;

namespace common {

namespace {
AudioSource* Track(AudioTableId id) {
  if (id.index < 0 || id.index >= static_cast<int>(Music::music.size())) return nullptr;
  return Music::music[id.index].Get();
}

// Gives null when there is no mixer or it has no match for "BGM"; with several matches the first
// one is used.
std::shared_ptr<AudioMixerGroup> MusicGroup() {
  if (!Music::am) return nullptr;
  auto groups = Music::am->FindMatchingGroups("BGM");
  return groups.empty() ? nullptr : groups.front();
}

void PlayIfStopped(AudioSource* s) {
  if (s && !s->isPlaying()) s->Play();
}
}  // namespace

void Music::Awake() {
  am = audioMixer ? audioMixer : AudioMixer::Main();
  // Without this, a second Awake would append its sources after the old handles, and ids would
  // still lead to the old ones.
  music.clear();
  // Only the sources made here: other sources on the node are not tracks.
  for (int i = 0; i < gameCount_; ++i) music.emplace_back(AddComponent<AudioSource>());
  // Must follow the creation of the sources: Set returns silently for an id that has none yet.
  if (setGameMusic_)
    setGameMusic_();
  else
    Debug::LogWarning("Music: no game music table installed");
  Mute(StoredMute());
}

void Music::Set(AudioTableId num, const std::string& fileName, float vol, float pitch, bool loop) {
  AudioSource* s = Track(num);
  if (!s) return;
  auto clip = Resources::Load<AudioClip>("Music/" + fileName);
  if (!clip) {
    Debug::LogError("Not found " + fileName);
    // Clearing the clip keeps a track set earlier from playing its old music under this id; its
    // volume, pitch and loop flag stay as they were.
    s->SetClip(nullptr);
    return;
  }
  s->SetClip(std::move(clip));
  s->SetVolume(vol);
  s->SetPitch(pitch);
  s->loop = loop;
  s->outputAudioMixerGroup = MusicGroup();
}

void Music::Play(AudioTableId num) {
  if (AudioSource* s = Track(num)) s->Play();
}

// The second argument here is the volume, whereas the two-argument Sound::Play takes a pitch
// there.
void Music::Play(AudioTableId num, float vol) {
  if (AudioSource* s = Track(num)) {
    s->SetVolume(vol);
    s->Play();
  }
}

void Music::Play(AudioTableId num, float pth, float vol) {
  if (AudioSource* s = Track(num)) {
    s->SetPitch(pth);
    s->SetVolume(vol);
    s->Play();
  }
}

void Music::PlayPan(AudioTableId num, float pan) {
  if (AudioSource* s = Track(num)) {
    s->SetPanStereo(pan);
    s->Play();
  }
}

void Music::Cont(AudioTableId num) {
  PlayIfStopped(Track(num));
}

// Pitch and volume are applied even if the track is already playing, so this also adjusts a
// running track without restarting it.
void Music::Cont(AudioTableId num, float pth, float vol) {
  if (AudioSource* s = Track(num)) {
    s->SetPitch(pth);
    s->SetVolume(vol);
    PlayIfStopped(s);
  }
}

void Music::ContPan(AudioTableId num, float pan) {
  if (AudioSource* s = Track(num)) {
    s->SetPanStereo(pan);
    PlayIfStopped(s);
  }
}

bool Music::Check(AudioTableId num) {
  AudioSource* s = Track(num);
  return s && s->isPlaying();
}

void Music::Stop(AudioTableId num) {
  AudioSource* s = Track(num);
  if (s && s->isPlaying()) s->Stop();
}

void Music::Stop() {
  for (auto& h : music)
    if (h) h->Stop();
}

// An id outside the table matches no index, so every track stops.
void Music::StopOther(AudioTableId num) {
  for (int i = 0; i < static_cast<int>(music.size()); ++i)
    if (i != num.index && music[i]) music[i]->Stop();
}

void Music::Pause(AudioTableId num) {
  if (AudioSource* s = Track(num)) s->Pause();
}

void Music::SetPitch(AudioTableId num, float pth) {
  if (AudioSource* s = Track(num)) s->SetPitch(pth);
}

// Flags just the sources that exist now, which is why Awake calls it last. The setting is not
// stored; SaveMute does that.
void Music::Mute(bool flg) {
  for (auto& h : music)
    if (h) h->mute = flg;
  mute = flg;
}

void Music::SaveMute(bool flg) {
  Mute(flg);
  Prefs::SetInt(MUTE_KEY, flg ? 1 : 0);
  Prefs::Save();
}

bool Music::StoredMute() {
  return Prefs::GetInt(MUTE_KEY, 0) != 0;
}

// A negative count becomes 0. The new table has no effect on existing sources until the next
// Awake.
void Music::InstallGameTable(int count, void (*setMusic)()) {
  gameCount_ = count < 0 ? 0 : count;
  setGameMusic_ = setMusic;
}

void Music::Reset() {
  music.clear();
  mute = false;
  am.reset();
}

}  // namespace common

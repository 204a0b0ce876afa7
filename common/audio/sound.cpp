/*
 * Plays sound effects from two separate lists of audio sources: one for the game's own effects,
 * looked up by AudioTableId, and one for the built-in system effects, looked up by SE. The public
 * overloads only choose the list; the shared helpers do the work and ignore a null source, so an
 * unknown id is harmless. Awake builds both lists, loads the system effects, runs the installed
 * game table and finally applies the stored mute, so InstallGameTable has to come first.
 */
#include "common/audio/sound.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/resources.h"
#include "engine/platform/prefs.h"

using namespace ember;

namespace common {

namespace {
// Sizes the system source list and both tables in Awake, so a new SE value needs an entry at the
// same position in each table. A missing one would leave a null pointer that Awake dereferences.
constexpr int SYSTEM_COUNT = static_cast<int>(Sound::SE::MAX);

// Valid indexes run from 0 to size - 1: with 8 sources, 7 is the last one and 8 gives null.
AudioSource* At(const std::vector<Handle<AudioSource>>& set, int index) {
  if (index < 0 || index >= static_cast<int>(set.size())) return nullptr;
  return set[index].Get();
}
AudioSource* Game(AudioTableId id) {
  return At(Sound::sound, id.index);
}
AudioSource* System(Sound::SE id) {
  return At(Sound::soundSys, static_cast<int>(id));
}

std::shared_ptr<AudioMixerGroup> EffectsGroup() {
  if (!Sound::am) return nullptr;
  auto groups = Sound::am->FindMatchingGroups("SE");
  return groups.empty() ? nullptr : groups.front();
}

// Loads "Sound/" + fileName into source and gives it its level; a missing file leaves
// the source silent with its previous settings.
void SetFromFile(AudioSource* source, const std::string& fileName, float vol, float pth) {
  // Checked before loading, so an id without a source costs no file access and logs no error.
  if (!source) return;
  auto clip = Resources::Load<AudioClip>("Sound/" + fileName);
  if (!clip) {
    Debug::LogError("Not found " + fileName);
    source->SetClip(nullptr);
    return;
  }
  source->SetClip(std::move(clip));
  source->SetVolume(vol);
  source->SetPitch(pth);
  source->loop = false;
  source->outputAudioMixerGroup = EffectsGroup();
}

void PlayOn(AudioSource* s) {
  if (s) s->Play();
}
// The pitch stays on the source, so a later Play without a pitch repeats it. The same holds for
// the volume in the overload below.
void PlayOn(AudioSource* s, float pth) {
  if (!s) return;
  s->SetPitch(pth);
  s->Play();
}
void PlayOn(AudioSource* s, float pth, float vol) {
  if (!s) return;
  s->SetPitch(pth);
  s->SetVolume(vol);
  s->Play();
}
// The loop flag also outlasts the call: Stop and a plain Play leave it set, and it is cleared when
// the effect is Set again with a clip that loads.
void PlayLoopOn(AudioSource* s) {
  if (!s) return;
  s->Play();
  s->loop = true;
}
void StopOn(AudioSource* s) {
  if (s) s->Stop();
}
void PauseOn(AudioSource* s) {
  if (s) s->Pause();
}
}  // namespace

void Sound::Awake() {
  am = audioMixer ? audioMixer : AudioMixer::Main();
  sound.clear();
  soundSys.clear();
  for (int i = 0; i < gameCount_; ++i) sound.emplace_back(AddComponent<AudioSource>());
  for (int i = 0; i < SYSTEM_COUNT; ++i) soundSys.emplace_back(AddComponent<AudioSource>());

  // Both tables follow the order of SE, since the loop below uses one index for the source, the
  // field and the file name. The entries point at the members, so a clip assigned in the scene is
  // seen here.
  const std::shared_ptr<AudioClip>* fields[SYSTEM_COUNT] = {
      &decide, &cancel, &cursor, &click, &pause, &tips, &beep, &dispCapture};
  static const char* const FILES[SYSTEM_COUNT] = {"Decide", "Cancel", "Cursor", "Click",
                                                  "Pause",  "Tips",   "Beep",   "DispCapture"};
  // A clip from the scene wins; a null field falls back to the named file under "Sound/".
  for (int i = 0; i < SYSTEM_COUNT; ++i) Set(static_cast<SE>(i), FILES[i], *fields[i], 1.0f, 1.0f);

  if (setGameSounds_)
    setGameSounds_();
  else
    Debug::LogWarning("Sound: no game effect table installed");
  // Comes last because Mute reaches only sources already in the lists.
  Mute(StoredMute());
}

void Sound::Play(AudioTableId id) {
  PlayOn(Game(id));
}
void Sound::Play(AudioTableId id, float pth) {
  PlayOn(Game(id), pth);
}
void Sound::Play(AudioTableId id, float pth, float vol) {
  PlayOn(Game(id), pth, vol);
}
void Sound::PlayLoop(AudioTableId id) {
  PlayLoopOn(Game(id));
}
bool Sound::Check(AudioTableId id) {
  AudioSource* s = Game(id);
  return s && s->isPlaying();
}
void Sound::Stop(AudioTableId id) {
  StopOn(Game(id));
}
void Sound::Pause(AudioTableId id) {
  PauseOn(Game(id));
}
void Sound::Set(AudioTableId num, const std::string& fileName, float vol, float pth) {
  SetFromFile(Game(num), fileName, vol, pth);
}

void Sound::Play(SE id) {
  PlayOn(System(id));
}
void Sound::Play(SE id, float pth) {
  PlayOn(System(id), pth);
}
void Sound::Play(SE id, float pth, float vol) {
  PlayOn(System(id), pth, vol);
}
void Sound::PlayLoop(SE id) {
  PlayLoopOn(System(id));
}
bool Sound::Check(SE id) {
  AudioSource* s = System(id);
  return s && s->isPlaying();
}
void Sound::Stop(SE id) {
  StopOn(System(id));
}
void Sound::Pause(SE id) {
  PauseOn(System(id));
}
void Sound::Set(SE num, const std::string& fileName, float vol, float pth) {
  SetFromFile(System(num), fileName, vol, pth);
}

void Sound::Set(SE num, std::shared_ptr<AudioClip> clip, float vol, float pth) {
  AudioSource* s = System(num);
  if (!s) return;
  // Noted before the move, which leaves clip empty and would make every clip look missing
  // afterwards.
  bool has = clip != nullptr;
  s->SetClip(std::move(clip));
  // A null clip silences the effect but keeps its earlier volume, pitch, loop flag and mixer
  // group.
  if (!has) return;
  s->SetVolume(vol);
  s->SetPitch(pth);
  s->loop = false;
  s->outputAudioMixerGroup = EffectsGroup();
}

void Sound::Set(SE num, const std::string& fileName, std::shared_ptr<AudioClip> clip, float,
                float) {
  // System effects always sound at their recorded level, whatever the caller passes.
  if (clip)
    Set(num, std::move(clip), 1.0f, 1.0f);
  else
    Set(num, fileName, 1.0f, 1.0f);
}

// Covers both lists, so system effects such as a menu click are cut off too.
void Sound::Stop() {
  for (auto& h : sound) StopOn(h.Get());
  for (auto& h : soundSys) StopOn(h.Get());
}

void Sound::Mute(bool flg) {
  for (auto& h : sound)
    if (h) h->mute = flg;
  for (auto& h : soundSys)
    if (h) h->mute = flg;
  mute = flg;
}

void Sound::SaveMute(bool flg) {
  Mute(flg);
  Prefs::SetInt(MUTE_KEY, flg ? 1 : 0);
  Prefs::Save();
}

bool Sound::StoredMute() {
  return Prefs::GetInt(MUTE_KEY, 0) != 0;
}

// Takes effect at the next Awake, which makes count sources before calling setSound; ids from
// count upwards have no source and are ignored.
void Sound::InstallGameTable(int count, void (*setSound)()) {
  gameCount_ = count < 0 ? 0 : count;
  setGameSounds_ = setSound;
}

// Drops the handles without stopping the sources. The installed table is kept, so a later Awake
// can rebuild the lists from it.
void Sound::Reset() {
  sound.clear();
  soundSys.clear();
  mute = false;
  am.reset();
}

}  // namespace common

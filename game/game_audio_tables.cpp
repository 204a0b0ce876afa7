/*
 * Holds the file, volume and pitch of the game's effects and tracks, and plays the effects whose
 * pitch varies. InstallAudioTables gives the Sound and Music services a count and a callback each;
 * the callbacks then copy the tables entry by entry. The tables are indexed directly by enum
 * value, so their rows must follow the order of SE and BGM.
 */
#include "game/game_audio_tables.h"

#include <algorithm>

#include "common/audio/music.h"
#include "common/audio/sound.h"
#include "engine/core/random.h"

using common::Music;
using common::Sound;

namespace game {

namespace {

struct EffectEntry {
  const char* file;
  float volume;
  float pitch;
};

// In id order. Volumes above 1 are the recorded levels; sources cap them at 1.
constexpr EffectEntry EFFECTS[] = {
    {"Bomb", 0.5f, 1.0f},          // BOMB
    {"Burn", 0.6f, 1.4f},          // BURN
    {"Collapse", 0.4f, 1.0f},      // COLLAPSE
    {"DeathCry", 2.5f, 1.0f},      // DEATH_CRY
    {"Help", 2.5f, 1.0f},          // HELP
    {"Escape", 1.0f, 1.0f},        // ESCAPE
    {"Combo", 1.0f, 1.0f},         // COMBO
    {"BeepWall", 1.0f, 1.0f},      // BEEP_WALL
    {"BeepHost", 1.0f, 1.0f},      // BEEP_HOST
    {"Vanish", 1.0f, 1.0f},        // VANISH
    {"Stack", 0.1f, 1.0f},         // STACK
    {"ItemAppearD2", 1.0f, 1.0f},  // ITEM_APPEAR_2
    {"ItemAppearD1", 1.0f, 1.0f},  // ITEM_APPEAR_1
    {"GetItemDown", 1.0f, 1.0f},   // ITEM_DOWN_2
    {"GetItemDown", 1.0f, 0.75f},  // ITEM_DOWN_1: the same file, lower
    {"TitleCall", 1.0f, 1.0f},     // TITLE_CALL
    {"GameStart", 1.0f, 1.0f},     // GAME_START
    {"GameOver", 1.0f, 1.0f},      // GAME_OVER
    {"CheckMate", 1.0f, 1.0f},     // CHECK_MATE
    {"NewRecord", 1.0f, 1.0f},     // NEW_RECORD
    {"Pause", 1.0f, 1.0f},         // PAUSE
    {"Unlock", 1.0f, 1.0f},        // UNLOCK
};
// Stops the build when an effect is added without its row, or the reverse. Two swapped rows still
// pass, so the order has to be kept by hand.
static_assert(std::size(EFFECTS) == static_cast<size_t>(SE::MAX));

struct TrackEntry {
  const char* file;
  float volume;
  float pitch;
  bool loop;
};

constexpr TrackEntry TRACKS[] = {
    {"Title", 1.0f, 1.0f, true},        // TITLE
    {"Bgm", 0.4f, 1.0f, true},          // BGM
    {"CheckMate", 1.0f, 1.0f, true},    // CHECK_MATE
    {"StageClear", 1.0f, 1.0f, false},  // STAGE_CLEAR
    {"HighScore", 1.0f, 1.0f, false},   // HIGH_SCORE
};
// The same count check for the tracks; SetMusic and MusicFile index up to BGM::MAX and rely on it.
static_assert(std::size(TRACKS) == static_cast<size_t>(BGM::MAX));

struct PitchSpread {
  SE id;
  float lo;
  float hi;
};

// Effects that would sound mechanical when repeated: each play picks its own pitch.
constexpr PitchSpread SPREADS[] = {
    {SE::HELP, 0.75f, 1.25f},
    {SE::ESCAPE, 0.8f, 1.2f},
    {SE::STACK, 0.75f, 1.25f},
};

}  // namespace

void SetSound() {
  for (int i = 0; i < static_cast<int>(SE::MAX); ++i)
    Sound::Set(static_cast<SE>(i), EFFECTS[i].file, EFFECTS[i].volume, EFFECTS[i].pitch);
}

void SetMusic() {
  for (int i = 0; i < static_cast<int>(BGM::MAX); ++i)
    Music::Set(static_cast<BGM>(i), TRACKS[i].file, TRACKS[i].volume, TRACKS[i].pitch,
               TRACKS[i].loop);
}

void InstallAudioTables() {
  // The function itself is passed, not called: no effect is set until the service runs it.
  Sound::InstallGameTable(static_cast<int>(SE::MAX), &SetSound);
  Music::InstallGameTable(static_cast<int>(BGM::MAX), &SetMusic);
}

const char* SoundFile(SE id) {
  int i = static_cast<int>(id);
  // MAX and values outside the enum give an empty string instead of a read past the table.
  return i >= 0 && i < static_cast<int>(SE::MAX) ? EFFECTS[i].file : "";
}

const char* MusicFile(BGM id) {
  int i = static_cast<int>(id);
  return i >= 0 && i < static_cast<int>(BGM::MAX) ? TRACKS[i].file : "";
}

float ComboPitch(int combo) {
  // Combo 0 gives 0.8 and combo 4 gives 1.0; the cap of 1.5 is reached at combo 14, and longer
  // combos sound the same.
  return std::min(0.8f + 0.05f * static_cast<float>(combo), 1.5f);
}

void PlayCombo(int combo) {
  Sound::Play(SE::COMBO, ComboPitch(combo));
}

// When it returns false, lo and hi are left untouched, so the caller's own values stay in place.
bool RandomPitchRange(SE id, float& lo, float& hi) {
  for (const auto& s : SPREADS)
    if (s.id == id) {
      lo = s.lo;
      hi = s.hi;
      return true;
    }
  return false;
}

void PlayRandomPitch(SE id) {
  float lo = 1.0f, hi = 1.0f;
  // An effect without a range takes the plain play, which passes no pitch at all, rather than a
  // pitch of 1.
  if (RandomPitchRange(id, lo, hi))
    Sound::Play(id, ember::Random::Range(lo, hi));
  else
    Sound::Play(id);
}

}  // namespace game

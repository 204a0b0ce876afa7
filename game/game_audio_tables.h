#pragma once

namespace game {

// The game's sound effects, one source each (the Sound service's game set).
enum class SE : int {
  BOMB,
  BURN,
  COLLAPSE,
  DEATH_CRY,
  HELP,
  ESCAPE,
  COMBO,
  BEEP_WALL,
  BEEP_HOST,
  VANISH,
  STACK,
  ITEM_APPEAR_2,
  ITEM_APPEAR_1,
  ITEM_DOWN_2,
  ITEM_DOWN_1,
  TITLE_CALL,
  GAME_START,
  GAME_OVER,
  CHECK_MATE,
  NEW_RECORD,
  PAUSE,
  UNLOCK,
  MAX
};

// The game's music tracks.
enum class BGM : int { TITLE, BGM, CHECK_MATE, STAGE_CLEAR, HIGH_SCORE, MAX };

// Set every effect / track with its file, volume, pitch (and loop); called by the
// Sound and Music services while they start.
void SetSound();
void SetMusic();

// Hands the two tables to the Sound and Music services. Call once at registration.
void InstallAudioTables();

// File name (under "Sound/" or "Music/") of an effect or track.
const char* SoundFile(SE id);
const char* MusicFile(BGM id);

// Pitch of the combo effect for a combo count: rises 0.05 a step from 0.8, at most 1.5.
float ComboPitch(int combo);
// Plays the combo effect at ComboPitch(combo).
void PlayCombo(int combo);

// Effects played with a random pitch (HELP, ESCAPE, STACK): their range. False for
// the others.
bool RandomPitchRange(SE id, float& lo, float& hi);
// Plays id at a random pitch in its range (a plain play for effects without one).
void PlayRandomPitch(SE id);

}  // namespace game

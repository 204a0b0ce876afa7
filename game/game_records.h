#pragma once

#include <string>

#include "game/stage_grid.h"

// The settings-store keys of the game and the text form of a suspended board.
namespace game::records {

inline constexpr const char* CLEARED_STAGE = "ClearedStage";
inline constexpr const char* GAME_SPEED = "GameSpeed";
inline constexpr const char* HIGH_SCORE = "HighScore_";        // + stage 0..5
inline constexpr const char* RESCUE_NUMBER = "RescueNumber_";  // + stage 0..5
inline constexpr const char* SUSPENDED_STAGE = "Suspended_Stage";
inline constexpr const char* SUSPENDED_LEVEL = "Suspended_Level";
inline constexpr const char* SUSPENDED_POWER = "Suspended_Power";
inline constexpr const char* SUSPENDED_SCORE = "Suspended_Score";
inline constexpr const char* SUSPENDED_ESCAPER = "Suspended_Escaper";
inline constexpr const char* ALREADY_PLAY = "AlreadyPlay";
// Deleted by the reset; nothing writes it any more.
inline constexpr const char* OLD_BGM = "BGM";

inline constexpr int DEFAULT_GAME_SPEED = 4;
inline constexpr int BOARD_X = 10;
inline constexpr int BOARD_Y = 8;
// A cell without a settled block (-1, a block still collapsing) is written as the
// character just below '0', so "character minus '0'" restores it as -1, an empty cell,
// and the text keeps one character per cell.
inline constexpr char EMPTY_CELL = '0' - 1;

inline std::string HighScoreKey(int stage) {
  return HIGH_SCORE + std::to_string(stage);
}
inline std::string RescueNumberKey(int stage) {
  return RESCUE_NUMBER + std::to_string(stage);
}

// The 80-character text of a board: rows from the bottom, each from x = 0; cells outside
// the grid or holding no kind are written as EMPTY_CELL.
std::string EncodeBoard(const StageGrid& grid);
// A 10 x 8 grid from the text; characters that are no kind (and missing ones) are empty.
// bad counts the characters that were neither a kind nor EMPTY_CELL, plus missing ones.
StageGrid DecodeBoard(const std::string& text, int* bad = nullptr);

}  // namespace game::records

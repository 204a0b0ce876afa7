#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "game/vector2i.h"

namespace game {

// A development record of play: one JSON object per line for every board evaluation,
// tap, rescue and game over, written to the file given by the app option "trace".
// Off (and free) when no file is set.
class GameTrace {
 public:
  static bool Open(const std::string& path);
  static void Close();
  static bool IsOpen();

  static void Evaluation(bool checkmate, int wallsRemoved);
  static void Tap(Vector2I cell, int kind);
  static void Rescue(int combo, int points, int score);
  static void GameOver();

  static void ResetStatics() { Close(); }

 private:
  static void Write(nlohmann::json& line);
};

}  // namespace game

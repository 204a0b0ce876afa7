#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "game/vector2i.h"

namespace game {

// A development record of play: one JSON object per line for every board evaluation,
// tap, rescue, game over, scene change, stage clear and record, written to the file given by the
// app option "trace". Off (and free) when no file is set.
class GameTrace {
 public:
  static bool Open(const std::string& path);
  static void Close();
  static bool IsOpen();

  static void Evaluation(bool checkmate, int wallsRemoved);
  static void Tap(Vector2I cell, int kind);
  static void Rescue(int combo, int points, int score);
  static void GameOver();
  // Every change of the game's scene, with the stage in play (0 before any).
  static void Scene(int scene, int stage);
  static void StageClear(int stage, int score);
  static void Record(int stage, int score, int rescued);
  static const char* SceneName(int scene);

  static void ResetStatics() { Close(); }

 private:
  static void Write(nlohmann::json& line);
};

}  // namespace game

/*
 * Writes play events to one log file shared by the whole program, held behind File(). Each event
 * method builds a JSON object from its arguments or from the static state of Game and hands it to
 * Write, which adds the frame number and puts out one line. The event methods test IsOpen first
 * and return before building anything, while Write relies on that test and makes none of its own.
 */
#include "game/game_trace.h"

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "game/game.h"

using namespace ember;

namespace game {

namespace {
struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};
std::unique_ptr<FILE, FileCloser>& File() {
  static std::unique_ptr<FILE, FileCloser> file;
  return file;
}
}  // namespace

// An earlier trace is closed before the new one opens, so a failed open leaves tracing off instead
// of going on in the old file. Mode "w" empties a file that already exists.
bool GameTrace::Open(const std::string& path) {
  Close();
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    Debug::LogError("--trace '{}': cannot write the file", path);
    return false;
  }
  File().reset(f);
  return true;
}

void GameTrace::Close() {
  File().reset();
}
bool GameTrace::IsOpen() {
  return File() != nullptr;
}

// Adds to the caller's object. nlohmann::json keeps object keys sorted by name, so a tap reads
// cell, event, frame, kind whatever order the caller listed them in.
void GameTrace::Write(nlohmann::json& line) {
  line["frame"] = Time::frameCount;
  std::string text = line.dump();
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), File().get());
  // Flushed after each line, so the lines written so far survive a crash of the game.
  std::fflush(File().get());
}

void GameTrace::Evaluation(bool checkmate, int wallsRemoved) {
  if (!IsOpen()) return;
  // Rows from the top down, as the board is seen; one digit a cell, "." for empty.
  nlohmann::json rows = nlohmann::json::array();
  for (int y = Game::stage.SizeY() - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < Game::stage.SizeX(); ++x) {
      int k = Game::stage(x, y);
      // A 3 becomes '3', while -1 or 12 becomes '.': one character a cell, so character x of a row
      // is column x.
      row += (k >= 0 && k <= 9) ? static_cast<char>('0' + k) : '.';
    }
    rows.push_back(row);
  }
  nlohmann::json line = {{"event", "evaluation"},        {"grid", rows},
                         {"firePower", Game::firePower}, {"extreme", Game::extreme},
                         {"checkmate", checkmate},       {"wallsRemoved", wallsRemoved}};
  Write(line);
}

void GameTrace::Tap(Vector2I cell, int kind) {
  if (!IsOpen()) return;
  // The inner pair starts with a number, not a string, so it becomes an array: cell (2, 5) is
  // written as [2,5].
  nlohmann::json line = {{"event", "tap"}, {"cell", {cell.x, cell.y}}, {"kind", kind}};
  Write(line);
}

void GameTrace::Rescue(int combo, int points, int score) {
  if (!IsOpen()) return;
  nlohmann::json line = {
      {"event", "rescue"}, {"combo", combo}, {"points", points}, {"score", score}};
  Write(line);
}

void GameTrace::GameOver() {
  if (!IsOpen()) return;
  nlohmann::json line = {{"event", "gameover"},
                         {"score", Game::score},
                         {"escaper", Game::escaper},
                         {"stage", Game::nowStage}};
  Write(line);
}

const char* GameTrace::SceneName(int scene) {
  switch (scene) {
    case Game::LAUNCH:
      return "LAUNCH";
    case Game::INIT:
      return "INIT";
    case Game::PLAY:
      return "PLAY";
    case Game::PAUSE:
      return "PAUSE";
    case Game::HELP:
      return "HELP";
    case Game::GAMEOVER:
      return "GAMEOVER";
    case Game::TITLE:
      return "TITLE";
    case Game::QUIT:
      return "QUIT";
    default:
      return "?";
  }
}

void GameTrace::Scene(int scene, int stage) {
  if (!IsOpen()) return;
  nlohmann::json line = {{"event", "scene"}, {"scene", SceneName(scene)}, {"stage", stage}};
  Write(line);
}

void GameTrace::StageClear(int stage, int score) {
  if (!IsOpen()) return;
  nlohmann::json line = {{"event", "stageclear"}, {"stage", stage}, {"score", score}};
  Write(line);
}

void GameTrace::Record(int stage, int score, int rescued) {
  if (!IsOpen()) return;
  nlohmann::json line = {
      {"event", "record"}, {"stage", stage}, {"score", score}, {"rescued", rescued}};
  Write(line);
}

}  // namespace game

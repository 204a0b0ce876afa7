#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/stage_constructer.h"

namespace game::test {

// A grid from map characters drawn as seen, top row first ("0" soil, "1" bomb, "2" wall,
// "3" survivor, "4"/"5" items, "6" corpse, "7" dummy, " " empty).
inline StageGrid Picture(std::initializer_list<std::string> rowsTopFirst) {
  std::vector<std::string> rows(rowsTopFirst);
  std::string text;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (!text.empty()) text += '\n';
    text += *it;
  }
  return StageConstructer::ParseSingleMap(text);
}

// Makes the picture the board the rules read.
inline void SetBoard(std::initializer_list<std::string> rowsTopFirst) {
  Game::stage = Picture(rowsTopFirst);
  Game::sizeX = Game::stage.SizeX();
  Game::sizeY = Game::stage.SizeY();
}

}  // namespace game::test

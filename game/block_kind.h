#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace game {

// Kind codes of the blocks; the grid stores them, -1 is an empty cell.
constexpr int16_t TYPE_NONE = -1;
constexpr int16_t TYPE_SOIL = 0;
constexpr int16_t TYPE_BOMB = 1;
constexpr int16_t TYPE_WALL = 2;
constexpr int16_t TYPE_SURVIVOR = 3;
constexpr int16_t TYPE_ITEM_D2 = 4;
constexpr int16_t TYPE_ITEM_D1 = 5;
constexpr int16_t TYPE_CORPSE = 6;
constexpr int16_t TYPE_DUMMY = 7;
constexpr int16_t TYPE_MAX = 8;

// The node name of every block of a kind, indexed by kind code.
inline const std::array<std::string, TYPE_MAX> blockName = {
    "Soil", "Bomb", "Wall", "Survivor", "ItemDown2", "ItemDown1", "Corpse", "Dummy"};

// The kind whose node name is name, or TYPE_NONE.
inline int16_t KindFromName(const std::string& name) {
  for (int16_t k = 0; k < TYPE_MAX; ++k)
    if (blockName[k] == name) return k;
  return TYPE_NONE;
}

}  // namespace game

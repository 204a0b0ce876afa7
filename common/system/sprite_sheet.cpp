/*
 * Steps through the cells of a sprite sheet by time. The setters build the offset table and the
 * play order, AdvanceSheet turns elapsed time into a cell, and OffsetOf turns that cell into a
 * texture offset. Changing the pattern leaves count alone; the next advance wraps it to the new
 * limit.
 */
#include "common/system/sprite_sheet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"

namespace common {

void SpriteSheet::setTableByGrid(int dx, int dy) {
  if (dx < 1 || dy < 1) {
    ember::Debug::LogError("SpriteSheet: a {} x {} grid has no cells", dx, dy);
    return;
  }
  offsetTable.assign(static_cast<size_t>(dx * dy), glm::vec2(0.0f));
  // Offsets count up from the bottom while rows count from the top: in a 4 x 2 grid cell 0 is at
  // (0, 0.5) and cell 5 at (0.25, 0).
  for (int i = 0; i < dy; ++i)
    for (int j = 0; j < dx; ++j)
      offsetTable[i * dx + j] = {static_cast<float>(j) / dx, static_cast<float>(dy - i - 1) / dy};
  patternScale = {1.0f / dx, 1.0f / dy};
}

void SpriteSheet::setPattern(int max, float sec) {
  animePattern.clear();
  for (int i = 0; i < max; ++i) animePattern.push_back(i);
  interval = sec;
  limit = static_cast<float>(animePattern.size()) * sec;
}

void SpriteSheet::setPatternPingpong(int max, float sec) {
  if (max < 2) {
    ember::Debug::LogWarning("SpriteSheet: a ping-pong of {} cells plays them in order", max);
    setPattern(max, sec);
    return;
  }
  animePattern.clear();
  for (int i = 0; i < max; ++i) animePattern.push_back(i);
  // Both ends are left out so they don't show twice in a row: max 4 plays 0 1 2 3 2 1.
  for (int i = max - 2; i >= 1; --i) animePattern.push_back(i);
  interval = sec;
  limit = static_cast<float>(animePattern.size()) * sec;
}

int SpriteSheet::AdvanceSheet(float dt) {
  if (animePattern.empty() || limit <= 0.0f || interval <= 0.0f) return -1;
  count = std::fmod(count + dt, limit);
  if (count < 0.0f) count += limit;
  int last = static_cast<int>(animePattern.size()) - 1;
  // Rounding in the division can land one past the end, hence the cap.
  int e = std::min(static_cast<int>(count / interval), last);
  return animePattern[e];
}

glm::vec2 SpriteSheet::OffsetOf(int cell) const {
  if (cell < 0 || cell >= static_cast<int>(offsetTable.size())) return glm::vec2(0.0f);
  return offsetTable[cell];
}

}  // namespace common

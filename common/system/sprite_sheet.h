#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace common {

// Frame animation over a grid-shaped sprite sheet: the cell offsets, the sequence of
// cells to play and a real-time clock. MySprite and MyRawAnime show the cell.
class SpriteSheet {
 public:
  std::vector<glm::vec2> offsetTable;
  glm::vec2 patternScale{1.0f, 1.0f};
  std::vector<int> animePattern;
  float interval = 0.0f;
  float limit = 0.0f;
  float count = 0.0f;
  bool IsPlay = false;

  // dx columns by dy rows; cell k = row × dx + column, rows counted from the top.
  void setTableByGrid(int dx, int dy);
  // 0, 1, … max − 1, sec seconds each.
  void setPattern(int max, float sec);
  // 0 … max − 1 and back down to 1 (max ≥ 2; a smaller max plays the plain pattern).
  void setPatternPingpong(int max, float sec);
  void Play() { IsPlay = true; }
  void Stop() { IsPlay = false; }

  // Advances the clock by dt (wrapping at limit) and returns the cell to show, or −1
  // when there is nothing to play.
  int AdvanceSheet(float dt);
  // The texture offset of a cell; (0, 0) for a cell outside the table.
  glm::vec2 OffsetOf(int cell) const;
};

}  // namespace common

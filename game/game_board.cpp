// The rules read from the grid and the counters alone: wall lines and the items they
// owe, the safety of a cell, the danger percentage and the stage goal.
#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/node.h"
#include "game/game.h"

using namespace ember;

namespace game {

namespace {

// Scratch space of the safety test, kept so that a test per cell allocates nothing.
struct SafetyScratch {
  // One byte per cell, indexed x * SizeY + y; IsSafety resizes and clears it on each call.
  std::vector<uint8_t> visited;
  std::vector<Vector2I> frontier;
  std::vector<Vector2I> next;
};
// One instance serves every call, so a safety test must not start another one or run on two
// threads at once. IsSafetyBomb may be called midway because it doesn't touch this.
SafetyScratch& Scratch() {
  static SafetyScratch s;
  return s;
}

}  // namespace

namespace {
// Steps back to the start of the line of equal cells, then counts forward, so any cell of a line
// yields the same set. It compares kinds without asking which, so empty cells match too; the
// caller has to start from a wall. Lines shorter than three, and starts off the grid, give an
// empty set.
std::unordered_set<Vector2I> Run(int px, int py, int dx, int dy) {
  std::unordered_set<Vector2I> out;
  const StageGrid& s = Game::stage;
  if (!s.Contains(px, py)) return out;
  int c = s(px, py);
  int x = px, y = py;
  while (s.Contains(x - dx, y - dy) && s(x - dx, y - dy) == c) x -= dx, y -= dy;
  int length = 0;
  for (int ex = x, ey = y; s.Contains(ex, ey) && s(ex, ey) == c; ex += dx, ey += dy) ++length;
  if (length < 3) return out;
  for (int k = 0; k < length; ++k) out.insert({x + k * dx, y + k * dy});
  return out;
}
}  // namespace

std::unordered_set<Vector2I> Game::CheckMatchX(int px, int py) {
  return Run(px, py, 1, 0);
}
std::unordered_set<Vector2I> Game::CheckMatchY(int px, int py) {
  return Run(px, py, 0, 1);
}

// A run of three is removed but owes nothing, and so does any length above ten.
std::array<int, 2> Game::ItemsForRun(int length) {
  switch (length) {
    case 4:
      return {1, 0};
    case 5:
      return {0, 1};
    case 6:
      return {2, 0};
    case 7:
      return {0, 2};
    case 8:
      return {3, 0};
    case 9:
      return {0, 3};
    case 10:
      return {2, 2};
    default:
      return {0, 0};
  }
}

// Rows and columns are separate passes, each with fresh marks, so a wall where two lines cross
// counts towards both. A row of 4 crossing a column of 5 gives 8 matched cells and adds one item
// of each kind. The amounts are added to owed, so the caller sets its starting values.
std::unordered_set<Vector2I> Game::CollectMatches(std::array<int, 2>& owed) {
  std::unordered_set<Vector2I> matched;
  for (int dir = 0; dir < 2; ++dir) {
    std::vector<uint8_t> done(static_cast<size_t>(stage.Count()), 0);
    auto index = [&](int x, int y) { return static_cast<size_t>(x) * stage.SizeY() + y; };
    for (int px = 0; px < stage.SizeX(); ++px) {
      for (int py = 0; py < stage.SizeY(); ++py) {
        if (done[index(px, py)]) continue;
        if (stage(px, py) == TYPE_WALL) {
          auto run = dir == 0 ? CheckMatchX(px, py) : CheckMatchY(px, py);
          if (!run.empty()) {
            // Marking the whole run keeps its later cells from paying for the same items again.
            for (const Vector2I& c : run) done[index(c.x, c.y)] = 1;
            matched.insert(run.begin(), run.end());
            auto items = ItemsForRun(static_cast<int>(run.size()));
            owed[0] += items[0];
            owed[1] += items[1];
          }
        }
        done[index(px, py)] = 1;
      }
    }
  }
  return matched;
}

// Looks both ways along the row for a survivor not shielded by a wall. Other kinds, empty cells
// included, let the blast through.
bool Game::IsSafetyBomb(int x, int y) {
  for (int i = x - 1; i >= 0; --i) {
    int k = stage(i, y);
    if (k == TYPE_WALL) break;
    if (k == TYPE_SURVIVOR) return false;
  }
  for (int i = x + 1; i < stage.SizeX(); ++i) {
    int k = stage(i, y);
    if (k == TYPE_WALL) break;
    if (k == TYPE_SURVIVOR) return false;
  }
  return true;
}

// Spreads fire from the cell ring by ring and fails as soon as it reaches a survivor or a bomb
// whose row holds an exposed one. Walls and survivors are themselves unsafe cells, while items are
// safe at once.
bool Game::IsSafety(int x, int y, int p) {
  if (!stage.Contains(x, y)) return false;
  int k = stage(x, y);
  if (k == TYPE_WALL || k == TYPE_SURVIVOR) return false;
  if (k == TYPE_ITEM_D2 || k == TYPE_ITEM_D1) return true;
  if (k == TYPE_BOMB) return IsSafetyBomb(x, y);

  SafetyScratch& s = Scratch();
  s.visited.assign(static_cast<size_t>(stage.Count()), 0);
  s.frontier.clear();
  s.next.clear();
  auto index = [&](int cx, int cy) { return static_cast<size_t>(cx) * stage.SizeY() + cy; };
  s.visited[index(x, y)] = 1;
  s.frontier.push_back({x, y});
  // Counting starts at 2, so fire travels p - 1 cells and at least one. At power 3 a survivor two
  // soil cells along makes the cell unsafe; one three cells along does not.
  const int limit = std::max(p, 2);
  int generation = 2;
  static constexpr Vector2I kSteps[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  while (true) {
    for (const Vector2I& c : s.frontier) {
      for (const Vector2I& d : kSteps) {
        int nx = c.x + d.x, ny = c.y + d.y;
        if (!stage.Contains(nx, ny) || s.visited[index(nx, ny)]) continue;
        // Marked when reached, not when expanded, so a cell with two burning neighbours enters the
        // next ring once.
        s.visited[index(nx, ny)] = 1;
        int n = stage(nx, ny);
        if (n == TYPE_BOMB) {
          if (!IsSafetyBomb(nx, ny)) return false;
          // A bomb that harms nobody still passes the fire on to its neighbours.
          s.next.push_back({nx, ny});
        } else if (n == TYPE_WALL) {
          // the fire stops here
        } else if (n == TYPE_SURVIVOR) {
          return false;
        } else {
          s.next.push_back({nx, ny});
        }
      }
    }
    if (generation == limit || s.next.empty()) return true;
    ++generation;
    std::swap(s.frontier, s.next);
    s.next.clear();
  }
}

int Game::CountSafeCells(int p) {
  int safe = 0;
  for (int x = 0; x < stage.SizeX(); ++x)
    for (int y = 0; y < stage.SizeY(); ++y)
      if (IsSafety(x, y, p)) ++safe;
  return safe;
}

int Game::ExtremeFromSafeCount(int safe, int total) {
  // An empty board counts as no danger and avoids dividing by zero.
  if (total <= 0) return 0;
  safe = std::clamp(safe, 0, total);
  // In integers: a float ratio would turn 72 unsafe cells of 80 into 89 %.
  return static_cast<int>(100LL * (total - safe) / total);
}

int Game::StageGoal() {
  // A stage number outside the table takes the nearest entry.
  return clearScore[std::clamp(nowStage, 0, static_cast<int>(clearScore.size()) - 1)];
}

// True only for the addition that crosses the goal: with 5000, going from 4900 to 5100 counts, and
// from 5100 to 5300 no longer does.
bool Game::ReachesGoal(int oldScore, int newScore, int goal) {
  // A score restored from 0 (a resumed game) never counts as reaching the goal.
  return oldScore != 0 && oldScore < goal && goal <= newScore;
}

}  // namespace game

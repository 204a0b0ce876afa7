// New blocks and new boards: the kind of the next block, random starting boards and
// dropping a new block into a column.
#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/game.h"

using namespace ember;

namespace game {

// Stocked items come before the random draw, and each call uses up one. With a stock of {1, 2} the
// next three blocks are D2, D1, D1.
int16_t Game::GetGenerateBlock() {
  if (stockItem[0] > 0) {
    --stockItem[0];
    return TYPE_ITEM_D2;
  }
  if (stockItem[1] > 0) {
    --stockItem[1];
    return TYPE_ITEM_D1;
  }
  return KindForDraw(Random::Range(0, 100));
}

// The rates are stacked on one scale, and survivors get what is left at the top. If blockRate
// began 70, 10, 10, stage 1 would give soil for 0 to 69, bomb for 70 to 79, wall for 80 to 89 and
// survivor from 90; on stage 3 soil ends at 67 and survivors start at 88.
int16_t Game::KindForDraw(int r) {
  // Each stage moves one percent from soil to survivors.
  int b = blockRate[0] - nowStage + 1;
  if (r < b) return TYPE_SOIL;
  b += blockRate[1];
  if (r < b) return TYPE_BOMB;
  if (r < b + blockRate[2]) return TYPE_WALL;
  return TYPE_SURVIVOR;
}

StageGrid Game::GetInitialStage() {
  StageGrid g(INITIAL_SIZE_X, INITIAL_SIZE_Y);
  for (int y = 0; y < g.SizeY(); ++y)
    for (int x = 0; x < g.SizeX(); ++x) g(x, y) = GetGenerateBlock();
  BreakWallRuns(g);
  // A missing kind replaces a soil cell, so it cannot push out another kind.
  for (int kind : {TYPE_BOMB, TYPE_WALL, TYPE_SURVIVOR}) {
    if (ExistanceBlock(g, kind)) continue;
    Vector2I p = GetRandomSoilPosision(g);
    g.Set(p.x, p.y, kind);
  }
  // A survivor on the bottom row would be rescued at once.
  for (int x = 0; x < g.SizeX(); ++x)
    if (g(x, 0) == TYPE_SURVIVOR) g(x, 0) = TYPE_SOIL;
  for (int kind : {TYPE_ITEM_D2, TYPE_ITEM_D1}) {
    Vector2I p = GetRandomSoilPosision(g);
    g.Set(p.x, p.y, kind);
  }
  return g;
}

// The scan sees its own changes, so five walls in a row become wall, wall, soil, wall, wall. The
// column pass only removes walls and so cannot bring back a run in a row.
void Game::BreakWallRuns(StageGrid& g) {
  for (int y = 0; y < g.SizeY(); ++y)
    for (int x = 2; x < g.SizeX(); ++x)
      if (g(x - 2, y) == TYPE_WALL && g(x - 1, y) == TYPE_WALL && g(x, y) == TYPE_WALL)
        g(x, y) = TYPE_SOIL;
  for (int x = 0; x < g.SizeX(); ++x)
    for (int y = 2; y < g.SizeY(); ++y)
      if (g(x, y - 2) == TYPE_WALL && g(x, y - 1) == TYPE_WALL && g(x, y) == TYPE_WALL)
        g(x, y) = TYPE_SOIL;
}

bool Game::ExistanceBlock(const StageGrid& stage, int blk) {
  for (int x = 0; x < stage.SizeX(); ++x)
    for (int y = 0; y < stage.SizeY(); ++y)
      if (stage(x, y) == blk) return true;
  return false;
}

// Counts the soil, then walks the cells in the same order to the picked one. The && lets pick drop
// on soil cells only, so a pick of 2 returns the third. {-1, -1} means there is no soil.
Vector2I Game::GetRandomSoilPosision(const StageGrid& stage) {
  int count = 0;
  for (int x = 0; x < stage.SizeX(); ++x)
    for (int y = 0; y < stage.SizeY(); ++y)
      if (stage(x, y) == TYPE_SOIL) ++count;
  if (count == 0) {
    Debug::LogWarning("Game: the board holds no soil cell to place a block on");
    return {-1, -1};
  }
  int pick = Random::Range(0, count);
  for (int x = 0; x < stage.SizeX(); ++x)
    for (int y = 0; y < stage.SizeY(); ++y)
      if (stage(x, y) == TYPE_SOIL && pick-- == 0) return {x, y};
  return {-1, -1};
}

void Game::Generate(float px) {
  int16_t kind = GetGenerateBlock();
  TemplatePtr tpl;
  auto stageLook = [](const std::vector<TemplatePtr>& looks) -> TemplatePtr {
    if (looks.empty()) return nullptr;
    // Stages past the end of the list keep the last look: with three looks, stage 5 uses look 2.
    // An empty list must be ruled out first, since clamp needs low <= high.
    int i = std::clamp(nowStage - 1, 0, static_cast<int>(looks.size()) - 1);
    return looks[i];
  };
  switch (kind) {
    case TYPE_SURVIVOR:
      tpl = PfSurvivor;
      break;
    case TYPE_ITEM_D2:
      tpl = PfItemD2;
      break;
    case TYPE_ITEM_D1:
      tpl = PfItemD1;
      break;
    case TYPE_BOMB:
      tpl = PfBomb;
      break;
    case TYPE_SOIL:
      tpl = stageLook(PfSoil);
      break;
    case TYPE_WALL:
      tpl = stageLook(PfWall);
      break;
    default:
      break;
  }
  if (!tpl) {
    Debug::LogError("Game::Generate: no template for a new {} block", blockName[kind]);
    return;
  }
  Node* n = Instantiate(*tpl);
  if (!n) return;
  // AdjustStage reads the kind back from this name when it rebuilds the grid.
  n->name = blockName[kind];
  n->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Stack above the highest block of the column, counting blocks made this frame.
  float top = 0.0f;
  Scene* scene = Scene::Current();
  static std::vector<Node*> falls;
  scene->FindGameObjectsWithTag(TAG_FALLS, falls);
  for (Node* f : falls) {
    if (f == n) continue;
    glm::vec3 p = f->position();
    // One open and one closed edge put a block lying exactly between two columns in just one of
    // them. A highest centre of 4.5 starts the new block at 6.0, an empty column at 1.5.
    if (p.x > px - 0.5f && p.x <= px + 0.5f) top = std::max(top, p.y);
  }
  n->SetPosition({px, top + 1.5f, 0.0f});
}

}  // namespace game

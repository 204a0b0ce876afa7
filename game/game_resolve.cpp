// Resolution of a board at rest through the physical blocks: the grid rebuilt from them,
// wall lines removed, checkmate shown.
#include "common/audio/music.h"
#include "common/audio/sound.h"
#include "engine/core/node.h"
#include "engine/physics/physics.h"
#include "game/block.h"
#include "game/game.h"
#include "game/game_audio_tables.h"
#include "game/game_view.h"

using namespace ember;

namespace game {

namespace {

// Scans one column upward from start, calling fn(row, node) for every block stacked
// there, up to the board's height.
template <typename Fn>
void ScanColumn(glm::vec3 start, Fn&& fn) {
  glm::vec3 origin = start;
  for (int row = 0; row < Game::sizeY; ++row) {
    RaycastHit hit;
    if (!Physics::Raycast(origin, {0.0f, 1.0f, 0.0f}, 10.0f, hit) || !hit.node) return;
    fn(row, hit.node);
    origin = hit.node->position();
  }
}

}  // namespace

void Game::AdjustStage() {
  for (int i = 0; i < sizeX; ++i) {
    ScanColumn({static_cast<float>(i) - 4.5f, -0.1f, 0.0f}, [&](int j, Node* hit) {
      int16_t kind = KindFromName(hit->name);
      if (kind == TYPE_NONE || kind == TYPE_MAX) return;  // takes up the row, writes nothing
      if (kind == TYPE_WALL) {
        auto* b = hit->GetComponent<Block>();
        if (b && b->mode == Block::MODE_DESTROY) kind = TYPE_NONE;
      }
      stage.Set(i, j, kind);
    });
  }
}

bool Game::CheckMatchAll() {
  mode = MODE_DEMO;
  auto matched = CollectMatches(stockItem);
  lastMatchCount = static_cast<int>(matched.size());
  if (matched.empty()) return false;
  common::Sound::Play(SE::VANISH);
  for (int k = 0; k < sizeX; ++k) {
    ScanColumn({-static_cast<float>(sizeX / 2) + k + 0.5f, -0.5f, 0.0f}, [&](int l, Node* hit) {
      if (!matched.count({k, l})) return;
      stage.Set(k, l, TYPE_NONE);
      if (auto* b = hit->GetComponent<Block>()) b->Crash();
    });
  }
  mode = MODE_DEMO;
  return true;
}

bool Game::IsCheckmate() {
  int safe = CountSafeCells(firePower);
  extreme = ExtremeFromSafeCount(safe, stage.Count());
  game_view::ShowExtreme(extreme);
  common::Music::SetPitch(BGM::BGM, extreme >= 90 ? 1.2f : 1.0f);
  if (safe > 0) {
    game_view::HideCheckmateBanner();
    return false;
  }
  game_view::ShowCheckmateBanner();
  return true;
}

}  // namespace game

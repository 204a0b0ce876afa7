// Setting up a board: the old blocks go, the new grid is built into blocks.
#include "engine/core/scene.h"
#include "game/block.h"
#include "game/game.h"

using namespace ember;

namespace game {

void Game::StageInit(int num) {
  Scene* scene = Scene::Current();
  if (!scene) return;
  for (Node* n : scene->FindGameObjectsWithTag(TAG_FALLS)) scene->Destroy(n);
  if (Node* system = scene->Find("System")) system->SetPosition({0.0f, -10.0f, 0.0f});
  if (num == MAP_TYPE_SUSPEND)
    StageConstructer::Build(StageRestore());
  else if (num == MAP_TYPE_RANDOM)
    StageConstructer::Build(GetInitialStage());
  else
    StageConstructer::Build(num);
  sizeX = stage.SizeX();
  sizeY = stage.SizeY();
  // Items of a fresh board do not announce themselves.
  for (Node* n : scene->FindGameObjectsWithTag(TAG_FALLS)) {
    if (n->IsDestroyRequested()) continue;
    if (n->name != blockName[TYPE_ITEM_D1] && n->name != blockName[TYPE_ITEM_D2]) continue;
    if (auto* b = n->GetComponent<Block>()) b->WasGreetinged = true;
  }
}

}  // namespace game

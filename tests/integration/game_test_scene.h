#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "common/audio/music.h"
#include "common/audio/sound.h"
#include "common/input/my_touch.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "game/block.h"
#include "game/game.h"
#include "game/stage_constructer.h"
#include "tests/support/test_app.h"

namespace game::test {

// A headless game with a floor, a camera, the touch tracker and Game, playing stage 1
// on a fixed board built from a picture (top row first, map characters, 10 wide).
// Shared by the integration tests and the benchmarks.
class GameTestScene {
 public:
  void Open() {
    ember::test::TestApp::Config cfg;
    cfg.seed = 11;
    app_ = std::make_unique<ember::test::TestApp>(cfg);
    ember::Scene& s = app_->scene();
    ember::Node* floor = s.CreateNode("Floor");
    floor->SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<ember::BoxCollider>()->size = {14.0f, 1.0f, 4.0f};
    ember::Node* cam = s.CreateNode("Main Camera");
    cam->SetPosition({0.0f, 3.55f, -10.5f});
    auto* camera = cam->AddComponent<ember::Camera>();
    camera->isMain = true;
    camera->fieldOfView = 50.0f;
    ember::Node* system = s.CreateNode("System");
    system->AddComponent<common::MyTouch>();
    system->AddComponent<common::Sound>();
    system->AddComponent<common::Music>();
    const char* chips[] = {"PreFab/Soil/Soil_01",    "PreFab/Block/Bomb",
                           "PreFab/Wall/Wall_01",    "PreFab/Block/Survivor",
                           "PreFab/Block/ItemDown2", "PreFab/Block/ItemDown1",
                           "PreFab/Block/Corpse",    "PreFab/Block/Dummy"};
    for (int i = 0; i < 8; ++i) StageConstructer::SetChip(i, chips[i], blockName[i]);
    StageConstructer::ReadData("Map/Stage");
    // Not a first run: the help would open over the board.
    ember::Prefs::SetInt("AlreadyPlay", 1);
    game_ = s.CreateNode("Game")->AddComponent<Game>();
    app_->Step(6);  // warm-up, then the title
    Game::gameSpeed = 0;  // the board's timings are checked at 1.0
    game_->ToGameStart(1, false);
  }
  void Close() { app_.reset(); }

  // Replaces the board by the picture and lets it settle and be evaluated.
  void Board(const std::vector<std::string>& rowsTopFirst, bool settle = true) {
    const std::vector<std::string>& rows = rowsTopFirst;
    std::string text;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) text += (text.empty() ? "" : "\n") + *it;
    Board(StageConstructer::ParseSingleMap(text), settle);
  }
  void Board(StageGrid grid, bool settle = true, float lift = 0.0f) {
    ember::Scene& s = app_->scene();
    for (ember::Node* n : s.FindGameObjectsWithTag(Game::TAG_FALLS)) s.Destroy(n);
    app_->Step(1);
    StageConstructer::origin = {0.0f, lift, 0.0f};
    StageConstructer::Build(std::move(grid));
    StageConstructer::origin = glm::vec3(0.0f);
    Game::sizeX = Game::stage.SizeX();
    Game::sizeY = Game::stage.SizeY();
    for (ember::Node* n : s.FindGameObjectsWithTag(Game::TAG_FALLS))
      if (auto* b = n->GetComponent<Block>()) b->WasGreetinged = true;
    if (settle) Settle();
  }

  // Steps until the board has come to rest and been evaluated; returns the frames taken.
  int Settle(int maxFrames = 1200) {
    int frames = 0;
    while (frames < maxFrames && !(Game::mode == Game::MODE_INPUT && !Game::IsBoardMoving())) {
      app_->Step(1);
      ++frames;
    }
    app_->Step(1);
    return frames;
  }

  // The block whose centre lies in cell (x, y), or none.
  static Block* At(int x, int y) {
    for (ember::Node* n : ember::Scene::Current()->FindGameObjectsWithTag(Game::TAG_FALLS)) {
      if (n->IsDestroyRequested()) continue;
      glm::vec3 p = n->position();
      if (std::abs(p.x - (x - 4.5f)) < 0.3f && std::abs(p.y - (y + 0.5f)) < 0.3f)
        if (auto* b = n->GetComponent<Block>(); b && b->mode == Block::MODE_DEFAULT) return b;
    }
    return nullptr;
  }
  // A handle on the block in a cell, to see later whether it was removed.
  static ember::Handle<Block> Keep(int x, int y) { return ember::Handle<Block>(At(x, y)); }
  static bool Removed(const ember::Handle<Block>& b) {
    return !b || b->mode == Block::MODE_DESTROY;
  }

  // Taps the cell through the pointer, as a player would.
  void TapCell(int x, int y) {
    glm::vec3 screen = ember::Camera::main()->WorldToScreenPoint({x - 4.5f, y + 0.5f, -0.5f});
    app_->Press(screen.x, screen.y);
    app_->Step(2);
    app_->Release(screen.x, screen.y);
    app_->Step(1);
  }

  std::unique_ptr<ember::test::TestApp> app_;
  Game* game_ = nullptr;
};

class BoardScene : public GameTestScene, public ::testing::Test {
 public:
  void SetUp() override { Open(); }
  void TearDown() override { Close(); }
};

}  // namespace game::test

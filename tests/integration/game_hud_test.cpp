// The real game scene: the displays around the board never stand in the way of a tap.
#include <gtest/gtest.h>

#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "game/game.h"
#include "tests/support/test_app.h"

namespace {

TEST(GameHud, NoUiLiesOverAnyCellOfTheBoard) {
  for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(960, 720), glm::ivec2(1600, 720)}) {
    ember::test::TestApp::Config cfg;
    cfg.scene = "Main";
    cfg.width = size.x;
    cfg.height = size.y;
    cfg.extra["stage"] = "1";
    ember::test::TestApp app(cfg);
    ember::Prefs::SetInt("AlreadyPlay", 1);  // no first-run help over the board
    app.Step(30);  // the camera fit and the displays settle in the first frames
    ASSERT_EQ(game::Game::scene, game::Game::PLAY);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 10; ++x) {
        glm::vec3 p = ember::Camera::main()->WorldToScreenPoint({x - 4.5f, y + 0.5f, -0.5f});
        app.Move(p.x, p.y);
        app.Step(1);
        EXPECT_FALSE(ember::EventSystem::IsPointerOverGameObject(-1))
            << "cell (" << x << ", " << y << ") at " << size.x << "x" << size.y;
      }
  }
}

}  // namespace

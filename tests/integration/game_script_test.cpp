// Scripted play drives the board through the pointer.
#include "game/game_script.h"

#include "tests/integration/game_test_scene.h"

namespace game::test {
namespace {

TEST_F(BoardScene, ScriptTapsACellAndWaitsForRest) {
  Board({"0000000000", "0000000000", "0000000000"});
  auto tapped = Keep(4, 1);
  // The app takes ownership through the unique_ptr on the next line; the raw pointer stays only so
  // that the predicate can ask the script whether it has finished, within 1200 frames.
  auto* script = new GameScript(GameScript::Parse("tap-cell 4 1\nwait-rest\n", "test"));
  app_->app().AddModule(std::unique_ptr<GameScript>(script));
  app_->StepUntil([&] { return script->Finished(); }, 1200, "the script");
  EXPECT_TRUE(Removed(tapped));
  EXPECT_EQ(Game::mode, Game::MODE_INPUT);
  EXPECT_FALSE(Game::IsBoardMoving());
}

}  // namespace
}  // namespace game::test

// Keyboard play: the same board played by clicks and by keys ends the same, and pressing
// a menu's button with Return gives what a click gives.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>

#include "common/system/mui.h"
#include "common/ui/key_navigator.h"
#include "common/ui/my_canvas.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/platform/prefs.h"
#include "game/game_keyboard.h"
#include "game/game_records.h"
#include "game/game_view.h"
#include "tests/integration/game_test_scene.h"

using namespace ember;

namespace game::test {
namespace {

// Rows are printed from the highest y down, so the text reads like the board on screen and a
// failed comparison shows both boards in full. Each cell takes three characters, which keeps the
// columns straight.
std::string BoardState() {
  std::string s;
  for (int y = Game::sizeY - 1; y >= 0; --y) {
    for (int x = 0; x < Game::sizeX; ++x) s += fmt::format("{:>3}", Game::stage(x, y));
    s += "\n";
  }
  return s + fmt::format("score {} rescued {} scene {}", Game::score, Game::escaper,
                         static_cast<int>(Game::scene));
}

// The first string is the top row. Both survivors (3) stand on a wall (2): one at (3, 6) above (3,
// 5), the other at (6, 3) above (6, 2).
const std::vector<std::string> BOARD = {
    "0000000000", "0003000000", "0002000000", "0000000000",
    "0000003000", "0000002000", "0000000000", "0000000000",
};
// Cells, not blocks: after the first tap the board may have fallen, and a later entry means
// whatever block is in that cell by then.
const std::pair<int, int> TAPS[] = {{3, 0}, {6, 1}, {9, 5}, {0, 0}};

// Each play has its own block scope, so the first scene is destroyed before the second opens. Game
// keeps its state in static members, and both plays must start from a fresh one.
TEST(KeyboardPlay, TheSameBoardByClicksAndByKeysEndsTheSame) {
  std::string byClicks, byKeys;
  {
    GameTestScene g;
    g.Open();
    g.Board(BOARD);
    for (auto [x, y] : TAPS) {
      g.TapCell(x, y);
      // The next tap has to meet a board at rest, in both plays alike, or the two could drift
      // apart by timing alone.
      g.Settle();
    }
    byClicks = BoardState();
  }
  {
    GameTestScene g;
    g.Open();
    g.Board(BOARD);
    auto* keys = g.game_->node()->GetComponent<BoardKeyboard>();
    ASSERT_NE(keys, nullptr);
    EXPECT_FALSE(keys->visible);
    g.app_->Key("UpArrow");  // the first arrow only shows the cursor
    EXPECT_TRUE(keys->visible);
    // The cursor shows up at (4, 3). From there the first target, (3, 0), takes one LeftArrow and
    // three DownArrows, and the next, (6, 1), three RightArrows and one UpArrow.
    EXPECT_EQ(keys->cellX, 4);
    EXPECT_EQ(keys->cellY, 3);
    // The two inner loops have no limit on presses. They end because each press brings the cursor
    // one cell nearer, so a target must lie on the board.
    for (auto [x, y] : TAPS) {
      while (keys->cellX != x) g.app_->Key(keys->cellX < x ? "RightArrow" : "LeftArrow");
      while (keys->cellY != y) g.app_->Key(keys->cellY < y ? "UpArrow" : "DownArrow");
      g.app_->Key("Space");
      g.app_->Step(2);
      g.Settle();
    }
    // Taken before the mouse moves, so that the text holds nothing but the result of the key
    // presses.
    byKeys = BoardState();
    // Moving the mouse hides the cursor; the board keeps the keys' place.
    g.app_->Move(10.0f, 10.0f);
    g.app_->Step(2);
    EXPECT_FALSE(keys->visible);
  }
  // Two empty strings would be equal as well, so this makes sure that a state was recorded.
  EXPECT_NE(byClicks.find("score"), std::string::npos);
  EXPECT_EQ(byKeys, byClicks);
}

// The cursor stays on the board and a key tap meets the touch lock as a click does.
TEST(KeyboardPlay, TheCursorStaysOnTheBoardAndKeyTapsRespectTheTouchLock) {
  GameTestScene g;
  g.Open();
  g.Board(BOARD);
  auto* keys = g.game_->node()->GetComponent<BoardKeyboard>();
  // This press just shows the cursor. Of the twelve that follow, four go from column 4 to column 0
  // and eight push against the edge; going down, three reach row 0 and nine push.
  g.app_->Key("LeftArrow");
  for (int i = 0; i < 12; ++i) g.app_->Key("LeftArrow");
  for (int i = 0; i < 12; ++i) g.app_->Key("DownArrow");
  EXPECT_EQ(keys->cellX, 0);
  EXPECT_EQ(keys->cellY, 0);
  // A handle to the block itself, because the cell may hold another block once this one is gone.
  auto soil = GameTestScene::Keep(0, 0);
  Game::touchLock = 10.0f;
  g.app_->Key("Return");
  g.app_->Step(3);
  EXPECT_FALSE(GameTestScene::Removed(soil)) << "the lock refuses a key tap too";
  // The same key on the same cell now removes the block, which shows that the lock caused the
  // refusal above, not the key or the cell.
  Game::touchLock = 0.0f;
  g.app_->Key("Return");
  g.app_->Step(3);
  g.Settle();
  EXPECT_TRUE(GameTestScene::Removed(soil));
}

// --- menus --------------------------------------------------------------------------------

struct MenuCase {
  // Label for the failure trace; it has no part in the play.
  const char* what;
  // Called with a game in play. It must bring a different canvas to the front, since Play waits
  // for that change.
  std::function<void(ember::test::TestApp&)> open;
  // The button to press, among the front canvas's buttons.
  std::function<Node*(common::MyCanvas&)> button;
};

// Searches column by column and returns the first match. Grid entries can be null and are skipped;
// with no match the result is nullptr, which Play reports as "no button".
Node* ByName(common::MyCanvas& c, const char* name) {
  for (const auto& column : common::KeyNavigator::ButtonGrid(c))
    for (Node* n : column)
      if (n && n->name == name) return n;
  return nullptr;
}
// The grid is indexed by column, then by row, and columns may differ in length, so the row is
// checked against its own column. The arguments must not be negative.
Node* AtCell(common::MyCanvas& c, int x, int y) {
  auto grid = common::KeyNavigator::ButtonGrid(c);
  return x < static_cast<int>(grid.size()) && y < static_cast<int>(grid[x].size()) ? grid[x][y]
                                                                                    : nullptr;
}
// Being in front is not enough: a canvas takes presses once its mode is INPUT, so the waits here
// test both.
bool FrontReady() {
  auto* c = common::KeyNavigator::FrontCanvas();
  return c && c->mode == common::MyCanvas::MODE::INPUT;
}
// Goes through two menus: it pauses, taps GiveUp there, then waits until a canvas other than the
// pause menu is in front and takes input. The pause canvas is remembered before the tap, as there
// would be nothing to compare with afterwards.
void OpenGiveUp(ember::test::TestApp& app) {
  Game::ToPause();
  app.StepUntil([] { return FrontReady() && common::KeyNavigator::FrontCanvas()->node()->name == "CanvasPause"; }, 300);
  Node* giveUp = ByName(*common::KeyNavigator::FrontCanvas(), "GiveUp");
  common::MyCanvas* pause = common::KeyNavigator::FrontCanvas();
  ASSERT_NE(giveUp, nullptr);
  auto c = RectTransform(giveUp).WorldRect().center();
  app.Tap(c.x, c.y);
  app.StepUntil([&] { return FrontReady() && common::KeyNavigator::FrontCanvas() != pause; }, 300,
                "the give-up dialog");
}

// Plays the case and describes where the game ended up.
std::string Play(const MenuCase& c, bool byKeys) {
  ember::test::TestApp::Config cfg;
  cfg.scene = "Main";
  cfg.extra["stage"] = "1";
  ember::test::TestApp app(cfg);
  Prefs::SetInt(records::ALREADY_PLAY, 1);  // no help page on the first game
  app.StepUntil([] { return Game::scene == Game::PLAY && Game::mode == Game::MODE_INPUT; }, 1200,
                "a game in play");
  // Must be read before the menu opens; the wait below recognises the menu by its being a
  // different canvas from this one.
  common::MyCanvas* before = common::KeyNavigator::FrontCanvas();
  c.open(app);
  app.StepUntil([&] { return FrontReady() && common::KeyNavigator::FrontCanvas() != before; }, 300,
                "the menu");
  common::MyCanvas* front = common::KeyNavigator::FrontCanvas();
  if (!front) return "no menu";
  Node* target = c.button(*front);
  if (!target) return "no button";
  if (!byKeys) {
    auto p = RectTransform(target).WorldRect().center();
    app.Tap(p.x, p.y);
  } else {
    auto* nav = Game::Instance()->node()->GetComponent<common::KeyNavigator>();
    app.Key("DownArrow");  // shows the focus
    // Each turn finds the focus and the target in a fresh grid and presses one arrow, rows first
    // and then columns. From (0, 0) to (2, 0) that is two RightArrows. The row is compared again
    // each time, so a focus that changes row on the way is brought back. Twenty presses are the
    // limit, so an unreachable button ends in a message and not in an endless loop.
    for (int i = 0; i < 20 && nav->Focused() != target; ++i) {
      auto grid = common::KeyNavigator::ButtonGrid(*front);
      int fx = 0, fy = 0, tx = 0, ty = 0;
      for (size_t x = 0; x < grid.size(); ++x)
        for (size_t y = 0; y < grid[x].size(); ++y) {
          if (grid[x][y] == nav->Focused()) fx = static_cast<int>(x), fy = static_cast<int>(y);
          if (grid[x][y] == target) tx = static_cast<int>(x), ty = static_cast<int>(y);
        }
      app.Key(fy != ty ? (fy < ty ? "DownArrow" : "UpArrow") : (fx < tx ? "RightArrow" : "LeftArrow"));
    }
    if (nav->Focused() != target) return "the focus never reached the button";
    app.Key("Return");
  }
  // Both ways of pressing get the same ninety frames for the result to play out before the state
  // is read.
  app.Step(90);
  // Scene, dialog, speed, time scale and pause canvas go into one string, so a single comparison
  // covers them and a failure names the part that differs.
  return fmt::format("scene {} dialog {} '{}' speed {} timeScale {:.2f} pause canvas {}",
                     static_cast<int>(Game::scene), common::MUI::IsDialog, common::MUI::dialogKey,
                     Game::gameSpeed, Time::timeScale,
                     game_view::CanvasIsStandby(Game::Instance()->PauseCanvas) ? "closed" : "open");
}

TEST(KeyboardMenus, ReturnGivesWhatAClickGives) {
  const MenuCase cases[] = {
      {"system menu: No", [](auto&) { Game::ToSystemMenu(); },
       [](common::MyCanvas& c) { return AtCell(c, 2, 0); }},
      {"system menu: Yes", [](auto&) { Game::ToSystemMenu(); },
       [](common::MyCanvas& c) { return AtCell(c, 0, 0); }},
      {"pause: Speed", [](auto&) { Game::ToPause(); },
       [](common::MyCanvas& c) { return ByName(c, "Speed"); }},
      {"pause: Back", [](auto&) { Game::ToPause(); },
       [](common::MyCanvas& c) { return ByName(c, "Back"); }},
      {"give-up: Yes", OpenGiveUp, [](common::MyCanvas& c) { return AtCell(c, 0, 0); }},
      {"give-up: No", OpenGiveUp, [](common::MyCanvas& c) { return AtCell(c, 1, 0); }},
  };
  std::set<std::string> outcomes;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The two are initialised in order, so the app of the click run is gone before the key run
    // builds its own.
    const std::string click = Play(c, false), key = Play(c, true);
    EXPECT_EQ(key, click);
    // A set keeps equal outcomes once. The six cases need four different ones, which leaves room
    // for some buttons to end in the same place.
    outcomes.insert(click);
  }
  // The cases lead to different places: the test tells buttons apart.
  EXPECT_GE(outcomes.size(), 4u);
}

}  // namespace
}  // namespace game::test

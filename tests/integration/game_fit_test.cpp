// The real game scene in windows of every shape, and after resizing between them: the
// whole board, the floor line and the pips in view, the background over the whole
// screen, and every display readable and clear of every cell.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "common/system/localize.h"
#include "common/ui/my_scroll.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "game/game_view.h"
#include "game/game_view_fit.h"
#include "tests/support/test_app.h"

namespace game::test {
namespace {

using ember::Rect;

// Wide, tall and nearly square shapes, so that both placings of the displays, beside the board and
// above and below it, come up.
const glm::ivec2 kSizes[] = {{800, 480},  {1280, 720}, {2560, 1080}, {1080, 1920},
                             {700, 1000}, {600, 1400}, {1024, 768},  {800, 600}};

// Strict comparisons: rectangles that merely share an edge do not overlap, so a display may touch
// a cell.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

std::string Describe(const Rect& r) {
  return fmt::format("({:.0f}, {:.0f}) {:.0f} x {:.0f}", r.x, r.y, r.width, r.height);
}

// The screen rectangle of a cell's front face.
Rect CellRect(int x, int y) {
  // Cell (x, y) spans x - 5 to x - 4 and y to y + 1 in the world, so cell (0, 0) starts at (-5,
  // 0). Two opposite corners at the same depth are projected, and the minimum and the absolute
  // difference give a positive size whichever comes first.
  ember::Camera* cam = ember::Camera::main();
  glm::vec3 a = cam->WorldToScreenPoint({x - 5.0f, y + 0.0f, -0.5f});
  glm::vec3 b = cam->WorldToScreenPoint({x - 4.0f, y + 1.0f, -0.5f});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

class GameFit : public ::testing::Test {
 protected:
  void Open(glm::ivec2 size) {
    ember::test::TestApp::Config cfg;
    cfg.scene = "Main";
    cfg.width = size.x;
    cfg.height = size.y;
    cfg.extra["stage"] = "1";
    app_ = std::make_unique<ember::test::TestApp>(cfg);
    ember::Prefs::SetInt("AlreadyPlay", 1);  // no first-run help over the board
    // The frames bring the game into play; the check below stops the test if it is not there by
    // then.
    app_->Step(30);
    ASSERT_EQ(Game::scene, Game::PLAY);
  }

  // A screen point inside the screen, at least margin pixels from every edge.
  static void ExpectInView(glm::vec3 world, const std::string& what) {
    glm::vec3 p = ember::Camera::main()->WorldToScreenPoint(world);
    // One percent of the shorter side, so 4.8 pixels in an 800 x 480 window.
    const float margin = 0.01f * std::min(ember::Screen::width, ember::Screen::height);
    EXPECT_TRUE(p.x >= margin && p.x <= ember::Screen::width - margin && p.y >= margin &&
                p.y <= ember::Screen::height - margin)
        << what << " at (" << p.x << ", " << p.y << ") on " << ember::Screen::width << "x"
        << ember::Screen::height;
  }

  void CheckBoardInView() {
    const std::string at = fmt::format(" at {}x{}", ember::Screen::width, ember::Screen::height);
    // The outer corners of the board, ten cells wide and eight high, on the front faces. These are
    // nearest to the camera and so spread widest on the screen.
    for (float x : {-5.0f, 5.0f})
      for (float y : {0.0f, 8.0f}) ExpectInView({x, y, -0.5f}, "a corner cell's corner" + at);
    for (float x : {-5.0f, 0.0f, 5.0f}) ExpectInView({x, 0.0f, -0.5f}, "the floor line" + at);
    ExpectInView({0.0f, 0.0f, -2.0f}, "the floor's front edge under the pips" + at);
    auto pips = app_->scene().FindGameObjectsWithTag(Game::TAG_GAUGE);
    // Without this an empty list would skip the loop and pass.
    ASSERT_FALSE(pips.empty());
    for (ember::Node* pip : pips) {
      glm::vec3 p = pip->position();
      // Half the pip's height. It serves as half the width too, so four corners are checked for
      // each pip.
      float h = pip->localScale().y * 0.5f;
      EXPECT_NEAR(p.y - h, 0.0f, 1e-4f) << "a pip stands on the floor";
      for (float dx : {-h, h}) {
        ExpectInView({p.x + dx, p.y - h, p.z}, "a pip's foot" + at);
        ExpectInView({p.x + dx, p.y + h, p.z}, "a pip's top" + at);
      }
    }
  }

  void CheckBackgroundCoversTheScreen() {
    ember::Node* bg = ember::Find("BG");
    ASSERT_TRUE(bg);
    ember::Camera* cam = ember::Camera::main();
    // How much the camera sees grows with distance, so the corners of the view are taken at the
    // background's own depth.
    float dist = std::abs(cam->node()->position().z - bg->position().z);
    glm::vec3 a = cam->ViewportToWorldPoint({0, 0, dist});
    glm::vec3 b = cam->ViewportToWorldPoint({1, 1, dist});
    // The node's scale is taken as its size in world units. Size alone is not enough, so the
    // centre is checked as well: a large enough picture set off to one side would still leave a
    // gap.
    EXPECT_GE(bg->localScale().x, b.x - a.x) << ember::Screen::width << "x" << ember::Screen::height;
    EXPECT_GE(bg->localScale().y, b.y - a.y) << ember::Screen::width << "x" << ember::Screen::height;
    EXPECT_NEAR(bg->position().x, (a.x + b.x) * 0.5f, 0.02f);
    EXPECT_NEAR(bg->position().y, (a.y + b.y) * 0.5f, 0.02f);
  }

  // Every display: on screen, readable, and over no cell of the board.
  void CheckHud() {
    const float W = static_cast<float>(ember::Screen::width);
    const float H = static_cast<float>(ember::Screen::height);
    const std::string at = fmt::format(" at {}x{}", ember::Screen::width, ember::Screen::height);
    ember::Node* playing = ember::Find("CanvasPlaying");
    ASSERT_TRUE(playing);
    // Font sizes are in canvas units, and this factor turns them into pixels. At a factor of 0.5 a
    // font size of 24 is just large enough for the limit of 12.
    const float scale = playing->GetComponent<ember::Canvas>()->ScaleFactor();
    std::vector<ember::Node*> hud = {Game::txtScore.Get(), Game::txtGoal.Get(),
                                     Game::txtEscape.Get(), Game::txtExtreme.Get(),
                                     Game::scrollConsole.Get(), playing->FindDescendant("MenuDL"),
                                     playing->FindDescendant("HelpDR")};
    for (ember::Node* n : hud) {
      ASSERT_TRUE(n);
      Rect r = ember::RectTransform(n).WorldRect();
      // Half a pixel of slack, for rounding in the layout.
      EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= W + 0.5f && r.yMax() <= H + 0.5f)
          << n->name << " " << Describe(r) << " leaves the screen" << at;
      if (auto* t = n->GetComponent<ember::Text>()) {
        EXPECT_GE(t->fontSize * scale, 12.0f) << n->name << " is too small to read" << at;
        // Both widths are in canvas units, so no scale is applied here. The texts should be long
        // when this runs, which is why the tests set large numbers first.
        EXPECT_LE(t->preferredWidth(), ember::RectTransform(n).rect().width + 0.5f)
            << n->name << " '" << t->text << "' is wider than its place" << at;
      }
      // Compared cell by cell, so a failure names the very cell that is covered.
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
          EXPECT_FALSE(Overlap(r, CellRect(x, y)))
              << n->name << " " << Describe(r) << " covers cell (" << x << ", " << y << ") "
              << Describe(CellRect(x, y)) << at;
    }
  }

  void CheckAll() {
    CheckBoardInView();
    CheckBackgroundCoversTheScreen();
    CheckHud();
  }

  std::unique_ptr<ember::test::TestApp> app_;
};

// Each size gets an app of its own, so this covers the layout made at the start, not the one after
// a resize.
TEST_F(GameFit, EveryWindowShapeShowsTheWholeBoardAndItsDisplaysBesideIt) {
  for (glm::ivec2 size : kSizes) {
    SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
    Open(size);
    // Long texts: five-figure scores and a rescued count with its unit.
    Game::ScoreDisp(98765);
    Game::EscapeDisp(123);
    game_view::ShowExtreme(100);
    // The new texts need a frame to reach the layout before it is measured.
    app_->Step(2);
    CheckAll();
    // Open would build the next app before releasing this one; the reset keeps them from
    // overlapping.
    app_.reset();
  }
}

TEST_F(GameFit, ResizingRefitsTheCameraTheBackgroundAndTheHud) {
  Open(kSizes[0]);
  Game::ScoreDisp(98765);
  game_view::ShowExtreme(100);
  // Wide and tall shapes take turns, so the displays have to move between their two placings at
  // each step. The last size is the one the window opened with, which shows that nothing is left
  // over from the others.
  for (glm::ivec2 size : {glm::ivec2(1800, 600), glm::ivec2(700, 1000), glm::ivec2(2560, 1080),
                          glm::ivec2(600, 1400), glm::ivec2(1280, 720), glm::ivec2(1080, 1920),
                          glm::ivec2(800, 480)}) {
    SCOPED_TRACE(fmt::format("resized to {}x{}", size.x, size.y));
    ember::Screen::SetSize(size.x, size.y);
    app_->Step(2);
    CheckAll();
  }
}

TEST_F(GameFit, CameraFitPlansTheLargerBoard) {
  // Wide windows put the displays beside the board, tall and squarish ones above and
  // below it; the board then fills the other direction.
  struct Case {
    glm::ivec2 size;
    bool sides;
  } cases[] = {{{2560, 1080}, true}, {{1280, 720}, true}, {{1024, 768}, false},
               {{1080, 1920}, false}, {{600, 1400}, false}};
  // The change of placing lies between 1024 x 768, about 1.33 wide to high, and 1280 x 720, about
  // 1.78.
  for (const Case& c : cases) {
    game_view::BoardPlan plan = game_view::PlanBoard(c.size.x, c.size.y, -10.5f);
    EXPECT_EQ(plan.sides, c.sides) << c.size.x << "x" << c.size.y;
    // The planned area must have the window's proportions, or the view would show more or less
    // than was planned in one direction.
    float aspect = (plan.areaB.x - plan.areaA.x) / (plan.areaB.y - plan.areaA.y);
    EXPECT_NEAR(aspect, static_cast<float>(c.size.x) / c.size.y, 1e-3f) << "the screen's shape";
  }
}

TEST_F(GameFit, TheDangerShowsFromTheFirstEvaluationAndTheConsoleKeepsThreeRows) {
  Open({1280, 720});
  auto* extreme = Game::txtExtreme->GetComponent<ember::Text>();
  // Starts a new game over the one Open began, whose danger may already be shown; the text must be
  // cleared for it.
  Game::Instance()->ToGameStart(1, false);
  app_->Step(1);
  EXPECT_EQ(extreme->text, "") << "nothing before the new board is evaluated";
  // Asserted, so that the checks on the text do not run on an empty one.
  ASSERT_TRUE(app_->StepUntil([&] { return !extreme->text.empty(); }, 600, "an evaluation"));
  EXPECT_NE(extreme->text.find('%'), std::string::npos);
  EXPECT_EQ(extreme->text.find('-'), std::string::npos);

  auto* scroll = Game::scrollConsole->GetComponent<common::MyScroll>();
  // Six lines for a box of three rows, with time between them to scroll and more at the end, so
  // the older ones have to leave.
  for (int i = 0; i < 6; ++i) {
    Game::ComboAdd({0.0f, 1.0f, 0.0f});
    app_->Step(40);
  }
  app_->Step(120);
  Rect box = ember::RectTransform(Game::scrollConsole.Get()).WorldRect();
  int rows = 0;
  for (const auto& line : scroll->line) {
    ember::Node* n = line.obj.Get();
    // An entry can outlast its node, so a null handle is a row that is gone and is not counted.
    if (!n) continue;
    ++rows;
    Rect r = ember::RectTransform(n).WorldRect();
    EXPECT_GE(r.y, box.y - 0.5f);
    EXPECT_LE(r.yMax(), box.yMax() + 0.5f) << "a row above the box";
    EXPECT_NEAR(n->localScale().y, 1.0f, 1e-4f) << "no row is squashed";
  }
  EXPECT_EQ(rows, 3);
}

TEST_F(GameFit, TheConsoleRescueLineIsLocalized) {
  Open({1280, 720});
  // Set by hand to make the numbers known: the call raises the combo from 0 to 1, and 35 x 1 gives
  // 35 points.
  Game::extreme = 35;
  Game::combo = 0;
  Game::ComboAdd({0.0f, 1.0f, 0.0f});
  app_->Step(1);
  auto* scroll = Game::scrollConsole->GetComponent<common::MyScroll>();
  // Overwritten by each line that still has a text, so it ends as the last one in the list.
  std::string shown;
  for (const auto& line : scroll->line)
    if (ember::Node* n = line.obj.Get())
      if (auto* t = n->GetComponent<ember::Text>()) shown = t->text;
  // This holds in whatever language is in use, but would also hold if both sides went wrong in the
  // same way. The check after it therefore looks for the numbers themselves.
  EXPECT_EQ(shown, common::Localize::GetText("ConsoleEscape", "Points,35,Danger,35,Combo,1"));
  EXPECT_NE(shown.find("+35 /35 x 1"), std::string::npos) << shown;
}

}  // namespace
}  // namespace game::test

// A whole short game in a real window (run under Xvfb by make test), by script: the title,
// stage 1, a few taps, the pause menu and its speed, back to play, a deliberate death,
// the result screen and back to the title, which shows the new record. Played in English
// and in Japanese, and in landscape and portrait windows; the screenshots of every
// screen are kept under the build folder (e2e-screens/) for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/common_module.h"
#include "engine/app/app.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/texture2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/block_kind.h"
#include "game/game.h"
#include "game/game_module.h"
#include "tests/support/test_app.h"
#include "tests/support/source_paths.h"

using namespace ember;
using game::Game;

namespace {

struct Window {
  const char* language;
  int width, height;
};

std::string ArtefactDir(const Window& w) {
  std::string dir = std::string(EMBERFALL_BINARY_DIR) + "/e2e-screens/" + w.language + "_" +
                    std::to_string(w.width) + "x" + std::to_string(w.height);
  std::filesystem::remove_all(dir);  // the run waits for its own screenshots
  std::filesystem::create_directories(dir);
  return dir;
}

std::string TextOf(const char* path) {
  Node* n = Scene::Current() ? Scene::Current()->Find(path) : nullptr;
  auto* t = n ? n->GetComponent<Text>() : nullptr;
  return t ? t->text : "";
}

// The script plays every screen; the test itself taps the board while the script waits
// for the next scene (a few safe taps before the pause, then the cell that burns a
// survivor), since the board of a window game depends on how long the title was shown.
std::string Script(const std::string& dir) {
  std::ostringstream s;
  s << "wait-scene TITLE\nwait-frames 240\nscreenshot " << dir << "/1_title.png\n"
    << "click CanvasTitle/Panel/Panels/Panel_01/Button\n"
    // The very first game opens the help by itself.
    << "wait-scene HELP\nwait-frames 60\nscreenshot " << dir << "/2_help.png\n"
    << "click Dialog_Help/Panel/Close\n"
    << "wait-scene PLAY\nwait-frames 200\nwait-rest\nscreenshot " << dir << "/3_playing.png\n"
    << "wait-scene PAUSE\nwait-frames 60\nscreenshot " << dir << "/4_pause.png\n"
    << "click CanvasPause/Panel/Buttons/Speed\nwait-frames 10\n"
    << "screenshot " << dir << "/5_pause_speed.png\n"
    << "click CanvasPause/Panel/Buttons/Back\nwait-scene PLAY\nwait-frames 40\nwait-rest\n"
    << "screenshot " << dir << "/6_back_to_play.png\n"
    << "wait-scene GAMEOVER\nwait-frames 480\nscreenshot " << dir << "/7_result.png\n"
    << "click CanvasResult/Panel/Back\nwait-scene TITLE\nwait-frames 240\n"
    << "screenshot " << dir << "/8_title_record.png\n";
  return s.str();
}

// A safe tap that brings a survivor down to the floor: the fire of power p burns p - 1
// cells on from the tapped one, so a tap p cells under a survivor, with soil all the way
// down, empties its column without reaching it.
bool FindRescue(glm::ivec2& out) {
  const int p = Game::firePower;
  for (int x = 0; x < Game::sizeX; ++x)
    for (int sy = p; sy < Game::sizeY && sy < 2 * p; ++sy) {
      if (Game::stage(x, sy) != game::TYPE_SURVIVOR) continue;
      bool soil = true;
      for (int y = 0; y < sy; ++y) soil &= Game::stage(x, y) == game::TYPE_SOIL;
      if (soil && Game::IsSafety(x, sy - p, p)) {
        out = {x, sy - p};
        return true;
      }
    }
  return false;
}

// A soil cell where a tap harms no survivor, or (deadly) one beside a survivor.
bool FindCell(bool deadly, glm::ivec2& out) {
  for (int x = 0; x < Game::sizeX; ++x)
    for (int y = 0; y < Game::sizeY; ++y) {
      if (Game::stage(x, y) != game::TYPE_SOIL) continue;
      bool nextToSurvivor = false;
      for (glm::ivec2 d : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1)}) {
        glm::ivec2 c = glm::ivec2(x, y) + d;
        nextToSurvivor |= c.x >= 0 && c.x < Game::sizeX && c.y < Game::sizeY &&
                          Game::stage(c.x, c.y) == game::TYPE_SURVIVOR;
      }
      if (deadly ? nextToSurvivor : Game::IsSafety(x, y, Game::firePower)) {
        out = {x, y};
        return true;
      }
    }
  return false;
}


class GameFlowWindow : public ::testing::TestWithParam<Window> {};

TEST_P(GameFlowWindow, AWholeGameFromTheTitleToTheNewRecord) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "no display (make test runs these under xvfb-run)";
  const Window w = GetParam();
  std::string shots = ArtefactDir(w);
  std::string dir = test::MakeTempDir("emberfall-e2e-flow");
  std::string trace = dir + "/trace.jsonl";
  std::ofstream(dir + "/play.txt") << Script(shots);
  AppOptions o = test::GameWindowOptions(dir, w.width, w.height);
  o.language = w.language;
  o.extra["script"] = dir + "/play.txt";
  o.extra["trace"] = trace;
  std::string recordScore, titleScore, titleUnit;
  {
    App app(o);
    common::RegisterCommonModule(app);
    game::RegisterGameModule(app);
    app.Start();
    auto run = [&](int frames, auto until) {
      for (int i = 0; i < frames && !Application::QuitRequested() && !until(); ++i) app.Frame();
      return until();
    };
    auto atRest = [] {
      Game* g = Game::Instance();
      return Game::scene == Game::PLAY && Game::mode == Game::MODE_INPUT &&
             !Game::IsBoardMoving() && g && g->flagAlreadyCheckMatch;
    };
    auto tap = [&](glm::vec2 p) {
      Input::PostPointer(InputEvent::Type::MouseMove, p);
      Input::PostPointer(InputEvent::Type::MouseDown, p);
      app.Frame();
      app.Frame();
      Input::PostPointer(InputEvent::Type::MouseUp, p);
      app.Frame();
    };
    auto tapCell = [&](glm::ivec2 c) {
      glm::vec3 p = Camera::main()->WorldToScreenPoint({c.x - 4.5f, c.y + 0.5f, -0.5f});
      tap({p.x, p.y});
    };
    // Title, the first game's help, stage 1 at rest.
    ASSERT_TRUE(run(8000, [&] { return std::filesystem::exists(shots + "/3_playing.png"); }))
        << "the script reached play through the title and the help";
    // A few taps on cells that are safe for every survivor, until one is rescued (a
    // record needs points).
    for (int i = 0; i < 48 && (i < 2 || Game::score == 0); ++i) {
      ASSERT_TRUE(run(3000, atRest)) << "the board came to rest";
      glm::ivec2 cell;
      ASSERT_TRUE(FindRescue(cell) || FindCell(false, cell)) << "a safe cell";
      tapCell(cell);
      EXPECT_NE(Game::scene, Game::GAMEOVER);
    }
    ASSERT_GT(Game::score, 0) << "a survivor was rescued";
    ASSERT_TRUE(run(3000, atRest));
    // The menu button; the script then steps the speed and goes back to play.
    Node* menu = Scene::Current()->Find("CanvasPlaying/Panel/MenuDL");
    ASSERT_NE(menu, nullptr);
    int speed = Game::gameSpeed;
    tap(RectTransform(menu).WorldRect().center());
    ASSERT_TRUE(run(3000, [&] { return std::filesystem::exists(shots + "/6_back_to_play.png"); }))
        << "pause, speed and back to play";
    EXPECT_EQ(Game::gameSpeed, (speed + 1) % 5) << "the speed button stepped the speed";
    EXPECT_EQ(Game::scene, Game::PLAY);
    // A deliberate death: burn the cell beside a survivor.
    ASSERT_TRUE(run(3000, atRest));
    glm::ivec2 cell;
    ASSERT_TRUE(FindCell(true, cell)) << "a board with a survivor beside soil";
    tapCell(cell);
    ASSERT_TRUE(run(3000, [] { return Game::scene == Game::GAMEOVER; })) << "the survivor burned";
    ASSERT_TRUE(run(6000, [&] { return std::filesystem::exists(shots + "/8_title_record.png"); }))
        << "the script went through the result screen back to the title";
    app.Frame();
    EXPECT_EQ(Game::scene, Game::TITLE);
    recordScore = std::to_string(Prefs::GetInt("HighScore_1"));
    titleScore = TextOf("CanvasTitle/Panel/Panels/Panel_01/Text_Score");
    titleUnit = TextOf("CanvasTitle/Panel/Panels/Panel_01/Text_Unit");
  }
  EXPECT_EQ(test::CountLines(trace, "\"gameover\""), 1);
  EXPECT_GE(test::CountLines(trace, "\"record\""), 1) << "the game over wrote the stage's record";
  EXPECT_NE(titleScore.find(recordScore), std::string::npos)
      << "the title shows the new record: '" << titleScore << "'";
  EXPECT_FALSE(titleUnit.empty());
  for (const char* name : {"1_title", "2_help", "3_playing", "4_pause", "5_pause_speed",
                           "6_back_to_play", "7_result", "8_title_record"}) {
    Texture2D image;
    ASSERT_TRUE(image.LoadImageFile(shots + "/" + name + ".png")) << name;
    EXPECT_EQ(image.width(), w.width) << name;
    EXPECT_EQ(image.height(), w.height) << name;
  }
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Windows, GameFlowWindow,
                         // Both languages, the smallest landscape window and an upright
                         // one; each whole game takes most of a minute of real time.
                         ::testing::Values(Window{"English", 1280, 720},
                                           Window{"Japanese", 800, 480},
                                           Window{"Japanese", 540, 960}),
                         [](const auto& info) {
                           return std::string(info.param.language) + "_" +
                                  std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace

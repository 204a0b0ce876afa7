// The screens' layouts in the real scene at the window shapes the game supports: every
// button and display lies inside the window, none covers another, the title's and the
// result's controls stay clear of the signs that play over them, and every help text fits
// its box in every language.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "common/system/localize.h"
#include "common/system/mui.h"
#include "common/ui/my_canvas.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "tests/support/test_app.h"

using namespace ember;

namespace {

const glm::ivec2 kWindows[] = {{800, 480}, {1280, 720}, {2560, 1440}, {1024, 768},
                               {2560, 1080}, {480, 800}, {1080, 1920}, {700, 1000}};

struct Screen_ {
  const char* canvas;
  std::vector<const char*> nodes;  // paths below the canvas, each a control or display
  float topLimit;                  // fraction of the window height their tops stay below
};

// The title logo fills the top 37.5 % (its sign is fitted to 0.35 of the height around
// 0.8); the result's screenshot flies to the middle quarter.
const Screen_ kScreens[] = {
    {"CanvasTitle",
     {"Panel/Panels/Panel_01", "Panel/Panels/Panel_02", "Panel/Panels/Panel_03",
      "Panel/Panels/Panel_04", "Panel/Panels/Panel_05", "Panel/Text_Message", "Panel/MuteSound",
      "Panel/MuteMusic", "Panel/QuitUR"},
     1.0f},
    {"CanvasPlaying",
     {"Panel/TextScore", "Panel/TextGoal", "Panel/TextEscape", "Panel/TextExtreme",
      "Panel/MenuDL", "Panel/HelpDR"},
     1.0f},
    {"CanvasPause",
     {"Panel/Buttons/Back", "Panel/Buttons/Speed", "Panel/Buttons/GiveUp",
      "Panel/Buttons/Suspend", "Panel/Cancel"},
     0.5f},
    {"CanvasResult", {"Panel/Back", "Panel/LeaderBoard", "Panel/Share", "Panel/Review"}, 0.375f},
};

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

std::string Describe(const Rect& r) {
  return fmt::format("({:.0f}, {:.0f}) {:.0f} x {:.0f}", r.x, r.y, r.width, r.height);
}

class ScreenLayout : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(ScreenLayout, EveryControlIsInsideTheWindowAndClearOfTheOthers) {
  const glm::ivec2 size = GetParam();
  test::TestApp::Config cfg;
  cfg.scene = "Main";
  cfg.width = size.x;
  cfg.height = size.y;
  test::TestApp app(cfg);
  app.Step(8);
  for (const Screen_& s : kScreens) {
    game::Game* g = game::Game::Instance();
    ASSERT_NE(g, nullptr);
    const std::string name = s.canvas;
    Node* canvas = (name == "CanvasTitle"     ? g->TitleCanvas
                    : name == "CanvasPlaying" ? g->PlayingCanvas
                    : name == "CanvasPause"   ? g->PauseCanvas
                                              : g->ResultCanvas)
                       .Get();
    ASSERT_NE(canvas, nullptr) << s.canvas;
    auto* menu = canvas->GetComponent<common::MyCanvas>();
    ASSERT_NE(menu, nullptr) << s.canvas;
    menu->Display();
    app.Step(90);  // the buttons unfold in 1 s
    std::vector<std::pair<std::string, Rect>> rects;
    for (const char* path : s.nodes) {
      Node* n = canvas->FindChild(path);
      ASSERT_NE(n, nullptr) << s.canvas << "/" << path;
      Rect r = RectTransform(n).WorldRect();
      std::string where = fmt::format("{}/{} at {}x{}: {}", s.canvas, path, size.x, size.y,
                                      Describe(r));
      EXPECT_TRUE(n->activeInHierarchy()) << where;
      EXPECT_GE(r.x, -0.5f) << where;
      EXPECT_GE(r.y, -0.5f) << where;
      EXPECT_LE(r.xMax(), size.x + 0.5f) << where;
      EXPECT_LE(r.yMax(), s.topLimit * size.y + 0.5f) << where;
      EXPECT_GT(r.width, 24.0f) << where;
      for (auto& [other, o] : rects) EXPECT_FALSE(Overlap(r, o)) << where << " covers " << other;
      rects.emplace_back(path, r);
    }
    // Under the title logo: the message and the resume button share one place.
    if (std::string(s.canvas) == "CanvasTitle") {
      Rect msg = RectTransform(canvas->FindChild("Panel/Text_Message")).WorldRect();
      EXPECT_LE(msg.yMax(), 0.6f * size.y) << "the title message reaches the logo";
      Rect resume = RectTransform(canvas->FindChild("Panel/Button_Suspend")).WorldRect();
      EXPECT_LE(resume.yMax(), 0.6f * size.y);
      for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(Overlap(resume, RectTransform(canvas->FindChild(fmt::format(
                                         "Panel/Panels/Panel_{:02d}", i)))
                                         .WorldRect()));
    }
    menu->Disable();
    app.Step(2);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenLayout, ::testing::ValuesIn(kWindows),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" +
                                  std::to_string(info.param.y);
                         });

// Each help page's text fits its box in every language, in the smallest windows of both
// shapes; Japanese reads the Japanese layout, every other language the "(Eng)" one.
TEST(HelpLayout, EveryPageTextFitsItsBoxInEveryLanguage) {
  // The settings' spellings of the eight languages.
  const char* languages[] = {"Japanese",   "English",    "Spanish", "Indonesian",
                             "Chinese_CN", "Chinese_TW", "Korean",  "French"};
  for (glm::ivec2 size : {glm::ivec2(800, 480), glm::ivec2(480, 800)}) {
    test::TestApp::Config cfg;
    cfg.width = size.x;
    cfg.height = size.y;
    test::TestApp app(cfg);
    for (const char* lang : languages) {
      Prefs::SetString("Language", lang);
      common::Localize::LoadLanguageFile(true);
      std::string layout = "MyHelp" + common::Localize::footer;
      common::MUI::DialogSetup("Help", "", layout, {});
      app.Step(3);
      Node* dialog = Scene::Current()->Find("Dialog_Help");
      ASSERT_NE(dialog, nullptr) << layout;
      for (int i = 0; i < 7; ++i) {
        for (const char* part : {"Title", "Text"}) {
          std::string path = fmt::format("Panel/Pages/Content/Item_{:02d}_00/{}", i, part);
          Node* n = dialog->FindChild(path);
          ASSERT_NE(n, nullptr) << path;
          auto* t = n->GetComponent<Text>();
          ASSERT_NE(t, nullptr);
          std::string where = fmt::format("{} page {} {} at {}x{} in {}: '{}'", layout,
                                          i + 1, part, size.x, size.y, lang,
                                          t->text);
          EXPECT_NE(t->text.rfind("Help", 0), 0u) << where << " is not localized";
          EXPECT_LE(t->preferredHeight(), RectTransform(n).rect().height + 0.5f) << where;
        }
      }
      common::MUI::DialogDestroy();
      app.Step(2);
    }
  }
}

}  // namespace

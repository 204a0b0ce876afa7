// The real game in each of the eight languages at the smallest and a large window, taken
// through every screen and every dialog the game opens: each text shown fits its box (its
// preferred size from the UI layer against its rect), stays on the screen and clear of the
// pictures beside it, and each picture is drawn at its own aspect.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "common/system/localize.h"
#include "common/system/mio.h"
#include "common/system/mui.h"
#include "common/ui/my_canvas.h"
#include "engine/core/node_template.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_system.h"
#include "game/game.h"
#include "game/game_script.h"
#include "game/game_settings.h"
#include "game/game_view.h"
#include "tests/support/test_app.h"

namespace ember {
namespace {

using common::MUI;
using common::MyCanvas;
using game::Game;

constexpr float kSlack = 1.0f;         // canvas units: rounding of the rasterised texts
constexpr float kAspectSlack = 0.05f;  // a picture may be drawn 5 % wider or taller

struct Case {
  const char* language;  // as "--language" takes it
  glm::ivec2 window;
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return fmt::format("{}_{}x{}", info.param.language, info.param.window.x, info.param.window.y);
}

std::vector<Case> Cases() {
  std::vector<Case> v;
  for (const char* lang : {"Japanese", "English", "Spanish", "Indonesian", "ChineseSimplified",
                           "ChineseTraditional", "Korean", "French"})
    for (glm::ivec2 w : {glm::ivec2(800, 480), glm::ivec2(1920, 1080)}) v.push_back({lang, w});
  return v;
}

std::string PathOf(const Node* n) {
  std::string p = n->name;
  for (const Node* a = n->Parent(); a; a = a->Parent()) p = a->name + "/" + p;
  return p;
}

// Corners in screen pixels: bottom left, top left, top right, bottom right.
Rect ScreenRect(const Node* n) {
  glm::vec3 c[4];
  RectTransform(const_cast<Node*>(n)).GetWorldCorners(c);
  float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Inside(const Rect& inner, const Rect& outer, float slack) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.xMax() <= outer.xMax() + slack && inner.yMax() <= outer.yMax() + slack;
}

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// Backgrounds drawn at whatever size their box has: the dialog panel and the row buttons'
// states, whose thin borders take the stretch (the UI layer draws pictures whole).
bool MadeToStretch(const std::string& path) {
  return path == "Texture/Menu/DialogPanel" || path.rfind("Texture/Menu/Button", 0) == 0;
}

// A picture of one colour (the fade panel, a flat band) looks the same at any aspect.
bool IsFlat(const std::shared_ptr<Texture2D>& tex) {
  static std::map<std::string, bool> known;  // by resource path; made pictures each time
  if (auto it = known.find(tex->path); !tex->path.empty() && it != known.end()) return it->second;
  auto px = tex->GetPixels32();
  bool flat = std::all_of(px.begin(), px.end(), [&](const auto& p) {
    return p.r == px[0].r && p.g == px[0].g && p.b == px[0].b && p.a == px[0].a;
  });
  if (!tex->path.empty()) known[tex->path] = flat;
  return flat;
}

class LayoutCheck {
 public:
  LayoutCheck(std::string language, glm::ivec2 window) : lang_(std::move(language)), window_(window) {}

  // Every text and picture shown now, as the screen named.
  void Check(const std::string& screen) {
    ++screens_;
    pictures_.clear();
    texts_.clear();
    Scene::Current()->ForEachNode([&](Node& n) {
      if (!n.activeInHierarchy() || !n.rect.isRect || !Canvas::RootCanvasOf(&n)) return;
      if (auto* t = n.GetComponent<Text>(); t && t->enabled()) texts_.push_back({&n, t});
      if (auto* i = n.GetComponent<Image>(); i && i->enabled() && i->activeSprite() && !i->preserveAspect) {
        const Rect& r = i->activeSprite()->rect;
        CheckPicture(screen, n, *i, i->activeSprite()->texture, r.width / r.height);
      }
      if (auto* i = n.GetComponent<RawImage>(); i && i->enabled() && i->texture) {
        const auto& tex = i->texture;
        CheckPicture(screen, n, *i, tex, tex->width() * i->uvRect.z / (tex->height() * i->uvRect.w));
      }
    });
    for (auto [n, t] : texts_) CheckText(screen, *n, *t);
  }

  const std::vector<std::string>& problems() const { return problems_; }
  int texts() const { return textCount_; }
  int screens() const { return screens_; }

 private:
  static float Alpha(const Node& n, const Graphic& g) {
    return g.color.a * g.tint().a * CanvasGroup::AlphaOf(&n);
  }

  // The nearest clipping rect above n, in screen pixels; the whole window without one.
  Rect Clip(const Node& n) const {
    for (const Node* a = n.Parent(); a; a = a->Parent())
      if (a->rect.isRect && a->GetComponent<RectMask2D>()) return ScreenRect(a);
    return {0, 0, static_cast<float>(window_.x), static_cast<float>(window_.y)};
  }

  void Fail(const std::string& screen, const Node& n, const std::string& what) {
    problems_.push_back(fmt::format("{} {}x{} {}: {}: {}", lang_, window_.x, window_.y, screen, PathOf(&n), what));
  }

  void CheckText(const std::string& screen, const Node& n, const Text& t) {
    if (t.text.empty() || Alpha(n, t) < 0.01f) return;
    const Rect clip = Clip(n);
    const Rect box = ScreenRect(&n);
    if (!Overlaps(box, clip)) return;  // a page scrolled out of view
    ++textCount_;
    const Rect r = RectTransform(const_cast<Node*>(&n)).rect();
    const float scale = Canvas::RootCanvasOf(&n)->ScaleFactor();
    // The width it takes: one line per hard break, or wrapped to the box (a word longer
    // than the box still sticks out).
    float width = t.preferredWidth();
    if (t.horizontalOverflow == HorizontalWrapMode::Wrap) {
      TextSettings s;
      s.text = t.text;
      s.font = t.font;
      s.fontSize = std::max(1, static_cast<int>(std::lround(t.fontSize * scale)));
      s.fontStyle = t.fontStyle;
      s.alignment = t.alignment;
      s.lineSpacing = t.lineSpacing;
      s.richText = t.supportRichText;
      s.language = Font::Language();
      s.wrapWidth = std::max(1.0f, r.width * scale);
      width = TextSystem::Measure(s).x / scale;
    }
    // The wrapper sums words measured one by one; the shaped line can come out a pixel
    // or so per word wider than the box it was wrapped to.
    const float widthSlack = t.horizontalOverflow == HorizontalWrapMode::Wrap ? kSlack + 0.01f * r.width : kSlack;
    const float height = t.preferredHeight();
    const std::string quoted = fmt::format("\"{}\"", t.text.size() > 60 ? t.text.substr(0, 57) + "..." : t.text);
    if (width > r.width + widthSlack || height > r.height + kSlack)
      Fail(screen, n, fmt::format("{} needs {:.0f} x {:.0f}, its box is {:.0f} x {:.0f}", quoted, width,
                                  height, r.width, r.height));
    // Where the glyphs land: the text's own size placed in the box by its alignment.
    const int h = HorizontalIndex(t.alignment), v = VerticalIndex(t.alignment);
    const float w = std::min(width, r.width), hh = std::min(height, r.height);
    const float x = h == 0 ? r.x : h == 1 ? r.x + (r.width - w) * 0.5f : r.xMax() - w;
    const float y = v == 0 ? r.yMax() - hh : v == 1 ? r.y + (r.height - hh) * 0.5f : r.y;
    const float sx = box.width / r.width, sy = box.height / r.height;
    const Rect drawn{box.x + (x - r.x) * sx, box.y + (y - r.y) * sy, w * sx, hh * sy};
    if (!Inside(drawn, clip, 1.0f))
      Fail(screen, n, fmt::format("{} is drawn at ({:.0f}, {:.0f}) {:.0f} x {:.0f}, outside ({:.0f}, {:.0f}) {:.0f} x {:.0f}",
                                  quoted, drawn.x, drawn.y, drawn.width, drawn.height, clip.x, clip.y,
                                  clip.width, clip.height));
    // A picture beside the text (a lock, an icon) leaves its glyphs clear; one behind it
    // (an ancestor's, a panel's) holds them whole.
    const Rect glyphs{drawn.x + 1, drawn.y + 1, drawn.width - 2, drawn.height - 2};
    for (const auto& [pic, rect] : pictures_)
      if (!n.IsChildOf(pic) && Canvas::RootCanvasOf(pic) == Canvas::RootCanvasOf(&n) &&
          Overlaps(glyphs, rect) && !Inside(glyphs, rect, 0.0f))
        Fail(screen, n, fmt::format("{} runs into the picture {}", quoted, PathOf(pic)));
  }

  void CheckPicture(const std::string& screen, const Node& n, const Graphic& g,
                    const std::shared_ptr<Texture2D>& tex, float own) {
    if (Alpha(n, g) < 0.01f || !tex || MadeToStretch(tex->path) || IsFlat(tex)) return;
    glm::vec3 c[4];
    RectTransform(const_cast<Node*>(&n)).GetWorldCorners(c);
    const float w = glm::length(c[3] - c[0]), h = glm::length(c[1] - c[0]);
    if (w < 1.0f || h < 1.0f) return;
    // Beside texts of its own canvas only: a menu above the playing screen covers it whole.
    if (Overlaps(ScreenRect(&n), Clip(n))) pictures_.push_back({&n, ScreenRect(&n)});
    const float drawn = w / h;
    if (std::abs(std::log(drawn / own)) > kAspectSlack)
      Fail(screen, n, fmt::format("{} ({} x {}) drawn {:.0f} x {:.0f}: aspect {:.2f} for {:.2f}", tex->path,
                                  tex->width(), tex->height(), w, h, drawn, own));
  }

  std::string lang_;
  glm::ivec2 window_;
  std::vector<std::string> problems_;
  int textCount_ = 0, screens_ = 0;
  std::vector<std::pair<const Node*, Rect>> pictures_;  // shown this screen, not flat
  std::vector<std::pair<Node*, Text*>> texts_;
};

class ContentLayout : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    test::TestApp::Config cfg;
    cfg.scene = "Main";
    cfg.width = GetParam().window.x;
    cfg.height = GetParam().window.y;
    cfg.language = GetParam().language;
    app_ = std::make_unique<test::TestApp>(cfg);
  }

  test::TestApp& app() { return *app_; }
  Game& game() { return *Game::Instance(); }

  static bool Ready(const Handle<Node>& canvas) {
    auto* c = canvas ? canvas->GetComponent<MyCanvas>() : nullptr;
    return c && c->mode == MyCanvas::MODE::INPUT;
  }
  // The dialog named key is up and takes input.
  static bool DialogReady(const std::string& key) {
    MyCanvas* c = MUI::scrDialog.Get();
    return MUI::IsDialog && MUI::dialogKey == key && c && c->mode == MyCanvas::MODE::INPUT;
  }
  void WaitDialog(const std::string& key) {
    ASSERT_TRUE(app().StepUntil([&] { return DialogReady(key); }, 600, "the dialog " + key));
    Settle();
  }
  // Buttons and signs finish their entrances.
  void Settle() { app().Step(120); }
  void CloseDialog() {
    MUI::DialogDestroy();
    app().Step(3);
  }
  // Taps a button as the player would, once it is in front and its menu takes input.
  void Click(const std::string& nameOrPath) {
    Node* n = nullptr;
    glm::vec2 at{0.0f};
    ASSERT_TRUE(app().StepUntil(
        [&] {
          n = game::GameScript::FindClickTarget(nameOrPath);
          if (!n) return false;
          at = RectTransform(n).WorldRect().center();
          Node* top = EventSystem::RaycastTop(at);
          return top && top->IsChildOf(n) && game::game_view::MenuTakesInput(*n);
        },
        600, "a click on " + nameOrPath));
    app().Tap(at.x, at.y);
    app().Step(2);
  }

  std::unique_ptr<test::TestApp> app_;
};

TEST_P(ContentLayout, EveryScreenAndDialogFitsItsTextsAndPictures) {
  LayoutCheck check(GetParam().language, GetParam().window);

  // The title and the system menu it opens, with the reset question behind it.
  ASSERT_TRUE(app().StepUntil([&] { return Game::scene == Game::TITLE && Ready(game().TitleCanvas); },
                              900, "the title"));
  Settle();
  check.Check("title");
  // The mute toggle's toast, and again to leave the sound as it was.
  for (const char* state : {"sound off toast", "sound on toast"}) {
    Click("MuteSound");
    app().Step(30);
    check.Check(state);
    app().Step(240);
  }
  Game::ToSystemMenu();
  WaitDialog("SystemMenu");
  check.Check("system menu");
  Click("Dialog_SystemMenu/Panel/PanelLine_00/Button_01");
  WaitDialog("ResetRecord");
  check.Check("reset records");
  CloseDialog();

  // The first game opens the help: every page of it.
  game().ToGameStart(1, false);
  WaitDialog("Help");
  for (int page = 1; page <= 7; ++page) {
    check.Check(fmt::format("help page {}", page));
    if (page < 7) {
      Click("PageNext");
      app().Step(60);
    }
  }
  Click("Close");
  ASSERT_TRUE(app().StepUntil([] { return Game::scene == Game::PLAY; }, 300, "play after the help"));
  ASSERT_TRUE(app().StepUntil([&] { return Ready(game().PlayingCanvas); }, 300, "the playing screen"));
  Settle();
  check.Check("playing");
  // A rescue's console line with long figures.
  Game::extreme = 99;
  Game::combo = 9;
  Game::ComboAdd({0.0f, 1.0f, 0.0f});
  app().Step(30);
  check.Check("console line");

  // The pause menu and its two questions; suspending leads to the title.
  Game::ToPause();
  ASSERT_TRUE(app().StepUntil([&] { return Ready(game().PauseCanvas); }, 300, "the pause menu"));
  Settle();
  check.Check("pause");
  Click("GiveUp");
  WaitDialog("ConfirmGiveup");
  check.Check("give up");
  CloseDialog();
  Click("Suspend");
  WaitDialog("ConfirmSuspend");
  check.Check("suspend");
  Click("Dialog_ConfirmSuspend/Panel/PanelLine_00/Button_00");

  // The title with the suspended game, and the question a new game asks then.
  ASSERT_TRUE(app().StepUntil([&] { return Game::scene == Game::TITLE && Ready(game().TitleCanvas); },
                              900, "the title with a suspended game"));
  Settle();
  check.Check("title, suspended game");
  Click("Panel_01/Button");
  WaitDialog("ConfirmSuspendClear");
  check.Check("suspend clear");
  Click("Dialog_ConfirmSuspendClear/Panel/PanelLine_00/Button_00");
  ASSERT_TRUE(app().StepUntil([] { return Game::scene == Game::PLAY; }, 600, "a new game"));

  // Clearing a stage, the unlock that follows, and the last stage's ending.
  Game::StageClear();
  WaitDialog("StageClear");
  check.Check("stage clear");
  Click("Dialog_StageClear/Panel/PanelLine_00/Button_00");
  WaitDialog("Unlock");
  check.Check("unlock");
  CloseDialog();
  Game::nowStage = Game::MAX_STAGE;
  Game::StageClear();
  WaitDialog("StageClear");
  check.Check("final stage clear");
  CloseDialog();
  Game::nowStage = 1;

  common::MIO::DispReviewDialog(true);
  WaitDialog("Review");
  check.Check("review");
  CloseDialog();

  Game::ToGameOver();
  ASSERT_TRUE(app().StepUntil([&] { return Ready(game().ResultCanvas); }, 1200, "the result screen"));
  Settle();
  check.Check("game over");
  Click("CanvasResult/Panel/Share");
  app().Step(30);
  check.Check("share toast");

  EXPECT_GT(check.texts(), 100);
  EXPECT_TRUE(check.problems().empty()) << check.problems().size() << " problems:"
                                        << [&] {
                                             std::string s;
                                             for (const auto& p : check.problems()) s += "\n  " + p;
                                             return s;
                                           }();
}

// The settings dialog puts a label beside two buttons in one row; the row gives the label
// no width (its picture-less button has no preferred size) and its caption stands one
// letter a line. Enabled again once the dialog lays its rows out otherwise.
TEST_P(ContentLayout, TheSettingsDialogFitsItsTexts) {
  LayoutCheck check(GetParam().language, GetParam().window);
  ASSERT_TRUE(app().StepUntil([&] { return Game::scene == Game::TITLE && Ready(game().TitleCanvas); },
                              900, "the title"));
  game::settings::Open();
  WaitDialog("Settings");
  check.Check("settings");
  EXPECT_TRUE(check.problems().empty()) << check.problems().size() << " problems:" << [&] {
    std::string s;
    for (const auto& p : check.problems()) s += "\n  " + p;
    return s;
  }();
}

// The check itself on a small canvas: a caption too long for its box, one pushed off the
// screen, one under a badge, an icon stretched to twice its width; the flat panel behind
// them all is no fault.
TEST(LayoutCheck, NamesTextsThatDoNotFitOrLeaveTheScreenAndStretchedPictures) {
  test::TestApp::Config cfg;
  cfg.width = 800;
  cfg.height = 480;
  test::TestApp app(cfg);
  auto tpl = NodeTemplate::FromText(R"json({
    "name": "Fixture", "rect": {}, "components": [{"type": "Canvas"}],
    "children": [
      {"name": "Back", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       "components": [{"type": "Image", "sprite": "Texture/Menu/FadePanel"}]},
      {"name": "Long", "rect": {"sizeDelta": [60, 30]},
       "components": [{"type": "Text", "text": "A caption far too long", "fontSize": 20}]},
      {"name": "Off", "rect": {"sizeDelta": [200, 30], "anchoredPosition": [350, 0]},
       "components": [{"type": "Text", "text": "Beyond", "fontSize": 20, "alignment": "MiddleRight"}]},
      {"name": "Fits", "rect": {"sizeDelta": [200, 40], "anchoredPosition": [0, 100]},
       "components": [{"type": "Text", "text": "Fine", "fontSize": 20}]},
      {"name": "Badge", "rect": {"sizeDelta": [30, 30], "anchoredPosition": [-85, 105]},
       "components": [{"type": "Image", "sprite": "Texture/Menu/Lock"}]},
      {"name": "Icon", "rect": {"sizeDelta": [192, 96], "anchoredPosition": [0, -120]},
       "components": [{"type": "Image", "sprite": "Texture/Button/Back"}]}
    ]})json", "fixture");
  ASSERT_TRUE(tpl);
  ASSERT_TRUE(Instantiate(tpl));
  app.Step(2);
  LayoutCheck check("English", {800, 480});
  check.Check("fixture");
  ASSERT_EQ(check.problems().size(), 4u) << [&] {
    std::string s;
    for (const auto& p : check.problems()) s += "\n  " + p;
    return s;
  }();
  auto named = [&](const std::string& what) {
    return std::any_of(check.problems().begin(), check.problems().end(),
                       [&](const std::string& p) { return p.find(what) != std::string::npos; });
  };
  EXPECT_TRUE(named("Fixture/Long: \"A caption far too long\" needs"));
  EXPECT_TRUE(named("Fixture/Off: \"Beyond\" is drawn at"));
  EXPECT_TRUE(named("Fixture/Icon: Texture/Button/Back (96 x 96) drawn 192 x 96"));
  EXPECT_TRUE(named("Fixture/Fits: \"Fine\" runs into the picture Fixture/Badge"));
  EXPECT_EQ(check.texts(), 3);
}

INSTANTIATE_TEST_SUITE_P(Languages, ContentLayout, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace ember

/*
 * Checks the immediate-mode GUI by reading the vertices and commands it leaves in the shared draw
 * list, so no pixels are needed. GUI rectangles count y from the top of the screen and list
 * vertices from the bottom, so expected positions are turned over using the 300 pixel height.
 * Drawing calls made straight from a test stay in the list until something clears it, while a
 * stepped frame ends with the headless renderer emptying it. Styles, colour and the text
 * rasteriser are global, and the fixture puts back only the rasteriser.
 */
#include "engine/render/gui.h"

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/time.h"
#include "engine/render/draw_list.h"
#include "engine/render/gui_fade.h"
#include "engine/render/texture2d.h"
#include "tests/unit/render/render_app.h"

using namespace ember;

namespace {

class GuiTest : public ::testing::Test {
 protected:
  // The draw list is static and outlives a test, so it is cleared here; quad indices and command
  // counts below assume it starts empty.
  GuiTest() : app_(test::EngineOnly(400, 300)) { DrawLists::gui.Clear(); }
  ~GuiTest() override { GUI::SetTextRasterizer(savedRasterizer_); }
  // Screen rectangle (x, y, w, h) of the vertices of quad i in the GUI list.
  static glm::vec4 QuadRect(size_t i) {
    const auto& v = DrawLists::gui.vertices;
    // Each quad has four vertices, the first and third being opposite corners. Using at() makes a
    // quad that was never drawn throw instead of reading past the end.
    glm::vec2 lo = v.at(i * 4).position, hi = v.at(i * 4 + 2).position;
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  test::TestApp app_;
  // Declared after app_, so it is read once the app is up and holds whatever rasteriser is
  // installed by then.
  GUI::TextRasterizer savedRasterizer_ = GUI::textRasterizer();
};

TEST_F(GuiTest, DrawTextureFlipsTopLeftRectanglesToScreenPixels) {
  auto tex = std::make_shared<Texture2D>(2, 2);
  GUI::color = {1, 1, 1, 0.5f};
  GUI::DrawTexture({10, 20, 100, 50}, tex, {1, 0, 0, 1});
  ASSERT_EQ(DrawLists::gui.commands.size(), 1u);
  EXPECT_EQ(DrawLists::gui.commands[0].texture, tex);
  EXPECT_EQ(QuadRect(0), glm::vec4(10, 300 - 20 - 50, 100, 50));
  // The call's colour is multiplied by GUI::color, so the alpha is 1 x 0.5.
  EXPECT_EQ(DrawLists::gui.vertices[0].color, glm::vec4(1, 0, 0, 0.5f));
}

TEST_F(GuiTest, LabelsNeedARasterizerAndAlignInsideTheirRectangle) {
  GUI::SetTextRasterizer(nullptr);
  GUI::Label({0, 0, 100, 40}, "Hello");
  // With no rasteriser a label draws nothing at all, not even an empty quad.
  EXPECT_TRUE(DrawLists::gui.vertices.empty());

  int calls = 0;
  GUI::SetTextRasterizer([&](const std::string& text, int size, glm::vec4) {
    ++calls;
    return std::make_shared<Texture2D>(static_cast<int>(text.size()) * 10, size);
  });
  GUIStyle centred;
  centred.fontSize = 20;
  centred.alignment = TextAnchor::MiddleCenter;
  GUI::SetStyle("title", centred);
  GUI::Label({0, 0, 100, 40}, "Hello", "title");
  GUI::Label({0, 0, 100, 40}, "Hello", "title");
  EXPECT_EQ(calls, 1) << "the same text is rasterised once";
  // 50 x 20 picture centred in 100 x 40 at the top of a 300 high screen.
  EXPECT_EQ(QuadRect(0), glm::vec4(25, 300 - 10 - 20, 50, 20));

  GUIStyle lowerRight = centred;
  lowerRight.alignment = TextAnchor::LowerRight;
  GUI::SetStyle("corner", lowerRight);
  GUI::Label({0, 0, 100, 40}, "Hi", "corner");
  // Index 2, because the two "Hello" labels are quads 0 and 1. "Hi" is 20 x 20, so it ends up at x
  // = 100 - 20 = 80 and rests on the rectangle's lower edge at 300 - 40 = 260.
  EXPECT_EQ(QuadRect(2), glm::vec4(80, 260, 20, 20));
}

TEST_F(GuiTest, UnknownStyleFallsBackToLabel) {
  EXPECT_FALSE(GUI::HasStyle("nope"));
  EXPECT_EQ(GUI::GetStyle("nope").fontSize, GUI::GetStyle("label").fontSize);
}

TEST_F(GuiTest, RowsSplitTheirWidthAndStackDownwards) {
  GUI::BeginArea({10, 10, 300, 200});
  GUI::BeginHorizontal(30);
  Rect a = GUI::RowRect(120);
  // A width of -1 takes what is left of the row: 300 - 120 = 180, starting at 10 + 120 = 130.
  Rect b = GUI::RowRect(-1);
  GUI::EndHorizontal();
  GUI::BeginHorizontal(20);
  Rect c = GUI::RowRect(-1);
  GUI::EndHorizontal();
  GUI::EndArea();
  EXPECT_EQ(a.x, 10);
  EXPECT_EQ(a.width, 120);
  EXPECT_EQ(b.x, 130);
  EXPECT_EQ(b.width, 180);
  EXPECT_EQ(b.y, 10);
  // The second row starts below the first one's height: 10 + 30 = 40.
  EXPECT_EQ(c.y, 40);
  EXPECT_EQ(c.width, 300);
}

class Drawer : public Component {
  EMBER_COMPONENT(Drawer)
 public:
  void OnGUI() override {
    GUI::DrawTexture({0, 0, 10, 10}, nullptr);
    // Taken during the pass, because by the time Step returns the lists have been emptied again.
    drawnThisPass = DrawLists::gui.commands.size();
  }
  size_t drawnThisPass = 0;
};

TEST_F(GuiTest, OnGuiDrawsEachFrameAndTheHeadlessRendererEmptiesTheLists) {
  auto* d = app_.scene().CreateNode("D")->AddComponent<Drawer>();
  app_.Step(2);
  EXPECT_EQ(d->drawnThisPass, 1u) << "the list starts empty every pass";
  EXPECT_TRUE(DrawLists::gui.commands.empty());
  EXPECT_TRUE(DrawLists::ui.commands.empty());
}

TEST_F(GuiTest, FadeRunsItsTimelineAndCoversTheScreen) {
  auto* fade = app_.scene().CreateNode("F")->AddComponent<GuiFade>();
  fade->from = 0;
  fade->to = 1;
  fade->delay = 1;
  fade->duration = 1;
  fade->pingPong = true;
  struct Step {
    int frames;  // 1/60 s frames from the previous row
    float alpha;
  };
  // The rows fall at 0.5, 1.5, 2.5, 3.0 and 4.5 s: still in the delay, half way up, half way down,
  // back at zero, and half way again in the next round.
  for (Step s : {Step{30, 0.0f}, Step{60, 0.5f}, Step{60, 0.5f}, Step{30, 0.0f}, Step{90, 0.5f}}) {
    app_.Step(s.frames);
    EXPECT_NEAR(fade->Alpha(), s.alpha, 0.02f) << "at frame " << Time::frameCount;
  }
  fade->color = {1, 0, 0, 1};
  // Called directly because the lists were emptied at the end of the last frame; this leaves
  // exactly the fade's one quad to look at.
  fade->OnGUI();
  ASSERT_EQ(DrawLists::gui.vertices.size(), 4u);
  EXPECT_EQ(QuadRect(0), glm::vec4(0, 0, 400, 300));
  EXPECT_NEAR(DrawLists::gui.vertices[0].color.a, fade->Alpha(), 1e-5f);
}

}  // namespace

// Signs on the GUI canvas: placement, effects, fades, the tail and real time.
#include "engine/core/debug.h"
#include <gtest/gtest.h>

#include "common/routine/mathm.h"
#include "engine/render/line_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/ui/rect_transform.h"
#include "tests/unit/present/present_fixture.h"

namespace common::test {
namespace {

using namespace ember;

class SignboardTest : public PresentTest {};

glm::vec4 ColorOf(Signboard* s) {
  return s->cmpRaw->color;
}

TEST_F(SignboardTest, TemplatesLandOnTheGuiCanvasInvisible) {
  for (const char* tpl : {"PreFab/Signboard/Signboard", "PreFab/Signboard/Signboard_L",
                          "PreFab/Signboard/Signboard_R"}) {
    Signboard* s = MakeSign(tpl);
    ASSERT_NE(s, nullptr);
    // The sign has to be a direct child of the canvas, since its positions are pixels from the
    // canvas centre.
    EXPECT_EQ(s->node()->Parent(), Find("CanvasGUI")) << tpl;
    ASSERT_TRUE(s->cmpRaw) << tpl;
    EXPECT_EQ(ColorOf(s), glm::vec4(0.0f)) << "invisible until a fade-in";
    EXPECT_FALSE(s->cmpRaw->raycastTarget) << "signs never swallow taps";
  }
  Signboard* l = MakeSign("PreFab/Signboard/Signboard_L");
  // A pivot in the middle of the left edge makes the picture extend to the right of its position.
  EXPECT_EQ(l->node()->rect.pivot, glm::vec2(0.0f, 0.5f));
}

TEST_F(SignboardTest, InitPlacesAtViewportPointInPixelsFromCentre) {
  Signboard* s = MakeSign();
  s->Init(glm::vec3(0.75f, 0.25f, 99.0f));
  // The canvas is 1280 x 720: (0.75 - 0.5) x 1280 = 320 and (0.25 - 0.5) x 720 = -180. The z of 99
  // is dropped.
  EXPECT_EQ(s->node()->localPosition(), glm::vec3(320.0f, -180.0f, 0.0f));
  s->Init();
  EXPECT_FALSE(s->node()->activeSelf()) << "Init() resets and hides";
}

TEST_F(SignboardTest, MoveWithTermZeroJumpsAndANewMoveReplacesARunningOne) {
  Signboard* s = MakeSign();
  s->AddMove(0.0f, 0.0f, {1.0f, 0.5f, 0.0f});
  app.Step(1);
  EXPECT_EQ(s->node()->localPosition(), glm::vec3(640.0f, 0.0f, 0.0f));
  EXPECT_FALSE(s->move.IsRun);
  // On its own this move would run until 2.1 s. The next one starts at 0.5 s and ends at 1.0 s, so
  // at the check nothing may still be running or pulling the sign towards the left edge.
  s->AddMove(0.1f, 2.0f, {0.0f, 0.5f, 0.0f});
  s->AddMove(0.5f, 0.5f, {0.5f, 1.0f, 0.0f});
  Seconds(1.2f);
  EXPECT_NEAR(s->node()->localPosition().y, 360.0f, 1e-3f) << "the second move took over";
  EXPECT_FALSE(s->move.IsRun);
}

TEST_F(SignboardTest, RotationFrom200To355TurnsThrough155Degrees) {
  Signboard* s = MakeSign();
  // A term of zero sets 200 degrees at once, which gives the timed rotation its starting angle.
  s->RotateTarget({0, 0, 200}, 0.0f, SMOOTH_MODE::LERP);
  s->AddRotate(0.0f, 1.0f, {0, 0, 355}, SMOOTH_MODE::LERP);
  Seconds(0.5f);
  // Half of the 155 degrees added to 200 is 277.5. One frame turns about 2.6 degrees, which the
  // tolerance of 3 allows for.
  EXPECT_NEAR(s->node()->localEulerAngles().z, 277.5f, 3.0f) << "half way the long way round";
  Seconds(0.6f);
  EXPECT_NEAR(s->node()->localEulerAngles().z, 355.0f, 1e-2f);
}

TEST_F(SignboardTest, ImmediateColourThenChangeAtTheSameTime) {
  Signboard* s = MakeSign();
  s->AddColor(0.0f, 0.0f, {1, 0, 0, 1});
  // Both slots are due at 0, so table order decides: the jump to red comes first and the change to
  // blue then starts from red. After one frame red is still about 0.98.
  s->AddColor(0.0f, 1.0f, {0, 0, 1, 1});
  app.Step(1);
  EXPECT_GT(ColorOf(s).r, 0.95f) << "jumps to red first";
  Seconds(0.5f);
  EXPECT_NEAR(ColorOf(s).r, 0.5f, 0.05f);
  EXPECT_NEAR(ColorOf(s).b, 0.5f, 0.05f);
  Seconds(0.6f);
  EXPECT_EQ(ColorOf(s), glm::vec4(0, 0, 1, 1));
}

TEST_F(SignboardTest, FadesOfZeroSecondsShowAndHideAtOnce) {
  Signboard* s = MakeSign();
  s->AddFadeIn(0.0f, 0.0f);
  app.Step(1);
  EXPECT_EQ(ColorOf(s), glm::vec4(1.0f));
  EXPECT_TRUE(s->cmpRaw->enabled());
  // The slot time is counted on the script clock, which has already advanced by one frame.
  s->AddFadeOut(0.1f, 0.0f);
  Seconds(0.2f);
  EXPECT_EQ(ColorOf(s).a, 0.0f);
  // A finished fade-out also switches the image component off, beyond bringing alpha to zero.
  EXPECT_FALSE(s->cmpRaw->enabled());
}

TEST_F(SignboardTest, FadeInRisesFromTransparentAndAFadeOutEndsHidden) {
  Signboard* s = MakeSign();
  s->AddFadeIn(0.0f, 1.0f);
  s->AddFadeOut(2.0f, 1.0f);
  // The checks fall at 0.5, 1.5, 2.6 and 3.2 s on the script clock. The fade-out starts at 2 s, so
  // at 2.6 s alpha is 1 - 0.6 = 0.4, and at 3.2 s it is over.
  Seconds(0.5f);
  EXPECT_NEAR(ColorOf(s).a, 0.5f, 0.03f);
  Seconds(1.0f);
  EXPECT_EQ(ColorOf(s), glm::vec4(1.0f));
  Seconds(1.1f);
  EXPECT_NEAR(ColorOf(s).a, 0.4f, 0.05f);
  Seconds(0.6f);
  EXPECT_EQ(ColorOf(s).a, 0.0f);
  EXPECT_FALSE(s->cmpRaw->enabled());
}

TEST_F(SignboardTest, TimedFadeInFadesOutOnceAndStaysHidden) {
  Signboard* s = MakeSign();
  s->FadeIn(0.5f, 1.0f);  // shown 1 s after the fade-in, then a 1 s fade-out
  Seconds(1.0f);
  // The fade-in ended at 0.5 s and the fade-out starts at 1.5 s, so at 1.0 s the sign is fully
  // shown. By the next check at 2.6 s the fade-out, due to end at 2.5 s, is done.
  EXPECT_EQ(ColorOf(s).a, 1.0f);
  Seconds(1.6f);
  EXPECT_EQ(ColorOf(s).a, 0.0f);
  // Three more seconds, longer than the whole show, would reveal a fade-in that fires a second
  // time.
  for (int k = 0; k < 180; ++k) {
    app.Step(1);
    ASSERT_EQ(ColorOf(s).a, 0.0f) << "the sign must not come back by itself, frame " << k;
  }
}

TEST_F(SignboardTest, EndHidesTheSignAtOnceEvenMidFade) {
  Signboard* s = MakeSign();
  s->AddFadeIn(0.0f, 0.0f);
  // This fade would last until 2.5 s. END at 1.0 s cuts it off while the sign is still about three
  // quarters visible.
  s->AddFadeOut(0.5f, 2.0f);
  s->AddEnd(1.0f);
  // Added after END with the same time, so it takes a later slot and shows that END does not break
  // off the frame's pass through the table.
  s->AddPeriod(1.0f);
  Seconds(0.9f);
  EXPECT_TRUE(s->node()->activeSelf());
  Seconds(0.2f);
  EXPECT_TRUE(s->IsBattiEnd);
  EXPECT_TRUE(s->IsPeriod) << "slots after END in the same frame still fire";
  EXPECT_FALSE(s->node()->activeSelf());
  EXPECT_FALSE(s->enabled());
  // Cont undoes what END did: the node is active again and the end flag is down.
  s->Cont();
  EXPECT_TRUE(s->node()->activeSelf());
  EXPECT_FALSE(s->IsBattiEnd);
}

TEST_F(SignboardTest, ScreenFlashOneArgumentOnlyStops) {
  Signboard* s = MakeSign();
  // Without a term and colour the action only asks for a stop, so with no flash running nothing
  // starts.
  s->AddScreenFlash(0.0f);
  app.Step(1);
  EXPECT_FALSE(MUI::IsFlash);
  // MUI keeps its state in statics, not in the sign. A flash is started by hand here so that the
  // one-argument action has something to stop.
  MUI::FlashStart(1.0f, {1, 0, 0, 1});
  s->Cont();
  s->AddScreenFlash(0.0f);
  app.Step(1);
  EXPECT_TRUE(MUI::flashStop);
  s->Cont();
  s->AddScreenFlash(0.0f, 2.0f, {0, 1, 0, 1});
  // The screen fade keeps its own flags next to those of the flash, so both effects can run at
  // once from slots due in the same frame.
  s->AddScreenFadeOut(0.0f, 1.0f, {0, 0, 0, 1});
  app.Step(1);
  EXPECT_TRUE(MUI::IsFlash);
  EXPECT_FLOAT_EQ(MUI::flashSpeed, 2.0f) << "the term goes in as the speed";
  EXPECT_EQ(MUI::flashTurn, -1);
  EXPECT_TRUE(MUI::IsFade);
  EXPECT_FALSE(MUI::IsFadeIn);
}

TEST_F(SignboardTest, ScaleFitUsesTextureAspectAndZoomIsRelativeToDefaultScale) {
  // SetTexture is given only the part of the path after "Texture/Signboard/", so the picture is
  // registered under the full path.
  Resources::Add<Texture2D>("Texture/Signboard/Test/Wide", std::make_shared<Texture2D>(200, 50));
  Signboard* s = MakeSign();
  s->SetTexture("Test/Wide");
  EXPECT_EQ(s->node()->name, "Signboard_Test/Wide");
  s->SetScaleFitX(0.5f);
  // Half of the 1280 wide canvas is 640, and the 200 x 50 picture is four times as wide as high,
  // so the height is 640 ÷ 4 = 160.
  EXPECT_EQ(s->node()->rect.sizeDelta, glm::vec2(640.0f, 160.0f));
  s->SetScaleFitY(0.5f);
  // Fitting by height gives 360 and a width of 360 x 4 = 1440, which is wider than the canvas and
  // is not cut down.
  EXPECT_EQ(s->node()->rect.sizeDelta, glm::vec2(1440.0f, 360.0f));
  s->SetScale({2.0f, 2.0f, 1.0f});
  s->AddZoom(0.0f, 0.0f, 1.5f);
  app.Step(1);
  // The zoom factor multiplies the scale given to SetScale on all three axes, z included: 2 x 1.5
  // = 3 and 1 x 1.5 = 1.5.
  EXPECT_EQ(s->node()->localScale(), glm::vec3(3.0f, 3.0f, 1.5f));
  s->SetTexture("Test/Missing");
  EXPECT_EQ(s->texture, nullptr);
  EXPECT_EQ(s->node()->name, "Signboard_Test/Missing") << "renamed even without a picture";
}

TEST_F(SignboardTest, ScaleAdjustInScreenShrinksToTheVisibleWorld) {
  Signboard* s = MakeSign();  // the camera shows 17.78 x 10 world units
  s->SetScale({30.0f, 4.0f, 12.0f});
  s->SetScaleAdjustInScreen({0.1f, 0.2f});
  glm::vec3 d = s->defaultScale;
  // z ≥ H: y = 0.8 H = 8 and x = 30 × 8 ÷ 4 = 60; x ≥ W: x = 0.9 W = 16 and
  // z = 12 × 16 ÷ 60 = 3.2; z < H now, so it stays.
  EXPECT_NEAR(d.x, 0.9f * s->worldRect.width, 1e-3f);
  EXPECT_NEAR(d.y, 8.0f, 1e-3f);
  EXPECT_NEAR(d.z, 3.2f, 1e-3f);
  // The adjusted size becomes the default scale as well as the node's present one, so later zooms
  // are relative to the shrunken sign.
  EXPECT_EQ(s->node()->localScale(), d);
}

TEST_F(SignboardTest, AnchorsGivePivots) {
  Signboard* s = MakeSign();
  // Anchors count from the lower left, three to a row: the column is anc % 3 and the row anc ÷ 3,
  // each halved. Anchor 5 is column 2, row 1, so (1, 0.5). Numbers outside 0 to 8 fall back to the
  // centre.
  const std::pair<int, glm::vec2> cases[] = {
      {0, {0, 0}},    {1, {0.5f, 0}}, {2, {1, 0}}, {3, {0, 0.5f}},    {4, {0.5f, 0.5f}},
      {5, {1, 0.5f}}, {6, {0, 1}},    {8, {1, 1}}, {9, {0.5f, 0.5f}}, {-1, {0.5f, 0.5f}}};
  for (auto& [anc, pivot] : cases) {
    s->SetAnchor(anc);
    EXPECT_EQ(s->node()->rect.pivot, pivot) << anc;
  }
}

TEST_F(SignboardTest, LoopedZoomPulsesForEver) {
  Signboard* s = MakeSign();
  s->AddLabel(1.0f, "Loop");
  s->AddZoom(1.0f, 0.25f, 1.1f);
  s->AddZoom(1.25f, 0.25f, 1.0f);
  s->AddPeriod(1.3f);
  s->AddLoop(1.5f, "Loop");
  float lo = 10.0f, hi = 0.0f;
  for (int k = 0; k < 60 * 20; ++k) {
    app.Step(1);
    // Only the last two seconds are sampled, about four cycles of half a second, so a pulse that
    // died out earlier would leave lo and hi equal.
    if (k > 60 * 18) {
      lo = std::min(lo, s->node()->localScale().x);
      hi = std::max(hi, s->node()->localScale().x);
    }
  }
  EXPECT_NEAR(hi, 1.1f, 0.01f) << "still pulsing after 20 s";
  EXPECT_NEAR(lo, 1.0f, 0.01f);
  EXPECT_TRUE(s->IsPeriod);
}

TEST_F(SignboardTest, TailGrowsFromTheSignToItsTipAndGoesBack) {
  Signboard* s = MakeSign();
  s->AddTailMove(0.0f, 0.5f, {2.0f, 1.0f, -3.0f}, 1.5f, {1, 1, 1, 1}, {1, 1, 1, 0.5f});
  app.Step(1);
  ASSERT_TRUE(s->objTail);
  LineRenderer* lr = s->objTail.Get();
  EXPECT_EQ(lr->node()->name, "Tail");
  ASSERT_NE(lr->material, nullptr) << "a copy of Material/BalloonTail";
  // Point 0 of the line is the tip and point 1 the end at the sign, so a start width of 0 gives a
  // pointed tip and the 1.5 is the width at the sign.
  EXPECT_EQ(lr->startWidth, 0.0f);
  EXPECT_EQ(lr->endWidth, 1.5f);
  glm::vec3 base = s->SignWorldPosition();
  EXPECT_NEAR(base.x, 0.0f, 1e-3f) << "the sign sits at the screen centre";
  EXPECT_NEAR(base.y, 3.5f, 1e-3f);
  EXPECT_NEAR(lr->GetPosition(1).z, base.z + 1.0f, 1e-3f) << "behind the sign in the XY plane";
  Seconds(0.6f);
  EXPECT_EQ(lr->GetPosition(0), glm::vec3(2.0f, 1.0f, -3.0f));
  // The mode returns to 0 when the tail has arrived, and the line stays until TailBack or a reset
  // takes it away.
  EXPECT_EQ(s->modeTail, 0);
  s->TailBack(0.5f);
  Seconds(0.6f);
  EXPECT_FALSE(s->objTail) << "a finished tail-back removes the line";
  // One more frame lets a queued destruction run before the node is looked up by name.
  app.Step(1);
  EXPECT_EQ(Find("Tail"), nullptr);
}

TEST_F(SignboardTest, ResetRemovesTheTail) {
  Signboard* s = MakeSign();
  s->TailMove({1, 1, -3}, 0.0f, 1.0f, glm::vec4(1), glm::vec4(1));
  ASSERT_TRUE(s->objTail);
  // With a term of zero the tip is in place as soon as TailMove returns, without a frame in
  // between.
  EXPECT_EQ(s->objTail->GetPosition(0), glm::vec3(1, 1, -3));
  s->BattiReset();
  EXPECT_FALSE(s->objTail);
}

TEST_F(SignboardTest, ClearingTheSceneWithATailLeavesNothingQueued) {
  Signboard* s = MakeSign();
  s->TailMove({1, 1, -3}, 0.5f, 1.0f, glm::vec4(1), glm::vec4(1));
  // The tail is half grown when the scene is cleared, so it is still being driven by the sign at
  // that moment.
  app.Step(1);
  app.scene().Clear();  // a scene change: the sign and its tail go together
  app.Step(2);          // the frame's destroy queue must hold nothing freed
  EXPECT_EQ(Find("Tail"), nullptr);
}

}  // namespace
}  // namespace common::test

namespace common::test {

TEST_F(SignboardTest, AMissingPictureLeavesTheSignEmpty) {
  Signboard* s = MakeSign();
  // The missing picture is expected here, so its message is kept off the console. Output is
  // switched on again straight after, because the setting is global and would silence later tests.
  ember::Debug::SetStderrEnabled(false);
  s->SetTexture("NoSuchPicture");
  ember::Debug::SetStderrEnabled(true);
  // A fade-in normally switches the image on; with no texture it has to stay off.
  s->AddFadeIn(0.0f, 0.0f);
  app.Step(2);
  EXPECT_FALSE(s->cmpRaw->enabled()) << "no white box where the picture should be";
  s->SetTexture(std::make_shared<ember::Texture2D>(8, 8));
  // The image appears as soon as a picture arrives, with no second fade-in.
  EXPECT_TRUE(s->cmpRaw->enabled());
}

}  // namespace common::test

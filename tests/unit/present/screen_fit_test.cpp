// Screen metrics, the rotation setting, camera and background fitting, safe areas.
#include "common/system/screen_fit.h"

#include <gtest/gtest.h>

#include "common/routine/my_sys.h"
#include "common/system/safe_area_fit.h"
#include "engine/core/component_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/platform/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/raw_image.h"
#include "tests/unit/present/present_fixture.h"
#include "tests/support/source_paths.h"

namespace common::test {
namespace {

using namespace ember;

// 1920 x 1080 is 2.4 times the 800 x 480 reference in width but only 2.25 times in height, so
// mixing up the two axes would show in the numbers.
class FullHdTest : public PresentTest {
 protected:
  FullHdTest() : PresentTest(1920, 1080) {}
};

class PortraitTest : public PresentTest {
 protected:
  PortraitTest() : PresentTest(1080, 1920) {}
};

class ScreenFitTest : public PresentTest {};

TEST_F(FullHdTest, GuiPixelsScaleFromTheReferenceScreen) {
  MUI::defaultScreenSize = {800, 480};
  EXPECT_EQ(MUI::GetGuiPixelW(100), 240);
  EXPECT_EQ(MUI::GetGuiPixelH(100), 225);
  EXPECT_EQ(MUI::GetGuiPixelW(1), 2) << "truncated";
  // The rect starts at its top-left corner, not its centre: x is 0.25 of 1920, y is (1 - 0.75) of
  // 1080, and the size is 0.5 and 0.1 of the screen.
  Rect r = MUI::GetGuiRect(0.25f, 0.75f, 0.5f, 0.1f);
  EXPECT_EQ(r.x, 480.0f);
  EXPECT_EQ(r.y, 270.0f) << "y turned over for the top-left GUI origin";
  EXPECT_EQ(r.width, 960.0f);
  EXPECT_EQ(r.height, 108.0f);
}

TEST_F(FullHdTest, GuiPixelsWithoutAReferenceScreenLogAndKeepTheSize) {
  // With no reference size the ratio would divide by zero, so the size given comes back unscaled.
  MUI::defaultScreenSize = {0, 0};
  EXPECT_EQ(MUI::GetGuiPixelW(100), 100);
  EXPECT_EQ(MUI::GetGuiPixelH(50), 50);
}

TEST_F(PortraitTest, UvRectRepeatsAcrossTheShorterSide) {
  Node* n = app.scene().CreateNode("Tile");
  auto* raw = n->AddComponent<RawImage>();
  // Two repeats span the 1080 pixels of width; square tiles then need 2 * 1920 / 1080 = 3.56
  // repeats up the height.
  MUI::SetUVRectByScreenAspect(n, 2.0f);
  EXPECT_EQ(raw->uvRect.x, 0.0f);
  EXPECT_EQ(raw->uvRect.z, 2.0f);
  EXPECT_NEAR(raw->uvRect.w, 3.5555f, 1e-3f);
  MUI::SetUVRectByScreenAspect(nullptr, 2.0f);  // nothing to do
}

TEST_F(ScreenFitTest, StoredRotationOffLocksTheScreenAtStart) {
  // The choice has to be stored before the service starts, because it is read then.
  MySys::Prefs_SetBool("CanRotate", false);
  Node* system = app.scene().CreateNode("System");
  system->AddComponent<MUI>();
  app.Step(1);
  EXPECT_FALSE(MUI::canRotate);
  EXPECT_FALSE(Screen::autorotateToPortrait);
  EXPECT_FALSE(Screen::autorotateToLandscapeRight);
  EXPECT_EQ(Screen::sleepTimeout, -1) << "never sleeps";
  // The call acts on the screen at once and is stored as well. Reading it back with false as the
  // fallback proves that true was written.
  MUI::OrientationRotate(true);
  EXPECT_TRUE(Screen::autorotateToLandscapeLeft);
  EXPECT_TRUE(MySys::Prefs_GetBool("CanRotate", false));
}

TEST_F(ScreenFitTest, CameraAdjustFitsTheLargerExtentAndCentres) {
  const glm::vec3 a(-4.0f, -0.75f, 0.0f), b(4.0f, 7.8f, 0.0f);
  // The middle of the area is at x 0 and y (-0.75 + 7.8) / 2 = 3.525. The camera keeps its z, as
  // distance does not change the size of an orthographic view.
  MUI::CameraAdjust(a, b);
  EXPECT_FLOAT_EQ(camera->node()->position().x, 0.0f);
  EXPECT_FLOAT_EQ(camera->node()->position().y, 3.525f);
  EXPECT_FLOAT_EQ(camera->node()->position().z, -10.0f);
  glm::vec3 va = camera->WorldToViewportPoint(a);
  glm::vec3 vb = camera->WorldToViewportPoint(b);
  // 8.55 high against 8 wide on a 16:9 screen: the height fills the view.
  EXPECT_NEAR(vb.y - va.y, 1.0f, 1e-3f);
  EXPECT_LT(vb.x - va.x, 1.0f);
  // Both turn a share of the view into world units: the fitted view is 8.55 high and 8.55 * 16 / 9
  // = 15.2 wide, so half the width is 7.6.
  EXPECT_NEAR(MUI::GetFitRateY(1.0f), 8.55f, 1e-3f);
  EXPECT_NEAR(MUI::GetFitRateX(0.5f), 8.55f * 16.0f / 9.0f * 0.5f, 1e-3f);
}

TEST_F(ScreenFitTest, BackgroundStretchesOverTheViewAndShows) {
  Node* bg = app.scene().CreateNode("BG");
  bg->SetPosition({5.0f, 5.0f, 2.0f});
  auto* r = bg->AddComponent<MeshRenderer>();
  r->SetEnabled(false);
  // The camera's half height is 5, so the view is 17.78 by 10 around (0, 3.5). The scale goes 0.03
  // beyond that, and z is kept so that the background stays at its depth.
  MUI::BgAdjustToFullScreen("BG");
  EXPECT_NEAR(bg->position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(bg->position().y, 3.5f, 1e-4f);
  EXPECT_EQ(bg->position().z, 2.0f);
  EXPECT_NEAR(bg->localScale().x, 10.0f * 16.0f / 9.0f + 0.03f, 1e-3f);
  EXPECT_NEAR(bg->localScale().y, 10.03f, 1e-3f);
  EXPECT_TRUE(r->enabled());
  MUI::BgAdjustToFullScreen("Nothing");  // no such node: nothing happens
}

TEST_F(ScreenFitTest, FitsOverFourFramesThenStopsAndKeepsTheGuiCameraInStep) {
  Node* rig = camera->node();
  Node* gui = app.scene().CreateNode("CameraGUI", rig);
  auto* guiCam = gui->AddComponent<Camera>();
  // Set unlike the main camera, so that the check below can tell a copied projection from one
  // already there.
  guiCam->orthographic = false;
  auto* fit = rig->AddComponent<ScreenFit>();
  ScreenFit::Setup({-4, -0.75f, 0}, {4, 7.8f, 0}, "");
  app.Step(1);
  EXPECT_TRUE(guiCam->orthographic) << "takes the main camera's projection";
  EXPECT_EQ(ScreenFit::mode, ScreenFit::MODE::INIT);
  // READY is reached by the fifth frame with the component still on. The frame after that switches
  // it off, so a later set-up has to enable it again.
  app.Step(4);
  EXPECT_EQ(ScreenFit::mode, ScreenFit::MODE::READY);
  EXPECT_TRUE(fit->enabled());
  app.Step(1);
  EXPECT_FALSE(fit->enabled());
  EXPECT_FLOAT_EQ(guiCam->orthographicSize, camera->orthographicSize);
  // A second set-up in the same run passes through INIT in one frame.
  fit->SetEnabled(true);
  ScreenFit::Setup({-4, -0.75f, 0}, {4, 7.8f, 0}, "");
  app.Step(2);
  EXPECT_EQ(ScreenFit::mode, ScreenFit::MODE::READY);
}

TEST_F(ScreenFitTest, SafeAreaFitFillsAWholeSafeScreenAndUsesTheSubstitute) {
  Node* panel = app.scene().CreateNode("Panel");
  panel->AddComponent<SafeAreaFit>();
  EXPECT_EQ(panel->rect.anchorMin, glm::vec2(0.0f));
  EXPECT_EQ(panel->rect.anchorMax, glm::vec2(1.0f));
  app.Step(1);
  EXPECT_EQ(panel->GetComponent<SafeAreaFit>(), nullptr) << "removes itself after the fit";

  Node* kept = app.scene().CreateNode("Kept");
  kept->SetActive(false);
  auto* fit = kept->AddComponent<SafeAreaFit>();
  // Stands in for the screen's own safe area: 128 / 1280 = 0.1 and (128 + 1024) / 1280 = 0.9
  // across, 72 / 720 and 648 / 720 up the height.
  fit->SafeArea = {128, 72, 1024, 576};
  fit->EnableOrientationChange = true;
  kept->SetActive(true);  // created now, with its settings
  EXPECT_EQ(kept->rect.anchorMin, glm::vec2(0.1f, 0.1f));
  EXPECT_EQ(kept->rect.anchorMax, glm::vec2(0.9f, 0.9f));
  fit->Fit(72.0f);
  EXPECT_FLOAT_EQ(kept->rect.anchorMin.y, 0.2f) << "raised by the banner";
  // The height is now 1280, so the lower edge is 72 / 1280 = 0.056; with the banner's 72 still
  // added it would be 0.1125.
  Screen::SetSize(720, 1280);  // turned to portrait
  app.Step(1);
  EXPECT_NE(kept->GetComponent<SafeAreaFit>(), nullptr);
  EXPECT_FLOAT_EQ(kept->rect.anchorMin.y, 72.0f / 1280.0f) << "refitted without the banner";
}


// A new window size: the service refits the camera and moves the overlays with the
// screen (signs, their pending moves, the telop band, toasts at the GUI unit).
TEST_F(ScreenFitTest, ANewScreenSizeRefitsTheCameraAndTheOverlays) {
  app.scene().CreateNode("System")->AddComponent<MUI>();
  MUI::defaultScreenSize = {800, 480};
  Node* rig = camera->node();
  auto* fit = rig->AddComponent<ScreenFit>();
  ScreenFit::Setup({-4, -0.75f, 0}, {4, 7.8f, 0}, "");
  app.Step(8);
  ASSERT_FALSE(fit->enabled()) << "switched off after its frames";
  Signboard* sign = MakeSign();
  sign->SetScaleFitY(0.25f);
  // Only 11 frames, 0.18 s, run before the sign is measured, so this move is still waiting then.
  // The 2 s stepped afterwards cover its wait and its term, 1.5 s together.
  sign->AddMove(1.0f, 0.5f, {0.75f, 0.5f, 0.0f});
  MUI::TelopSetup("News", 0.9f, 0.1f, 0.2f, true, "Telop/Telop");
  MUI::ShowToast("Hello");
  app.Step(2);
  // The count is static and may carry over from earlier tests, so only its growth is checked.
  const int version = MUI::screenVersion;

  Screen::SetSize(720, 1280);
  app.Step(1);
  EXPECT_EQ(MUI::screenVersion, version + 1);
  EXPECT_FLOAT_EQ(MUI::aspectRatio, 720.0f / 1280.0f);
  EXPECT_TRUE(fit->enabled()) << "fitting again";
  app.Step(8);
  // On this 9:16 screen a view 8 wide is 14.2 high, so the area's 8.55 takes up about 0.6 of the
  // height.
  glm::vec3 va = camera->WorldToViewportPoint({-4, -0.75f, 0});
  glm::vec3 vb = camera->WorldToViewportPoint({4, 7.8f, 0});
  EXPECT_NEAR(vb.x - va.x, 1.0f, 1e-3f) << "the portrait screen is bound by the area's width";
  EXPECT_LE(vb.y - va.y, 1.0f);

  Rect r = RectTransform(sign->node()).WorldRect();
  EXPECT_NEAR(r.center().x, 360.0f, 1.0f) << "still in the middle";
  EXPECT_NEAR(r.center().y, 640.0f, 1.0f);
  EXPECT_NEAR(r.height, 320.0f, 1.0f) << "a quarter of the new height";
  Seconds(2.0f);
  EXPECT_NEAR(RectTransform(sign->node()).WorldRect().center().x, 540.0f, 1.0f)
      << "the pending move goes to three quarters of the new width";
  Node* telop = Find("Telop");
  ASSERT_TRUE(telop);
  Rect band = RectTransform(telop).WorldRect();
  EXPECT_NEAR(band.width, 720.0f, 1.0f);
  EXPECT_NEAR(band.center().y, 0.9f * 1280.0f, 1.0f);
  Node* toast = Find("Toast");
  ASSERT_TRUE(toast);
  EXPECT_FLOAT_EQ(toast->GetComponent<Canvas>()->ScaleFactor(), MUI::GetGuiUnit());
  // The smaller of 720 / 480 and 1280 / 800 counts. Had the reference not turned with the screen,
  // 720 / 800 would give 0.9.
  EXPECT_FLOAT_EQ(MUI::GetGuiUnit(), 1.5f) << "480 x 800 turned, fitted in 720 x 1280";
}

// Reads the service's overlay canvas in its own Awake, from a root loaded before the
// canvas's root.
class AwakeProbe : public Component {
  EMBER_COMPONENT(AwakeProbe)
 public:
  // Static, since the scene's loading makes the component and the test holds no pointer to it.
  static inline int woken = 0;
  static inline bool sawCanvas = false, foundCanvasNode = false;
  void Awake() override {
    ++woken;
    sawCanvas = MUI::canvasGUI.Get() != nullptr;
    foundCanvasNode = Find("CanvasGUI") != nullptr;
  }
};

TEST(MuiCreation, TheOverlayCanvasIsTakenAtCreationBeforeAnyLaterRootWakes) {
  // The scene names the probe's type, so the type must be registered before the app loads it.
  ComponentRegistry::Register<AwakeProbe>();
  AwakeProbe::woken = 0;
  ember::test::TestApp::Config cfg;
  cfg.assetsDir = std::string(EMBERFALL_TEST_FIXTURES) + "/resources";
  cfg.scene = "AwakeOrder";  // System, Probe, CanvasGUI, an inactive Hidden
  // No frame is stepped: the checks look at what loading alone has done. The shared fixture is
  // left out, as it would add a CanvasGUI of its own.
  ember::test::TestApp app(cfg);
  EXPECT_EQ(AwakeProbe::woken, 1) << "the inactive root stays asleep";
  EXPECT_TRUE(AwakeProbe::foundCanvasNode) << "every root is in the scene before any wakes";
  EXPECT_TRUE(AwakeProbe::sawCanvas);
  ASSERT_TRUE(MUI::canvasGUI);
  EXPECT_EQ(MUI::canvasGUI.Get(), Find("CanvasGUI")->GetComponent<Canvas>());
}

}  // namespace
}  // namespace common::test

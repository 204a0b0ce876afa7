// At game speed 3 the real-time presentation (signs, GUI effects, telops, sprite
// animation) keeps its pace, while toasts, popups, gauges and the screen fade run on
// game time and finish three times sooner.
#include <gtest/gtest.h>

#include "common/system/mui.h"
#include "common/system/my_raw_anime.h"
#include "common/system/my_sprite.h"
#include "common/system/popup.h"
#include "common/system/signboard.h"
#include "common/ui/my_gauge.h"
#include "common/ui/my_gui_effect.h"
#include "engine/core/node_template.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "tests/support/test_app.h"

namespace common {
namespace {

using namespace ember;

// Sets up the GUI canvas, an orthographic main camera and MUI, and gives them one frame at normal
// speed before the game speed goes to 3. Tests count frames as real time: 60 frames are one real
// second and three seconds of game time.
class PresentTimeScaleTest : public ::testing::Test {
 protected:
  PresentTimeScaleTest() {
    app.scene().CreateNode("CanvasGUI")->AddComponent<Canvas>();
    Node* cam = app.scene().CreateNode("Main Camera");
    cam->SetPosition({0, 3.5f, -10});
    auto* c = cam->AddComponent<Camera>();
    c->isMain = true;
    c->orthographic = true;
    app.scene().CreateNode("System")->AddComponent<MUI>();
    MUI::planeMode = MUI::XY;
    app.Step(1);
    Time::timeScale = 3.0f;
  }
  // Real seconds of frames at 60 a second.
  void Real(float seconds) { app.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  test::TestApp app;
};

TEST_F(PresentTimeScaleTest, RealTimeComponentsKeepTheirPace) {
  Signboard* sign = Instantiate("PreFab/Signboard/Signboard")->GetComponent<Signboard>();
  sign->Init(glm::vec3(0.5f, 0.5f, 0.0f));
  sign->AddMove(0.0f, 1.0f, {1.0f, 0.5f, 0.0f});

  Node* label = app.scene().CreateNode("Score", Find("CanvasGUI"));
  label->AddComponent<Text>();
  auto* effect = label->AddComponent<MyGuiEffect>();
  effect->Bubble(1.0f, 1.0f, 1.0f, 1.0f);

  Node* survivor = app.scene().CreateNode("Survivor");
  survivor->AddComponent<MeshRenderer>();
  auto* sprite = survivor->AddComponent<MySprite>();
  sprite->setTableByGrid(4, 1);
  sprite->setPattern(4, 0.25f);
  sprite->Play();

  Node* face = app.scene().CreateNode("Face", Find("CanvasGUI"));
  auto* raw = face->AddComponent<RawImage>();
  auto* anime = face->AddComponent<MyRawAnime>();
  anime->setTableByGrid(4, 1);
  anime->setPattern(4, 0.25f);
  anime->Play();

  MUI::TelopSetup("Speed", 0.5f, 0.1f, 0.5f, false);
  // Calls TelopUpdate by hand after each frame, so the telop is updated once a frame while the
  // other components run.
  auto telop = [&](float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product that falls just short of a whole number
    // does not lose one.
    for (int k = 0; k < static_cast<int>(seconds * 60.0f + 0.5f); ++k) {
      app.Step(1);
      MUI::TelopUpdate();
    }
  };

  telop(0.6f);
  // At 0.25 s a cell, 0.6 s is in the third of four cells, which starts at 2 / 4 = 0.5. On game
  // time it would be 1.8 s, in another cell.
  EXPECT_EQ(survivor->GetComponent<MeshRenderer>()->material()->mainTextureOffset,
            glm::vec2(0.5f, 0.0f))
      << "third cell after 0.6 real seconds";
  EXPECT_EQ(raw->uvRect.x, 0.5f);
  // This makes 0.9 real seconds but 2.7 s of game time, so a one-second effect that followed
  // timeScale would be over by now.
  telop(0.3f);
  EXPECT_TRUE(sign->move.IsRun) << "a one-second move still runs after 0.9 s";
  EXPECT_TRUE(effect->enabled()) << "a one-second pulse still runs after 0.9 s";
  EXPECT_EQ(MUI::telopMode, MUI::TELOP_MODE::FADE_IN);
  telop(0.2f);
  EXPECT_FALSE(sign->move.IsRun);
  // The move ends at the right edge: positions count from the canvas centre, so (1.0 - 0.5) * 1280
  // = 640.
  EXPECT_EQ(sign->node()->localPosition().x, 640.0f);
  EXPECT_FALSE(effect->enabled());
  EXPECT_EQ(MUI::telopMode, MUI::TELOP_MODE::SCROLL);
}

TEST_F(PresentTimeScaleTest, GameTimeComponentsRunThreeTimesFaster) {
  MUI::ShowToast("muted");

  Node* p = app.scene().CreateNode("PopupSource");
  // The node stays inactive while its components are added, so the Popup does not wake before its
  // setup is complete.
  p->SetActive(false);
  p->AddComponent<Text>();
  auto* popup = p->AddComponent<Popup>();
  p->SetActive(true);
  popup->SetTime(2.5f, 0.5f);
  popup->Set({0.5f, 0.5f}, "+10");

  Node* g = app.scene().CreateNode("Gauge", Find("CanvasGUI"));
  // Inactive for the same reason: the ImageAnime child must be in place before the gauge wakes.
  g->SetActive(false);
  auto* bar = app.scene().CreateNode("ImageAnime", g)->AddComponent<Image>();
  auto* gauge = g->AddComponent<MyGauge>();
  g->SetActive(true);
  gauge->Setup(0, 10);
  gauge->Change(10);

  MUI::FadeOut(3.0f, {0, 0, 0, 1});

  // The waits add up to 0.55, 1.05 and 1.25 real seconds, which are 1.65, 3.15 and 3.75 s of game
  // time. Each is just past what is checked next: the gauge, then the 3 s fade and the popup, then
  // the 3.5 s toast.
  Real(0.55f);
  EXPECT_EQ(bar->fillAmount, 1.0f) << "1.5 s of gauge time";
  Real(0.5f);
  EXPECT_EQ(MUI::fadeCount, 1.0f) << "a 3 s fade done in 1 real second";
  EXPECT_EQ(Find("Popup"), nullptr) << "a 2.5 s popup gone after 3 s of game time";
  Real(0.2f);
  EXPECT_EQ(Find("Toast"), nullptr) << "a 3.5 s toast gone after 1.25 real seconds";
}

}  // namespace
}  // namespace common

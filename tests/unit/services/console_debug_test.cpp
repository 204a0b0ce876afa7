/*
 * Runs the console layer and the debugging tools against small scenes. Except for the file-name
 * test, each test builds its own app, drives the components by direct calls, stepped frames or
 * posted input, and reads the outcome from components, preferences or the data folder. Several
 * results appear only after a frame has passed, so the steps between an action and its check are
 * part of the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>

#include "common/debug/dbg.h"
#include "common/debug/movie_cursor.h"
#include "common/debug/sleep_view.h"
#include "common/system/dbg_npad.h"
#include "common/system/my_nin_core.h"
#include "common/system/nin.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/prefs.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "tests/support/test_app.h"

namespace common::test {
namespace {

namespace fs = std::filesystem;
using ember::Node;

// The binary save must leave no file, the binary load must fail, and FileExists says yes even to a
// name nobody wrote. Only the preference survives, through SaveSettingsStore.
TEST(ConsoleLayer, OnlyTheSettingsStoreSaveDoesAnything) {
  ember::test::TestApp app;
  ember::Prefs::SetInt("Probe", 5);
  NIN::InitializeNintendoSwitch();
  NIN::LoadSettingsStore();
  NIN::KeyboardInit();
  NIN::SaveToBinaryFile(nlohmann::json::object(), app.dataDir() + "/x.bin");
  EXPECT_FALSE(fs::exists(app.dataDir() + "/x.bin"));
  EXPECT_FALSE(NIN::LoadFromBinaryFile("x.bin"));
  EXPECT_TRUE(NIN::FileExists("anything"));
  EXPECT_EQ(NIN::mountName, "MySave");
  NIN::SaveSettingsStore();
  ember::Prefs::Reset();  // forget memory: the value must come from the file
  EXPECT_EQ(ember::Prefs::GetInt("Probe"), 5);
  MyNinCore core;
  EXPECT_EQ(core.GetEnabledPads(true), 0);
}

// An unknown button name changes nothing. The first Toggle shows the child Panel and publishes the
// Text found two levels below it, through Box; the second hides the panel and empties
// NIN::DebugText again.
TEST(ConsoleLayer, TheDebugPadTogglesItsPanelAndTheDebugText) {
  ember::test::TestApp app;
  Node* pad = app.scene().CreateNode("DbgNPad");
  auto* c = pad->AddComponent<DbgNPad>();
  Node* panel = app.scene().CreateNode("Panel", pad);
  panel->SetActive(false);
  Node* text = app.scene().CreateNode("Text", app.scene().CreateNode("Box", panel));
  auto* t = text->AddComponent<ember::Text>();
  c->OnCLick("Other");
  EXPECT_FALSE(c->Visible);
  c->OnCLick("Toggle");
  EXPECT_TRUE(c->Visible);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(NIN::DebugText.Get(), t);
  c->OnCLick("Toggle");
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(NIN::DebugText);
}

// The static calls are made before any frame runs, while the component is still on its node. After
// two frames the component is gone, but the node remains and can still be asked for it.
TEST(Diagnostics, TheDebugConsoleRemovesItselfAndAcceptsEveryCall) {
  ember::test::TestApp app;
  Node* n = app.scene().CreateNode("Dbg");
  n->AddComponent<Dbg>();
  Dbg::AddLog("k", "m");
  Dbg::RemoveLog("k");
  Dbg::ClearLog();
  Dbg::Print("m");
  Dbg::DrawRect({0, 0, 1, 1}, glm::vec4(1));
  app.Step(2);
  EXPECT_EQ(n->GetComponent<Dbg>(), nullptr);
  EXPECT_FALSE(Dbg::IsVisible);
}

TEST(Diagnostics, SleepViewDimsABodyWhileItMovesAfterItFirstSlept) {
  ember::test::TestApp app;
  Node* floor = app.scene().CreateNode("Floor");
  // The floor is 1 high and centred at -0.5, so its top lies at y = 0 and the block falls onto it
  // from 3.
  floor->SetPosition({0, -0.5f, 0});
  floor->AddComponent<ember::BoxCollider>()->size = {10, 1, 10};
  Node* block = app.scene().CreateNode("Block");
  block->SetPosition({0, 3, 0});
  block->AddComponent<ember::BoxCollider>();
  auto* mr = block->AddComponent<ember::MeshRenderer>();
  mr->material()->SetColor("_Color", {0.8f, 0.6f, 0.4f, 1.0f});
  auto* rb = block->AddComponent<ember::Rigidbody>();
  auto* view = block->AddComponent<SleepView>();
  const glm::vec4 own{0.8f, 0.6f, 0.4f, 1.0f};
  app.Step(10);  // awake from the start: its own colours
  EXPECT_EQ(mr->material()->GetColor("_Color"), own);
  app.StepUntil([&] { return rb->IsSleeping(); }, 600, "sleep");
  // One more frame after the body falls asleep gives the view a chance to notice and set befSleep,
  // which the dimming depends on.
  app.Step();
  EXPECT_TRUE(view->befSleep);
  EXPECT_EQ(mr->material()->GetColor("_Color"), own);
  rb->WakeUp();
  // The upward push keeps the body moving during the two frames, so it cannot doze off again
  // before the colour is read.
  rb->SetVelocity({0, 3, 0});
  app.Step(2);
  const glm::vec4 dim = mr->material()->GetColor("_Color");
  // Dimming halves the channels, alpha included: 0.8 becomes 0.4, 0.6 becomes 0.3 and 1.0 becomes
  // 0.5.
  EXPECT_NEAR(dim.r, 0.4f, 1e-5);
  EXPECT_NEAR(dim.g, 0.3f, 1e-5);
  EXPECT_NEAR(dim.a, 0.5f, 1e-5);
  app.StepUntil([&] { return rb->IsSleeping(); }, 600, "sleep again");
  app.Step();
  EXPECT_EQ(mr->material()->GetColor("_Color"), own);
}

TEST(Diagnostics, MovieCursorNamesScreenshotsByLocalTime) {
  std::tm t{};
  // Years count from 1900 and months from 0, so 126 and 11 mean December 2026, the 2612 in the
  // name.
  t.tm_year = 126;
  t.tm_mon = 11;
  t.tm_mday = 29;
  t.tm_hour = 7;
  t.tm_min = 5;
  t.tm_sec = 9;
  // A negative value lets mktime work out daylight saving itself, so hour 7 stays 7 in any time
  // zone.
  t.tm_isdst = -1;
  EXPECT_EQ(MovieCursor::ScreenshotName(std::mktime(&t)), "Ss_261229-070509.png");
}

TEST(Diagnostics, MovieCursorSavesOnFAndFollowsTheMouseWithShift) {
  ember::test::TestApp::Config cfg;
  cfg.width = 320;
  cfg.height = 200;
  ember::test::TestApp app(cfg);
  Node* root = app.scene().CreateNode("Cursor");
  // Kept inactive until the textures and superSize are set, so that the component starts up with
  // them in place.
  root->SetActive(false);
  Node* pic = app.scene().CreateNode("Picture", root);
  auto* raw = pic->AddComponent<ember::RawImage>();
  auto* mc = root->AddComponent<MovieCursor>();
  mc->texture = {std::make_shared<ember::Texture2D>(4, 4), std::make_shared<ember::Texture2D>(4, 4)};
  mc->superSize = 2;
  root->SetActive(true);
  EXPECT_EQ(raw->texture, mc->texture[0]);

  app.Key("F");
  std::vector<fs::path> shots;
  for (const auto& e : fs::directory_iterator(app.dataDir()))
    if (std::regex_match(e.path().filename().string(), std::regex(R"(Ss_\d{6}-\d{6}\.png)")))
      shots.push_back(e.path());
  ASSERT_EQ(shots.size(), 1u);
  ember::Texture2D back;
  ASSERT_TRUE(back.LoadImageFile(shots[0].string()));
  // The window's 320 x 200 times superSize 2.
  EXPECT_EQ(back.width(), 640);
  EXPECT_EQ(back.height(), 400);

  // Without shift the cursor fades out; with it, it fades in and follows the mouse.
  app.Step(30);
  EXPECT_LT(raw->color.a, 0.05f);
  // No key-up is ever posted, so shift stays held for the rest of the test.
  ember::Input::Post({ember::InputEvent::Type::KeyDown, {}, 0, ember::KeyCode::LeftShift, 0.0f});
  app.Move(200, 150);
  app.Step(30);
  EXPECT_GT(raw->color.a, 0.95f);
  // Positions count from the window's centre: the mouse at (200, 150) is (40, 50) from it. A
  // quarter of the picture's width and 0.15 of its height are added, so a picture 100 wide would
  // sit at x = 65.
  EXPECT_NEAR(pic->localPosition().x, 200 - 160 + 0.25f * pic->rect.sizeDelta.x, 0.01f);
  EXPECT_NEAR(pic->localPosition().y, 150 - 100 + 0.15f * pic->rect.sizeDelta.y, 0.01f);
  app.Press(200, 150);
  app.Step();
  EXPECT_EQ(raw->texture, mc->texture[1]);
  app.Release(200, 150);
  app.Step();
  EXPECT_EQ(raw->texture, mc->texture[0]);
}

}  // namespace
}  // namespace common::test

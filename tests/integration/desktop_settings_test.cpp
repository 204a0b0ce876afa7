// The settings dialog: reachable from the title and the pause menu, every change stored
// and applied at once, and applied again on the next start.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>

#include "common/audio/sound.h"
#include "common/system/localize.h"
#include "common/system/mui.h"
#include "common/ui/my_button.h"
#include "common/ui/my_canvas.h"
#include "common/ui/my_gui_effect.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/game.h"
#include "game/game_records.h"
#include "game/game_settings.h"
#include "tests/support/test_app.h"

using namespace ember;

namespace game {
namespace {

// The key tells this dialog from others, and the mode tells whether it takes presses yet. The
// canvas is checked for null before its mode is read.
bool DialogReady(const char* key) {
  auto* c = common::MUI::scrDialog.Get();
  return common::MUI::IsDialog && common::MUI::dialogKey == key && c &&
         c->mode == common::MyCanvas::MODE::INPUT;
}

// The active node of that name below root.
Node* ActiveChild(Node* root, const std::string& name) {
  // Depth first, each child before its own descendants; root itself is not tested. An inactive
  // node of the same name is passed over, so the first active one in tree order wins.
  for (auto& c : root->Children()) {
    if (c->name == name && c->activeInHierarchy()) return c.get();
    if (Node* n = ActiveChild(c.get(), name)) return n;
  }
  return nullptr;
}

// A missing group gives -1, which no expected volume equals, so the test fails with a readable
// number instead of reading an empty list.
float GroupVolume(const char* group) {
  auto groups = AudioMixer::Main()->FindMatchingGroups(group);
  return groups.empty() ? -1.0f : groups[0]->volume;
}

class SettingsTest : public ::testing::Test {
 protected:
  // The helpers return void because ASSERT macros leave the function they stand in with a plain
  // return.
  void Start(const std::string& dataDir = "") {
    test::TestApp::Config cfg;
    cfg.scene = "Main";
    cfg.dataDir = dataDir;
    app_ = std::make_unique<test::TestApp>(cfg);
    Prefs::SetInt(records::ALREADY_PLAY, 1);
    ASSERT_TRUE(app_->StepUntil([] { return Game::scene == Game::TITLE; }, 600, "the title"));
  }
  // Waits for the canvas to take input, finds the button by name among the active nodes, and taps
  // the centre of its rectangle. An inactive button of that name counts as missing.
  void Click(const char* canvasName, const char* button) {
    Node* canvas = Find(canvasName);
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(app_->StepUntil(
        [&] {
          auto* c = canvas->GetComponent<common::MyCanvas>();
          return c && c->mode == common::MyCanvas::MODE::INPUT;
        },
        300, canvasName));
    Node* b = ActiveChild(canvas, button);
    ASSERT_NE(b, nullptr) << button;
    auto p = RectTransform(b).WorldRect().center();
    // A corner button takes presses once its own fade-in is over.
    if (auto* mb = b->GetComponent<common::MyButton>()) {
      ASSERT_TRUE(app_->StepUntil([&] { return mb->mode == common::MyButton::MODE::INPUT; }, 300));
    }
    app_->Tap(p.x, p.y);
  }
  // Presses the dialog's entry and waits until the dialog is back with the change.
  void Press(int entry) {
    // Waiting at the start lets calls follow one another directly: each finds the dialog ready
    // again after the change before it.
    ASSERT_TRUE(app_->StepUntil([] { return DialogReady("Settings"); }, 300, "the settings"));
    // Entries are numbered with two digits: 1 gives "Button_01" and 10 gives "Button_10".
    Node* b = ActiveChild(common::MUI::scrDialog->node(), fmt::format("Button_{:02}", entry));
    ASSERT_NE(b, nullptr) << entry;
    auto p = RectTransform(b).WorldRect().center();
    app_->Tap(p.x, p.y);
    // The checks after a call read the settings straight away, so these frames must be enough for
    // the press to be handled.
    app_->Step(3);
  }
  std::unique_ptr<test::TestApp> app_;
};

TEST_F(SettingsTest, EveryChangeIsStoredAndAppliedAtOnce) {
  Start();
  Click("CanvasTitle", "Setting");
  // Sound goes from 100 to 80 in two presses, ten a press. Music is at 100, where up changes
  // nothing, and one press down makes it 90.
  Press(1);  // sound down
  Press(1);
  Press(5);  // music up: already at the top
  Press(4);  // music down
  EXPECT_EQ(Prefs::GetInt(settings::SOUND_VOLUME), 80);
  EXPECT_EQ(Prefs::GetInt(settings::MUSIC_VOLUME), 90);
  // Volumes are stored as whole percentages, while the mixer groups hold fractions: 80 becomes
  // 0.8.
  EXPECT_FLOAT_EQ(GroupVolume("SE"), 0.8f);
  EXPECT_FLOAT_EQ(GroupVolume("BGM"), 0.9f);

  Press(9);  // full screen
  EXPECT_TRUE(Screen::fullScreen);
  EXPECT_EQ(Prefs::GetInt(settings::FULL_SCREEN), 1);

  Press(10);  // reduce motion
  EXPECT_EQ(Prefs::GetInt(settings::REDUCE_MOTION), 1);
  EXPECT_FLOAT_EQ(common::MUI::motionScale, settings::REDUCED_MOTION_SCALE);
  Node* n = Scene::Current()->CreateNode("Shaker");
  auto* effect = n->AddComponent<common::MyGuiEffect>();
  // Started after the setting changed, with a width of 8; the scale of a quarter leaves 2.
  effect->Viblate(1.0f, {8.0f, 8.0f});
  EXPECT_FLOAT_EQ(effect->posParam.x, 2.0f) << "a shake at a quarter of its width";

  Press(8);  // language: from the desktop's to Japanese
  // One press has to reach three places: the stored choice, the language in use and the window's
  // title.
  EXPECT_EQ(Prefs::GetString(settings::LANGUAGE), "Japanese");
  EXPECT_EQ(common::Localize::language, SystemLanguage::Japanese);
  EXPECT_EQ(Window::Title(), "エンバーフォール");
  Press(7);  // and back
  // "Default" is stored as a choice of its own, not as the name of the language it leads to.
  EXPECT_EQ(Prefs::GetString(settings::LANGUAGE), "Default");

  Press(11);  // close
  app_->Step(40);
  EXPECT_FALSE(common::MUI::IsDialog);
  EXPECT_EQ(Game::scene, Game::TITLE);

  // The next start applies what was stored.
  const std::string data = app_->dataDir() + "-kept";
  // The directory's name has to be read from app_ before the reset below makes it null. Without
  // options, copy takes the files directly in the directory and leaves out its subdirectories.
  std::filesystem::copy(app_->dataDir(), data);
  // Start assigns a newly built app to app_, and the new one would be built before the old one is
  // released. The reset keeps two apps from existing at once.
  app_.reset();
  Start(data);
  EXPECT_FLOAT_EQ(GroupVolume("SE"), 0.8f);
  EXPECT_FLOAT_EQ(GroupVolume("BGM"), 0.9f);
  EXPECT_TRUE(Screen::fullScreen);
  EXPECT_FLOAT_EQ(common::MUI::motionScale, settings::REDUCED_MOTION_SCALE);
  // The app goes before its data directory does, so nothing is still using the files when they are
  // removed.
  app_.reset();
  std::filesystem::remove_all(data);
}

TEST_F(SettingsTest, ThePauseMenuOpensItToo) {
  Start();
  Game::Instance()->ToGameStart(1, false);
  ASSERT_TRUE(app_->StepUntil([] { return Game::scene == Game::PLAY && Game::mode == Game::MODE_INPUT; },
                              1200, "a game"));
  Game::ToPause();
  Click("CanvasPause", "Setting");
  ASSERT_TRUE(app_->StepUntil([] { return DialogReady("Settings"); }, 300, "the settings"));
  // The dialog opened from the pause menu works on the same stored volume; at 100, a press up
  // leaves it there.
  Press(2);  // sound up: already at the top
  EXPECT_EQ(Prefs::GetInt(settings::SOUND_VOLUME), 100);
  Press(11);
  app_->Step(40);
  EXPECT_FALSE(common::MUI::IsDialog);
  // Closing leads back to where the dialog was opened, here the pause menu and in the test above
  // the title.
  EXPECT_EQ(Game::scene, Game::PAUSE);
}

// 250 is above the top of 100, -3 is below zero, the language is not a known one and the full
// screen flag is neither 0 nor 1. The whole Values is compared, so one bad entry may not disturb
// the others either.
TEST(Settings, OddStoredValuesReadAsDefaults) {
  test::TestApp app;
  Prefs::SetInt(settings::SOUND_VOLUME, 250);
  Prefs::SetInt(settings::MUSIC_VOLUME, -3);
  Prefs::SetString(settings::LANGUAGE, "Klingon");
  Prefs::SetInt(settings::FULL_SCREEN, 7);
  EXPECT_EQ(settings::Load(), settings::Values{});
}

}  // namespace
}  // namespace game

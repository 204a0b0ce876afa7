#pragma once

// A headless app with the menu library registered, a dialog opened from the game's own
// "Menu/MyDialog" template, and a poller that reads a canvas once a frame as the game does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/system/mui.h"
#include "common/ui/my_button.h"
#include "common/ui/my_button_services.h"
#include "common/ui/my_canvas.h"
#include "engine/core/component.h"
#include "engine/core/debug.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "tests/support/test_app.h"

namespace common::test {

// Calls read() in its Update, once a frame, and keeps every non-empty answer with its frame.
class MenuPoller : public ember::Component {
  EMBER_COMPONENT(MenuPoller)
 public:
  std::function<std::string()> read;
  std::vector<std::pair<long, std::string>> answers;
  void Update() override {
    if (!read) return;
    std::string r = read();
    if (!r.empty()) answers.emplace_back(ember::Time::frameCount, r);
  }
};

// Records what the buttons asked the game or the platform for.
class RecordingServices : public MyButtonServices {
 public:
  static inline std::vector<std::string> calls;
  static inline float touchLock = -1.0f;
  static inline bool notifications = false;
  static inline bool captureDone = false;
  void ToHelp() override { calls.push_back("ToHelp"); }
  void ToLanguageChange() override { calls.push_back("ToLanguageChange"); }
  void GameCatalog() override { calls.push_back("GameCatalog"); }
  void TakeScreenShot() override { calls.push_back("TakeScreenShot"); }
  bool EndOfTakeScreenShot() override { return captureDone; }
  void ShareImage() override { calls.push_back("ShareImage"); }
  void ShareText() override { calls.push_back("ShareText"); }
  void Review() override { calls.push_back("Review"); }
  void ToBrindleMenu(bool help) override { calls.push_back(help ? "BrindleHelp" : "Brindle"); }
  bool NotificationsOn() override { return notifications; }
  void SetNotifications(bool on) override { notifications = on; }
  void SetTouchLock(float s) override { touchLock = s; }
};

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() : app(Config()) {
    RecordingServices::calls.clear();
    RecordingServices::touchLock = -1.0f;
    RecordingServices::notifications = false;
    RecordingServices::captureDone = false;
    MyButtonServices::Install(std::make_unique<RecordingServices>());
    ember::Time::timeScale = 1.0f;
  }
  ~MenuTest() override { MyButtonServices::Install(nullptr); }

  static ember::test::TestApp::Config Config() {
    ember::test::TestApp::Config c;
    c.width = 800;
    c.height = 480;
    return c;
  }

  // A dialog from "Menu/MyDialog" under key "Test".
  MyCanvas* Open(const std::vector<std::string>& btn, const std::string& mes = "Message") {
    MUI::DialogSetup("Test", mes, "MyDialog", btn);
    MyCanvas* c = MUI::scrDialog.Get();
    EXPECT_NE(c, nullptr);
    return c;
  }

  MenuPoller* Poll(std::function<std::string()> read) {
    ember::Node* n = app.scene().CreateNode("Poller");
    auto* p = n->AddComponent<MenuPoller>();
    p->read = std::move(read);
    return p;
  }

  // Steps until the canvas accepts clicks.
  void UntilInput(MyCanvas* c) {
    app.StepUntil([c] { return c->mode == MyCanvas::MODE::INPUT; }, 600, "fade-in");
  }

  // A click on a descendant button, as the pointer would give it.
  static void Click(MyCanvas* c, const std::string& name) {
    ember::Node* n = c->node()->FindDescendant(name);
    ASSERT_NE(n, nullptr) << name;
    ember::Button* b = n->GetComponent<ember::Button>();
    ASSERT_NE(b, nullptr) << name;
    b->Press();
  }

  void Seconds(float s) { app.Step(static_cast<int>(s * 60.0f + 0.5f)); }

  ember::test::TestApp app;
};

}  // namespace common::test

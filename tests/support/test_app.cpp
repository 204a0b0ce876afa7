/*
 * Builds a headless game inside the test process and drives it by hand. The constructor turns a
 * Config into AppOptions, picks or creates the data folder, registers the modules if asked and
 * starts the App. Time then moves when a test calls Step, StepUntil, Tap or Key, which run frames
 * one after another. Pointer and key helpers post events into the shared Input queue, so a posted
 * event needs a following frame to take effect.
 */
#include "tests/support/test_app.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/common_module.h"
#include "engine/input/input.h"
#include "game/game_module.h"
#include "tests/support/source_paths.h"

namespace ember::test {

AppOptions GameWindowOptions(const std::string& dataDir, int width, int height) {
  AppOptions o;
  o.headless = false;
  o.scene = "Main";
  o.width = width;
  o.height = height;
  o.dataDir = dataDir;
  o.assetsDir = std::string(EMBERFALL_SOURCE_DIR) + "/assets";
  return o;
}

// Counts lines, not occurrences: a line holding needle twice adds 1.
int CountLines(const std::string& file, const std::string& needle) {
  std::ifstream in(file);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) n += line.find(needle) != std::string::npos;
  return n;
}

std::string MakeTempDir(const std::string& prefix) {
  std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  // mkdtemp overwrites the six X's in place, so it needs a writable, null-terminated buffer.
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return tmpl;
  return buf.data();
}

TestApp::TestApp() : TestApp(Config{}) {}

TestApp::TestApp(const Config& config) {
  AppOptions options;
  options.headless = true;
  options.seed = config.seed;
  options.scene = config.scene;
  options.assetsDir = config.assetsDir.empty() ? std::string(EMBERFALL_SOURCE_DIR) + "/assets"
                                               : config.assetsDir;
  options.width = config.width;
  options.height = config.height;
  options.extra = config.extra;
  options.language = config.language;
  if (config.dataDir.empty()) {
    dataDir_ = MakeTempDir();
    ownsDataDir_ = true;
  } else {
    dataDir_ = config.dataDir;
  }
  options.dataDir = dataDir_;
  app_ = std::make_unique<App>(options);
  if (config.registerGame) {
    // Registration comes before Start, so the components are known by the time the app starts.
    common::RegisterCommonModule(*app_);
    game::RegisterGameModule(*app_);
  }
  app_->Start();
}

TestApp::~TestApp() {
  // The app goes first, while its data folder still exists; left to member destruction, it would
  // outlive the folder.
  app_.reset();
  if (ownsDataDir_) {
    // With an error_code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

void TestApp::Step(int frames) {
  for (int i = 0; i < frames; ++i) app_->Frame();
}

bool TestApp::StepUntil(const std::function<bool()>& pred, int maxFrames, const std::string& what) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    app_->Frame();
  }
  // One last check, for a condition that the final frame made true.
  if (pred()) return true;
  ADD_FAILURE() << "condition not reached within " << maxFrames << " frames"
                << (what.empty() ? "" : ": " + what);
  return false;
}

void TestApp::Press(float x, float y) {
  Input::Post({InputEvent::Type::MouseDown, {x, y}, 0, KeyCode::None, 0.0f});
}
void TestApp::Move(float x, float y) {
  Input::Post({InputEvent::Type::MouseMove, {x, y}, 0, KeyCode::None, 0.0f});
}
void TestApp::Release(float x, float y) {
  Input::Post({InputEvent::Type::MouseUp, {x, y}, 0, KeyCode::None, 0.0f});
}
void TestApp::Tap(float x, float y) {
  Press(x, y);
  // The frame between the two events keeps press and release from landing in the same frame.
  Step(1);
  Release(x, y);
  Step(1);
}
void TestApp::Key(const char* name) {
  KeyCode k = Input::KeyFromName(name);
  Input::Post({InputEvent::Type::KeyDown, {}, 0, k, 0.0f});
  Step(1);
  Input::Post({InputEvent::Type::KeyUp, {}, 0, k, 0.0f});
  Step(1);
}

}  // namespace ember::test

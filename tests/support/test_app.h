#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/app/app.h"

namespace ember::test {

// A fresh headless game in this process: every static service reset, its own
// temporary data folder (removed afterwards), fixed 1/60 s frames.
class TestApp {
 public:
  struct Config {
    std::string scene;        // "" = empty scene
    std::string assetsDir;    // "" = the project's assets
    std::string dataDir;      // "" = a new temporary folder
    uint64_t seed = 1;
    int width = 1280;
    int height = 720;
    std::string language;     // "" = the system's; else as "--language" takes it
    bool registerGame = true;  // also register common and game components
    std::map<std::string, std::string> extra;  // AppOptions::extra ("stage", ...)
  };
  TestApp();
  explicit TestApp(const Config& config);
  ~TestApp();

  App& app() { return *app_; }
  Scene& scene() { return app_->scene(); }
  const std::string& dataDir() const { return dataDir_; }

  void Step(int frames = 1);
  // Steps until pred holds; fails the test (and returns false) after maxFrames.
  bool StepUntil(const std::function<bool()>& pred, int maxFrames, const std::string& what = "");

  // Pointer input at screen points (origin bottom left), applied on the next frame.
  void Press(float x, float y);
  void Move(float x, float y);
  void Release(float x, float y);
  // Press, one frame, release, one frame.
  void Tap(float x, float y);
  void Key(const char* name);  // down, one frame, up, one frame

 private:
  std::unique_ptr<App> app_;
  std::string dataDir_;
  bool ownsDataDir_ = false;
};

// A unique empty folder under the system's temporary folder.
std::string MakeTempDir(const std::string& prefix = "emberfall-test");
// Lines of a text file (a trace, a log) that contain needle; 0 for a missing file.
int CountLines(const std::string& file, const std::string& needle);
// The game in a real window on the Main scene, with its own data folder and the source
// tree's assets: the window tests' common start.
AppOptions GameWindowOptions(const std::string& dataDir, int width, int height);

}  // namespace ember::test

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/engine_module.h"
#include "engine/core/scene.h"

namespace ember {

class DataFolderLock;

struct AppOptions {
  bool headless = true;
  long frames = -1;            // stop after this many frames; -1 runs until quit
  uint64_t seed = 1;
  std::string dataDir;         // "" = the user's data folder
  std::string assetsDir;       // "" = built-in default or $EMBERFALL_ASSETS
  std::string language;        // "" = the device language
  int width = 1280;            // within MIN_/MAX_SCREEN_* (others are refused, logged)
  int height = 720;
  bool fullscreen = false;
  std::string screenshot;      // save the last frame here, then exit
  std::string scene = "Main";  // "Scenes/" + scene
  float frameTime = 1.0f / 60.0f;  // headless frame time
  std::string inputScript;     // headless input script file
  std::map<std::string, std::string> extra;  // options later layers read (stage, ...)
};

// The program: owns the scene and the engine modules and runs the frame loop.
//   App app(options); RegisterCommonModule(app); RegisterGameModule(app);
//   app.Start(); return app.Run();
class App {
 public:
  // Screen sizes the engine accepts; 8K UHD is the largest display there is, and a
  // headless frame of that size is already 130 MB.
  static constexpr int MIN_SCREEN_WIDTH = 16, MIN_SCREEN_HEIGHT = 16;
  static constexpr int MAX_SCREEN_WIDTH = 7680, MAX_SCREEN_HEIGHT = 4320;

  explicit App(AppOptions options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  static App* Current();
  const AppOptions& options() const { return options_; }
  Scene& scene() { return scene_; }

  void AddModule(std::unique_ptr<EngineModule> module);
  template <typename T>
  T* GetModule() const {
    for (auto& m : modules_)
      if (auto* t = dynamic_cast<T*>(m.get())) return t;
    return nullptr;
  }

  // Resets every static service, initializes the modules and loads the start scene.
  // False when the scene could not be loaded (the app still runs, empty), or when the
  // assets folder is not a folder or holds no files (Run then ends at once with 1).
  bool Start();
  // Replaces the current scene ("Demo" or "Scenes/Demo").
  bool LoadScene(const std::string& name);
  // One frame, top to bottom.
  void Frame();
  // Frames until a quit request or options.frames; returns the exit code.
  int Run();
  long FramesRun() const { return framesRun_; }
  // Replaces the frame time of every later frame (a replay plays back the recorded ones);
  // none restores the usual clock.
  void SetFrameClock(std::function<float()> clock) { frameClock_ = std::move(clock); }
  bool SaveScreenshot(const std::string& path);

 private:
  float FrameSeconds();

  AppOptions options_;
  Scene scene_;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  long framesRun_ = 0;
  uint64_t lastCounter_ = 0;
  bool started_ = false;
  int exitCode_ = 0;
  std::unique_ptr<DataFolderLock> dataLock_;
  std::function<float()> frameClock_;
};

// Plugs the engine's own modules (physics, rendering, UI, audio, window) into app and
// registers their component types. Called by App's constructor.
void RegisterEngineModules(App& app);

}  // namespace ember

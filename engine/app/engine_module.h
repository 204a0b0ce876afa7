#pragma once

#include <string>

namespace ember {

class App;

// A subsystem plugged into the frame loop (physics, rendering, UI events, audio,
// the window). App calls each hook at its fixed place in App::Frame; a module
// overrides the hooks it needs.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual const char* Name() const = 0;

  // After every static service is reset, before the scene loads.
  virtual void Init(App&) {}
  // When the App ends, before the scene is cleared.
  virtual void Shutdown() {}

  // 1. input: post InputEvents (window events, or a script in headless mode).
  virtual void PollInput() {}
  // 4. physics: advance by this much scaled time; deliver buffered contacts after.
  virtual void Simulate(float) {}
  // 5a. before Update: UI pointer events.
  virtual void ProcessEvents() {}
  // 5b. after LateUpdate: audio state.
  virtual void PostUpdate() {}
  // 6. render: cameras, particles and lines; then UI canvases; then the GUI pass.
  virtual void Render3D() {}
  virtual void RenderUI() {}
  virtual void BeginGUI() {}
  virtual void EndGUI() {}
  // 7. after the end-of-frame callbacks and the destroy queue: show the frame.
  virtual void Present() {}

  // Saves the finished frame as PNG; false when this module cannot.
  virtual bool SaveScreenshot(const std::string&) { return false; }
};

}  // namespace ember

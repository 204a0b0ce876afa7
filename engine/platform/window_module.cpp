#include <SDL.h>

#include <cstdlib>

#include "engine/app/app.h"
#include "engine/app/frame_pacer.h"
#include "engine/core/debug.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"

namespace ember {

namespace {

// Off-screen GL is asked for with the app option "render" = "offscreen" or the
// environment variable EMBERFALL_RENDER=offscreen (headless runs only).
bool WantsOffscreen(const AppOptions& options) {
  // When the option is present it decides alone: any value other than "offscreen" says no,
  // whatever the environment variable holds.
  auto it = options.extra.find("render");
  if (it != options.extra.end()) return it->second == "offscreen";
  const char* env = std::getenv("EMBERFALL_RENDER");
  return env && std::string(env) == "offscreen";
}

class WindowModule : public EngineModule {
 public:
  const char* Name() const override { return "Window"; }

  void Init(App& app) override {
    const AppOptions& o = app.options();
    if (o.headless && !WantsOffscreen(o)) return;
    Window::Config config;
    config.width = o.width;
    config.height = o.height;
    config.fullscreen = o.fullscreen;
    // A headless run gets this far only if it wants off-screen GL, so the one flag is enough.
    config.offscreen = o.headless;
    if (!Window::Open(config)) {
      if (o.headless) {
        // A headless run carries on without a window, since it can still work without drawing.
        Debug::LogError("Window: no off-screen GL here; nothing will be drawn");
      } else {
        // A window game nobody can see would run forever: stop instead.
        Debug::LogError("Window: cannot open a window (no display?); run with --headless");
        Application::Quit(1);
      }
      return;
    }
    // Full screen or high DPI can give a drawable of another size than the one asked for, so
    // Screen takes the real one.
    SyncScreenSize();
    Screen::fullScreen = Window::IsFullscreen();
    Application::isFocused = true;
  }

  void Shutdown() override { Window::Close(); }

  // Runs just before the renderer swaps (modules present in the order they were added);
  // sleeping before or after the swap comes to the same in a steady run.
  void Present() override {
    if (!Window::IsOpen() || Window::IsOffscreen() || Application::isHeadless) return;
    pacer_.EndFrame(Application::targetFrameRate, Window::IsHidden(), Window::VsyncClaimed(),
                    Window::DisplayInterval(), Window::FrameCovered());
  }

  void PollInput() override {
    if (!Window::IsOpen()) return;
    // The game may have changed Screen::fullScreen since the last frame.
    if (Screen::fullScreen != Window::IsFullscreen()) {
      Window::SetFullscreen(Screen::fullScreen);
      // Read back because the switch can be refused; otherwise the mismatch would remain and the
      // switch would be tried again every frame.
      Screen::fullScreen = Window::IsFullscreen();
      SyncScreenSize();
    }
    SDL_Event e;
    std::vector<InputEvent> events;
    while (SDL_PollEvent(&e)) {
      // Events are still taken off the queue, so it does not fill up.
      if (Window::IsOffscreen()) continue;  // no devices off screen; tests script input
      // Comes before Translate so that a resize has already updated the Screen size passed to it.
      HandleWindowEvent(e);
      // The vector is reused, so it is emptied or the previous event's input would be posted
      // twice.
      events.clear();
      SdlInput::Translate(e,
                          {static_cast<float>(Screen::width), static_cast<float>(Screen::height)},
                          Window::PixelScale(), events);
      for (const auto& ev : events) Input::Post(ev);
    }
  }

 private:
  FramePacer pacer_;

  static void SyncScreenSize() {
    glm::ivec2 size = Window::DrawableSize();
    // An empty drawable leaves the last size in place. SDL can send both size events for one
    // resize; the second then finds nothing to change.
    if (size.x > 0 && size.y > 0 && (size.x != Screen::width || size.y != Screen::height))
      Screen::SetSize(size.x, size.y);
  }

  static void ToggleFullscreen() {
    Window::SetFullscreen(!Window::IsFullscreen());
    // Without this, the next PollInput would see the old flag and switch straight back.
    Screen::fullScreen = Window::IsFullscreen();
    SyncScreenSize();
  }

  static void HandleWindowEvent(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        // Only records the request; events still in the queue are handled as usual.
        Application::Quit();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            SyncScreenSize();
            break;
          case SDL_WINDOWEVENT_CLOSE:
            Application::Quit();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            Application::isFocused = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            Application::isFocused = false;
            // Fingers on a window that lost focus will never report lifting.
            for (const Touch& t : Input::touches()) {
              InputEvent cancel;
              cancel.type = InputEvent::Type::TouchCancel;
              // For a touch, the button field carries the finger's id.
              cancel.button = t.fingerId;
              cancel.position = t.position;
              Input::Post(cancel);
            }
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
        // Holding the key sends repeats, which would flip the mode back and forth.
        if (e.key.repeat) break;
        // F11, or Alt with either Enter key. The event still goes on to Translate afterwards.
        if (e.key.keysym.sym == SDLK_F11 ||
            ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
             (e.key.keysym.mod & KMOD_ALT)))
          ToggleFullscreen();
        break;
      default:
        break;
    }
  }
};

}  // namespace

void RegisterWindowModule(App& app) {
  app.AddModule(std::make_unique<WindowModule>());
}

}  // namespace ember

#include "engine/platform/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "engine/core/debug.h"

using namespace ember;

namespace {
SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
bool offscreenMode = false;
bool fullscreenMode = false;
std::string title;               // "" = the Config's
SDL_Surface* icon = nullptr;

void ApplyIdentity() {
  if (!window) return;
  if (!title.empty()) SDL_SetWindowTitle(window, title.c_str());
  if (icon) SDL_SetWindowIcon(window, icon);
}
bool vsyncClaimed = false;
bool frameCovered = false;

// Mesa's software rasterisers start a thread per core; for a board this size two threads
// hold 60 frames a second at a fraction of the CPU. Only they read LP_NUM_THREADS (a GPU
// driver ignores it), a value the player set wins, and Mesa reads it when GL first starts,
// so it is set for the length of Open and dropped after: programs started from the game
// do not inherit it.
struct RasterThreadsForOpen {
  bool set = false;
  explicit RasterThreadsForOpen(bool onScreen) {
    set = onScreen && std::getenv("LP_NUM_THREADS") == nullptr;
    if (set) setenv("LP_NUM_THREADS", "2", 0);
  }
  ~RasterThreadsForOpen() {
    if (set) unsetenv("LP_NUM_THREADS");
  }
};

SDL_Window* CreateWindow(const Window::Config& config, Uint32 flags) {
  return SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                          config.width, config.height, flags);
}
}  // namespace

bool Window::Open(const Config& config) {
  if (window) Close();
  offscreenMode = config.offscreen;
  RasterThreadsForOpen rasterThreads(!config.offscreen);
  // The video driver is picked when the subsystem starts, so off-screen mode needs it
  // stated before then.
  if (config.offscreen)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  else
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Debug::LogError("Window: SDL video failed to start: {}", SDL_GetError());
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Multisampling happens in the renderer's own framebuffer; the window needs none.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  // With no display SDL falls back to its off-screen driver: a window nobody sees. Only
  // accept that when it was asked for.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  if (!config.offscreen && (driver == "offscreen" || driver == "dummy") &&
      !(wanted && driver == wanted)) {
    Debug::LogError("Window: no display to open a window on");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (config.offscreen) {
    flags |= SDL_WINDOW_HIDDEN;
  } else {
    flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  window = CreateWindow(config, flags);
  if (!window) {
    Debug::LogError("Window: cannot create a {}x{} window: {}", config.width, config.height,
                    SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  context = SDL_GL_CreateContext(window);
  if (!context) {
    Debug::LogError("Window: no OpenGL 3.3 core context: {}", SDL_GetError());
    SDL_DestroyWindow(window);
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_GL_MakeCurrent(window, context);
  // Adaptive vsync when offered, else plain vsync; none off screen (nothing to wait for).
  if (config.offscreen) {
    SDL_GL_SetSwapInterval(0);
    vsyncClaimed = false;
  } else {
    vsyncClaimed = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  }
  fullscreenMode = config.fullscreen && !config.offscreen;
  ApplyIdentity();
  Debug::Log("Window: {}x{}{} on the '{}' video driver", config.width, config.height,
             config.offscreen ? " off screen" : "", SDL_GetCurrentVideoDriver());
  return true;
}

void Window::Close() {
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  if (window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  context = nullptr;
  window = nullptr;
  fullscreenMode = false;
  vsyncClaimed = false;
  frameCovered = false;
}

bool Window::IsOpen() {
  return window != nullptr;
}
bool Window::IsOffscreen() {
  return window && offscreenMode;
}
std::string Window::VideoDriver() {
  const char* d = window ? SDL_GetCurrentVideoDriver() : nullptr;
  return d ? d : "";
}
SDL_Window* Window::Handle() {
  return window;
}

glm::ivec2 Window::DrawableSize() {
  if (!window) return {0, 0};
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  // Falls back to the window size when the drawable reports none.
  if (w <= 0 || h <= 0) SDL_GetWindowSize(window, &w, &h);
  return {w, h};
}

glm::vec2 Window::PixelScale() {
  if (!window) return {1.0f, 1.0f};
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  glm::ivec2 d = DrawableSize();
  // Avoids dividing by zero. With a window 1280 wide and a drawable 2560 wide the x scale is 2, so
  // window x 100 is pixel 200.
  if (w <= 0 || h <= 0) return {1.0f, 1.0f};
  return {static_cast<float>(d.x) / w, static_cast<float>(d.y) / h};
}

bool Window::IsFullscreen() {
  return fullscreenMode;
}

void Window::SetFullscreen(bool fullscreen) {
  // The flag changes only once SDL accepts the switch, so callers must read IsFullscreen()
  // afterwards to learn the outcome.
  if (!window || offscreenMode || fullscreen == fullscreenMode) return;
  if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Debug::LogWarning("Window: cannot switch full screen: {}", SDL_GetError());
    return;
  }
  fullscreenMode = fullscreen;
}

void Window::SwapBuffers() {
  if (window) SDL_GL_SwapWindow(window);
}

namespace ember {

void Window::SetTitle(const std::string& text) {
  title = text;
  ApplyIdentity();
}

std::string Window::Title() {
  if (window) return SDL_GetWindowTitle(window);
  return title;
}

bool Window::SetIcon(const std::string& imageFile) {
  SDL_Surface* loaded = IMG_Load(imageFile.c_str());
  if (!loaded) {
    Debug::LogError("Window: icon {} cannot be read: {}", imageFile, IMG_GetError());
    return false;
  }
  if (icon) SDL_FreeSurface(icon);
  icon = loaded;
  ApplyIdentity();
  return true;
}

int Window::IconSize() { return icon ? icon->w : 0; }

}  // namespace ember
bool Window::VsyncClaimed() {
  return window && vsyncClaimed;
}

void Window::SetFrameCovered(bool covered) {
  frameCovered = covered;
}

bool Window::FrameCovered() {
  return frameCovered;
}

bool Window::IsHidden() {
  if (!window) return true;
  return (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

double Window::DisplayInterval() {
  if (!window) return 0.0;
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
    return 0.0;
  return 1.0 / mode.refresh_rate;
}

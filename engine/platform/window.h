#pragma once

#include <glm/glm.hpp>
#include <string>

struct SDL_Window;

namespace ember {

// The SDL window and its OpenGL 3.3 core context. One at a time. In off-screen mode it
// is a hidden window on SDL's "offscreen" video driver: a real GL context with no
// display, for tests and tools that look at pixels.
class Window {
 public:
  struct Config {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool offscreen = false;
    std::string title = "Emberfall";
  };
  // False (logged) when no window or GL 3.3 context could be made.
  static bool Open(const Config& config);
  static void Close();
  static bool IsOpen();
  static bool IsOffscreen();
  // SDL's video driver of the open window ("x11", "wayland", "offscreen"...), else "".
  static std::string VideoDriver();
  static SDL_Window* Handle();
  // Size of the GL drawable in pixels (may differ from the window size on HiDPI).
  static glm::ivec2 DrawableSize();
  // Window coordinates to drawable pixels.
  static glm::vec2 PixelScale();
  static bool IsFullscreen();
  static void SetFullscreen(bool fullscreen);
  static void SwapBuffers();

  // The window's title and icon. Kept when no window is open, and given to the next
  // one that opens, so a game may set them before its window exists (or headless).
  static void SetTitle(const std::string& title);
  static std::string Title();
  // An image file (PNG); false (logged) when it cannot be read.
  static bool SetIcon(const std::string& imageFile);
  // The side of the icon set, 0 when none: what a test can see of it.
  static int IconSize();
  // The driver accepted a swap interval (it may still not wait: the frame pacer checks).
  static bool VsyncClaimed();
  // Minimised or hidden: nothing of the frame can be seen.
  static bool IsHidden();
  // The display's refresh period in seconds, 0 when unknown.
  static double DisplayInterval();
  // Whether the frame about to be shown is one opaque cover over the whole screen, as the
  // renderer found it (the frame pacer does not wait such frames out).
  static void SetFrameCovered(bool covered);
  static bool FrameCovered();
};

}  // namespace ember

#pragma once

#include <string>

namespace ember {

// Facts about the active renderer, for tools and benchmarks.
class Graphics {
 public:
  // True when frames are really drawn (a window or off-screen GL), false for the null
  // renderer of headless runs.
  static bool IsDrawing();
  // The GL renderer string ("llvmpipe (LLVM ...)"), or "null".
  static std::string DeviceName();
  // MSAA samples of the frame (0 = none).
  static int Samples();
  // Frames so far whose opaque pass was the copy kept from an unchanged earlier one.
  static long OpaqueCacheHits();
  // Frames drawn again only inside the box of what changed since the frame before.
  static long PartialFrames();
  // Frames of which only an opaque cover over the whole screen (and what lay on it) was drawn.
  static long CoveredFrames();
  // Waits until the GPU has finished every command given so far (benchmarks).
  static void Finish();
};

}  // namespace ember

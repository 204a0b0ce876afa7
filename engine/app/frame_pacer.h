#pragma once

#include <functional>

namespace ember {

// Keeps a window game from drawing as fast as the driver allows. With a working vsync the
// swap already waits for the display and nothing sleeps here. Without one (Xvfb, some
// drivers refuse both swap intervals, or a driver that claims vsync and returns at once)
// frames start one interval apart: the next start is planned from the last planned one,
// not from when the frame ended, so frame times stay even. A frame that ran late moves the
// plan to now instead of bunching catch-up frames.
class FramePacer {
 public:
  struct Clock {
    std::function<double()> now;                // seconds, monotonic
    std::function<void(double seconds)> sleep;  // sleeps about that long
  };
  static constexpr int HIDDEN_FRAME_RATE = 4;
  static constexpr int MAX_FRAME_RATE = 1000;
  static constexpr int DEFAULT_FRAME_RATE = 60;
  // Covered frames in a row that are not waited out (see EndFrame).
  static constexpr int UNPACED_COVERED_FRAMES = 8;

  FramePacer();  // the steady clock and a real sleep
  explicit FramePacer(Clock clock);

  // The interval a frame should take: the target rate (<= 0 reads as 60, capped at 1000),
  // a few frames a second while the window cannot be seen.
  static double IntervalFor(int targetFrameRate, bool hidden);

  // Called once a frame after the swap. vsyncClaimed: the driver accepted a swap interval.
  // displayInterval: the display's refresh period in seconds (0 when unknown). covered: the
  // frame showed one opaque cover over the whole screen (the white of the start-up, a fade
  // at its darkest); nothing of the game can be seen changing, so up to
  // UNPACED_COVERED_FRAMES of them in a row are not waited out (the start-up's warm-up
  // frames would otherwise hold back the first picture); the plan goes on from the end of
  // the last of them. Returns the seconds it slept.
  double EndFrame(int targetFrameRate, bool hidden, bool vsyncClaimed, double displayInterval,
                  bool covered = false);

  // Whether swaps are taken to wait for the display (false once a claimed vsync is seen
  // returning far too early).
  bool TrustsVsync() const { return trustVsync_; }

 private:
  Clock clock_;
  bool started_ = false;
  double nextStart_ = 0.0;
  double lastEnd_ = 0.0;
  bool trustVsync_ = true;
  int fastFrames_ = 0;
  int measuredFrames_ = 0;
  int coveredRun_ = 0;
};

}  // namespace ember

#include "engine/app/frame_pacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace ember {

namespace {

// Frames measured before a claimed vsync is judged, and how many of them must have come
// in under half a display period for it to be called false.
constexpr int VSYNC_SAMPLE_FRAMES = 30;
constexpr int VSYNC_FAST_FRAMES = 24;

FramePacer::Clock SteadyClock() {
  return {[] {
            using namespace std::chrono;
            return duration<double>(steady_clock::now().time_since_epoch()).count();
          },
          [](double seconds) {
            if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
          }};
}

}  // namespace

FramePacer::FramePacer() : clock_(SteadyClock()) {}
FramePacer::FramePacer(Clock clock) : clock_(std::move(clock)) {}

double FramePacer::IntervalFor(int targetFrameRate, bool hidden) {
  if (hidden) return 1.0 / HIDDEN_FRAME_RATE;
  int rate = targetFrameRate <= 0 ? DEFAULT_FRAME_RATE : std::min(targetFrameRate, MAX_FRAME_RATE);
  return 1.0 / rate;
}

double FramePacer::EndFrame(int targetFrameRate, bool hidden, bool vsyncClaimed,
                            double displayInterval, bool covered) {
  double now = clock_.now();
  coveredRun_ = covered ? coveredRun_ + 1 : 0;
  if (covered && !hidden && coveredRun_ <= UNPACED_COVERED_FRAMES) {
    // The next frame starts now; the plan goes on from there.
    started_ = true;
    nextStart_ = lastEnd_ = now;
    return 0.0;
  }
  if (vsyncClaimed && trustVsync_ && started_ && displayInterval > 0.0) {
    // A swap that waits for the display cannot end frames much faster than it refreshes.
    ++measuredFrames_;
    if (now - lastEnd_ < 0.5 * displayInterval) ++fastFrames_;
    if (measuredFrames_ >= VSYNC_SAMPLE_FRAMES) {
      if (fastFrames_ >= VSYNC_FAST_FRAMES) trustVsync_ = false;
      measuredFrames_ = 0;
      fastFrames_ = 0;
    }
  }
  double interval = IntervalFor(targetFrameRate, hidden);
  bool paced = hidden || !vsyncClaimed || !trustVsync_;
  double slept = 0.0;
  if (paced) {
    if (!started_) nextStart_ = now;
    nextStart_ += interval;
    // Late by more than a whole frame: start again from now rather than rush to catch up.
    if (nextStart_ < now - interval) nextStart_ = now;
    if (nextStart_ > now) {
      slept = nextStart_ - now;
      clock_.sleep(slept);
    }
  } else {
    nextStart_ = now;
  }
  started_ = true;
  lastEnd_ = paced ? std::max(now, nextStart_) : now;
  return slept;
}

}  // namespace ember

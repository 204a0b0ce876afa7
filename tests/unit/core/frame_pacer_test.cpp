#include "engine/app/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace ember {
namespace {

// A clock that only moves when the game "works" or the pacer sleeps.
struct FakeClock {
  double t = 100.0;
  std::vector<double> sleeps;
  FramePacer::Clock Make() {
    return {[this] { return t; },
            [this](double s) {
              sleeps.push_back(s);
              t += s;
            }};
  }
};

TEST(FramePacer, WithoutVsyncFramesStartOneIntervalApart) {
  FakeClock clock;
  FramePacer pacer(clock.Make());
  std::vector<double> starts;
  const double work[] = {0.004, 0.010, 0.002, 0.015, 0.001, 0.008};
  for (double w : work) {
    starts.push_back(clock.t);
    clock.t += w;
    pacer.EndFrame(60, false, false, 0.0);
  }
  // The first frame's plan starts where it ended: the pacer never saw it begin.
  for (size_t i = 2; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 60, 1e-9);
}

TEST(FramePacer, ALateFrameDoesNotCauseABurstOfCatchUpFrames) {
  FakeClock clock;
  FramePacer pacer(clock.Make());
  pacer.EndFrame(60, false, false, 0.0);
  clock.t += 0.2;  // a hitch of twelve frames
  pacer.EndFrame(60, false, false, 0.0);
  clock.sleeps.clear();
  for (int i = 0; i < 3; ++i) {
    clock.t += 0.002;
    pacer.EndFrame(60, false, false, 0.0);
  }
  ASSERT_EQ(clock.sleeps.size(), 3u);
  for (double s : clock.sleeps) EXPECT_NEAR(s, 1.0 / 60 - 0.002, 1e-9);
}

TEST(FramePacer, AWorkingVsyncIsLeftToWait) {
  FakeClock clock;
  FramePacer pacer(clock.Make());
  for (int i = 0; i < 100; ++i) {
    clock.t += 1.0 / 60;  // the swap waited for the display
    EXPECT_EQ(pacer.EndFrame(60, false, true, 1.0 / 60), 0.0);
  }
  EXPECT_TRUE(pacer.TrustsVsync());
}

TEST(FramePacer, AClaimedVsyncThatReturnsAtOnceIsNoLongerTrusted) {
  FakeClock clock;
  FramePacer pacer(clock.Make());
  for (int i = 0; i < 40; ++i) {
    clock.t += 0.001;
    pacer.EndFrame(60, false, true, 1.0 / 60);
  }
  EXPECT_FALSE(pacer.TrustsVsync());
  clock.sleeps.clear();
  clock.t += 0.001;
  pacer.EndFrame(60, false, true, 1.0 / 60);
  ASSERT_EQ(clock.sleeps.size(), 1u);
}

TEST(FramePacer, IntervalsForRatesAndHiddenWindows) {
  struct Case {
    int rate;
    bool hidden;
    double interval;
  };
  const Case cases[] = {{60, false, 1.0 / 60}, {30, false, 1.0 / 30},     {-1, false, 1.0 / 60},
                        {0, false, 1.0 / 60},  {5000, false, 1.0 / 1000}, {60, true, 1.0 / 4}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(FramePacer::IntervalFor(c.rate, c.hidden), c.interval) << c.rate << c.hidden;
}

// Frames that show only a cover over the screen are not waited out, but a screen that
// stays covered is paced again after a few; the frame after a cover is paced from its end.
TEST(FramePacer, CoveredFramesRunOnUntilTheCoverStays) {
  FakeClock clock;
  FramePacer pacer(clock.Make());
  pacer.EndFrame(60, false, false, 0.0);
  for (int i = 0; i < FramePacer::UNPACED_COVERED_FRAMES; ++i) {
    clock.t += 0.002;
    EXPECT_EQ(pacer.EndFrame(60, false, false, 0.0, true), 0.0) << i;
  }
  clock.t += 0.002;
  EXPECT_NEAR(pacer.EndFrame(60, false, false, 0.0, true), 1.0 / 60 - 0.002, 1e-9);
  clock.t += 0.002;
  EXPECT_NEAR(pacer.EndFrame(60, false, false, 0.0), 1.0 / 60 - 0.002, 1e-9);
  clock.t += 0.002;
  EXPECT_EQ(pacer.EndFrame(60, false, false, 0.0, true), 0.0);  // a new cover
  clock.t += 0.005;
  EXPECT_NEAR(pacer.EndFrame(60, false, false, 0.0), 1.0 / 60 - 0.005, 1e-9);
  // Hidden, a cover changes nothing: a few frames a second.
  clock.t += 0.001;
  EXPECT_GT(pacer.EndFrame(60, true, false, 0.0, true), 0.2);
}

TEST(FramePacer, AHiddenWindowSleepsEvenWithVsync) {
  FakeClock clock;
  FramePacer pacer(clock.Make());
  pacer.EndFrame(60, true, true, 1.0 / 60);
  clock.t += 0.001;
  EXPECT_NEAR(pacer.EndFrame(60, true, true, 1.0 / 60), 0.25 - 0.001, 1e-9);
}

}  // namespace
}  // namespace ember

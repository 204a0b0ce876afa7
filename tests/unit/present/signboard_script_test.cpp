// The sign's action table: slot order, loops, labels and the full table.
#include "common/system/signboard_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common {
namespace {

using A = SignboardScript::ACTION;

// Records which slots fire, frame by frame, at what clock.
class Recording : public SignboardScript {
 public:
  // One firing as RunScript reports it. The clock is battiCount at that moment, so it can lie past
  // the slot's own time by part of a frame.
  struct Shot {
    int frame;
    int slot;
    float clock;
  };
  std::vector<Shot> shots;
  int frame = 0;
  int ends = 0;

  int Add(A act, float time, const std::string& name = "") {
    int i = AddAction(act, time);
    // AddAction answers -1 once the table is full, so the name is written only for a real index.
    if (i >= 0) batName[i] = name;
    return i;
  }
  int Loop(float time, const std::string& label, int times = -1) {
    int i = AddAction(A::LOOP, time);
    if (i >= 0) {
      // The label is resolved here, while the loop is being added, so its LABEL slot must already
      // be in the table.
      batPara[i] = FindLabel(label);
      batLast[i] = times;
    }
    return i;
  }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    // The frame number goes up only after RunScript returns, so slots fired by one call share a
    // number. Tests compare these numbers to tell the same frame from the next.
    for (int k = 0; k < n; ++k, ++frame) RunScript(dt);
  }
  std::vector<int> SlotsFired() const {
    std::vector<int> out;
    for (auto& s : shots) out.push_back(s.slot);
    return out;
  }
  int CountOf(int slot) const {
    int n = 0;
    for (auto& s : shots) n += s.slot == slot;
    return n;
  }

 protected:
  void FireSlot(int i) override { shots.push_back({frame, i, battiCount}); }
  void OnEnd() override { ++ends; }
};

TEST(SignboardScriptTest, EqualTimesFireInSlotOrderInOneFrame) {
  Recording s;
  s.Add(A::COLOR, 0.5f);
  s.Add(A::MOVE, 0.0f);
  s.Add(A::COLOR, 0.5f);
  s.Add(A::ZOOM, 0.5f);
  s.Frames(29);  // 29/60 s: only the slot at 0 has fired
  EXPECT_EQ(s.SlotsFired(), std::vector<int>({1}));
  // 29 frames reach 0.483 s and 31 reach 0.517 s. Stepping two frames across 0.5 s keeps the test
  // clear of rounding in thirty summed sixtieths.
  s.Frames(2);
  EXPECT_EQ(s.SlotsFired(), std::vector<int>({1, 0, 2, 3}));
  EXPECT_EQ(s.shots[1].frame, s.shots[3].frame);
  s.Frames(60);
  EXPECT_EQ(s.shots.size(), 4u) << "a fired slot never fires again";
}

TEST(SignboardScriptTest, CountedLoopJumpsBackTimesPlusOneThenRunsOn) {
  struct Case {
    int times;
    int jumps;
  };
  // With times 2 the loop at 1.5 s jumps back to 1.0 s three times, so the pulse fires once on the
  // way in and three times more, four in all. The last pass ends near 3 s, well within the ten
  // seconds run.
  for (Case c : {Case{0, 1}, Case{2, 3}}) {
    Recording s;
    s.Add(A::LABEL, 1.0f, "Loop");
    int pulse = s.Add(A::ZOOM, 1.0f);
    s.Loop(1.5f, "Loop", c.times);
    int after = s.Add(A::MOVE, 1.6f);
    s.Frames(60 * 10);
    EXPECT_EQ(s.CountOf(pulse), c.jumps + 1) << "times " << c.times;
    EXPECT_EQ(s.CountOf(after), 1) << "the script runs on past a spent loop";
  }
}

TEST(SignboardScriptTest, EndlessLoopPulsesWithItsPeriodAndKeepsPeriodFlag) {
  Recording s;
  s.Add(A::LABEL, 1.0f, "Loop");
  int up = s.Add(A::ZOOM, 1.0f);
  int down = s.Add(A::ZOOM, 1.25f);
  s.Add(A::PERIOD, 1.3f);
  s.Loop(1.5f, "Loop");
  s.Frames(60 * 11);  // 11 s: 1 s lead-in, then 10 s of 0.5 s cycles
  EXPECT_NEAR(s.CountOf(up), 20, 1);
  // The run may stop between an up and its down, which lets the two counts differ by one.
  EXPECT_NEAR(s.CountOf(up), s.CountOf(down), 1);
  EXPECT_TRUE(s.IsPeriod);
  // Consecutive pulses are half a second apart (30 frames at 60 Hz, give or take one).
  std::vector<int> frames;
  for (auto& shot : s.shots)
    if (shot.slot == up) frames.push_back(shot.frame);
  // Starts at 1 because each pulse is compared with the one before it.
  for (size_t k = 1; k < frames.size(); ++k) EXPECT_NEAR(frames[k] - frames[k - 1], 30, 1);
}

TEST(SignboardScriptTest, LoopRewindsClockToItsLabelAndDropsTheOvershoot) {
  Recording s;
  s.Add(A::MOVE, 0.2f);
  s.Add(A::LABEL, 0.4f, "L");
  s.Loop(0.5f, "L", 0);
  s.RunScript(0.6f);  // overshoots the loop by 0.1 s
  // Carrying the overshoot over would give 0.5 here; the clock lands exactly on the label's 0.4
  // instead. A loop can therefore run slightly longer than its nominal period, by less than a
  // frame each time.
  EXPECT_FLOAT_EQ(s.battiCount, 0.4f);
  EXPECT_EQ(s.CountOf(0), 1) << "a slot before the label is not rearmed";
}

TEST(SignboardScriptTest, LoopWithoutItsLabelJumpsToSlotZero) {
  Recording s;
  int first = s.Add(A::MOVE, 0.25f);
  s.Loop(1.0f, "Missing", 0);
  // 90 frames are 1.5 s, enough to pass the loop at 1.0 s and reach the first slot again. With
  // times 0 there is a single jump, hence exactly two firings.
  s.Frames(90);
  EXPECT_EQ(s.CountOf(first), 2);
}

TEST(SignboardScriptTest, LoopSetsOnlyEarlierSlotsForTheNextFrame) {
  // A slot before the loop's index fires on the next frame; one after it in the same frame.
  Recording s;
  // This slot stands before the label in the table but has the same time, and it is still rearmed.
  // What counts is the slot's time against the label's, not its index.
  int before = s.Add(A::MOVE, 1.0f);
  s.Add(A::LABEL, 1.0f, "L");
  s.Loop(1.0f, "L", 0);
  int after = s.Add(A::ZOOM, 1.0f);
  s.RunScript(1.0f);
  EXPECT_EQ(s.CountOf(before), 1);
  EXPECT_EQ(s.CountOf(after), 1);
  s.frame = 1;
  // A step of zero leaves the clock on the label's 1.0 s, so whatever fires now was rearmed by the
  // jump and not reached by passing time.
  s.RunScript(0.0f);
  EXPECT_EQ(s.CountOf(before), 2);
  EXPECT_EQ(s.CountOf(after), 1);
}

TEST(SignboardScriptTest, FortyFirstActionIsIgnored) {
  Recording s;
  for (int i = 0; i < SignboardScript::MAX_BATTI; ++i) EXPECT_EQ(s.Add(A::MOVE, 0.0f), i);
  EXPECT_EQ(s.GetEmptyIndex(), -1);
  EXPECT_EQ(s.Add(A::ZOOM, 0.0f), -1);
  s.Frames(1);
  // One shot for each accepted slot; the refused ZOOM would have been one more.
  EXPECT_EQ(s.shots.size(), 40u);
}

TEST(SignboardScriptTest, EndRaisesFlagAndLaterSlotsStillFire) {
  Recording s;
  s.Add(A::END, 0.0f);
  int later = s.Add(A::MOVE, 0.0f);
  s.Frames(1);
  EXPECT_TRUE(s.IsBattiEnd);
  EXPECT_EQ(s.ends, 1);
  EXPECT_EQ(s.CountOf(later), 1);
  // Clearing drops the end flag, frees the slots from index 0 and sets the clock back to zero, so
  // a new script can be added to the same object.
  s.ClearScript();
  EXPECT_FALSE(s.IsBattiEnd);
  EXPECT_EQ(s.GetEmptyIndex(), 0);
  EXPECT_EQ(s.battiCount, 0.0f);
}

}  // namespace
}  // namespace common

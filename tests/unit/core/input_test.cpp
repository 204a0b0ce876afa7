// Input edges and touch phases as a frame sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_app.h"

namespace ember {
namespace {

// Down and Up hold for one frame, and GetMouseButton holds for the time between them. The checks
// follow a Step, because a press or release is read here only once a frame has run.
TEST(InputTest, MouseEdgesLastOneFrame) {
  test::TestApp app;
  app.Press(100, 200);
  app.Step(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec3(100, 200, 0));
  app.Step(1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  app.Release(110, 200);
  app.Step(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(InputTest, TouchPhasesAcrossFrames) {
  test::TestApp app;
  using T = InputEvent::Type;
  // The y is fixed at 10, so a move changes only x. The finger id ties the events together: Down,
  // Move and Up with id 3 are one touch.
  auto post = [](T t, int finger, float x) { Input::Post({t, {x, 10}, finger, KeyCode::None, 0}); };
  post(T::TouchDown, 3, 10);
  app.Step(1);
  ASSERT_EQ(Input::touchCount(), 1);
  // GetTouch takes an index among the current touches, not a finger id: finger 3 is read at index
  // 0.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  app.Step(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  post(T::TouchMove, 3, 30);
  app.Step(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The finger went from x 10 to x 30 since the last frame, so the delta is 20.
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 20);
  post(T::TouchUp, 3, 30);
  app.Step(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The touch still counts in the frame that shows Ended and leaves the list one frame later.
  app.Step(1);
  EXPECT_EQ(Input::touchCount(), 0);
  // Down and up inside one frame still show both phases.
  post(T::TouchDown, 1, 5);
  post(T::TouchUp, 1, 5);
  app.Step(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // Nothing is posted before this step. The Ended phase comes from the lift held back in the frame
  // before.
  app.Step(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// A press and a release inside one frame: the press in that frame, the release in the
// next, and whatever followed them after the release, for every kind of device.
TEST(InputTest, ShortPressesKeepBothEdgesAndTheOrder) {
  using T = InputEvent::Type;
  auto mouse = [](T t, float x = 50) { return InputEvent{t, {x, 10}, 0, KeyCode::None, 0}; };
  auto key = [](T t, KeyCode k) { return InputEvent{t, {0, 0}, 0, k, 0}; };
  auto finger = [](T t, int id) { return InputEvent{t, {20, 20}, id, KeyCode::None, 0}; };
  // What each frame sees: mouse held / down / up, key A held / down / up, touches.
  struct Seen {
    // The order of these fields is the order of the values in each row of the table and in the
    // `seen` built below, so a new field has to go into the same place in both.
    bool held, down, up, aHeld, aDown, aUp;
    int touches;
    bool operator==(const Seen&) const = default;
  };
  // Each row of frames is one Step. Events are posted only before the first, so the later rows
  // show what was held back: a double click needs four frames, down, up, down, up.
  struct Case {
    const char* what;
    std::vector<InputEvent> events;  // all posted before one frame
    std::vector<Seen> frames;
  } cases[] = {
      {"click", {mouse(T::MouseDown), mouse(T::MouseUp)},
       {{true, true, false, false, false, false, 0}, {false, false, true, false, false, false, 0},
        {false, false, false, false, false, false, 0}}},
      {"double click", {mouse(T::MouseDown), mouse(T::MouseUp), mouse(T::MouseDown), mouse(T::MouseUp)},
       {{true, true, false, false, false, false, 0}, {false, false, true, false, false, false, 0},
        {true, true, false, false, false, false, 0}, {false, false, true, false, false, false, 0}}},
      {"key tap", {key(T::KeyDown, KeyCode::A), key(T::KeyUp, KeyCode::A)},
       {{false, false, false, true, true, false, 0}, {false, false, false, false, false, true, 0}}},
      {"a key after a click waits for the release",
       {mouse(T::MouseDown), mouse(T::MouseUp), key(T::KeyDown, KeyCode::A)},
       {{true, true, false, false, false, false, 0}, {false, false, true, true, true, false, 0}}},
      {"a key before a click goes with the press",
       {key(T::KeyDown, KeyCode::A), mouse(T::MouseDown), mouse(T::MouseUp)},
       {{true, true, false, true, true, false, 0}, {false, false, true, true, false, false, 0}}},
      {"a touch tap, then a click",
       {finger(T::TouchDown, 4), finger(T::TouchUp, 4), mouse(T::MouseDown), mouse(T::MouseUp)},
       {{false, false, false, false, false, false, 1}, {true, true, false, false, false, false, 1},
        {false, false, true, false, false, false, 0}}},
      {"the release moves the pointer in its own frame", {mouse(T::MouseDown, 50), mouse(T::MouseUp, 90)},
       {{true, true, false, false, false, false, 0}, {false, false, true, false, false, false, 0}}},
  };
  for (const Case& c : cases) {
    // Each case has an app of its own, made before its events are posted, so that a case does not
    // go on from what the last one left held or waiting.
    test::TestApp app;
    for (const InputEvent& e : c.events) Input::Post(e);
    for (size_t f = 0; f < c.frames.size(); ++f) {
      app.Step(1);
      Seen seen{Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
                Input::GetKey(KeyCode::A), Input::GetKeyDown(KeyCode::A), Input::GetKeyUp(KeyCode::A),
                Input::touchCount()};
      EXPECT_TRUE(seen == c.frames[f]) << c.what << ", frame " << f;
      // The case is picked by the start of its name, so renaming it would drop this check. Frame 0
      // must still show x 50, the place of the press; the release brings 90 in frame 1.
      if (std::string(c.what).rfind("the release", 0) == 0) {
        EXPECT_EQ(Input::mousePosition().x, f == 0 ? 50.0f : 90.0f) << c.what;
      }
    }
  }
}

TEST(InputTest, ScriptParsesAndSkipsBadEntries) {
  auto events = InputScript::Parse(R"([
    {"frame": 5, "type": "tap", "x": 1, "y": 2},
    {"frame": 1, "type": "key", "key": "Escape"},
    {"frame": 2, "type": "wiggle"},
    {"type": "down"},
    {"frame": 3, "type": "key", "key": "NoSuchKey"}
  ])", "inline");
  // The tap and the Escape key each give a press and a release, which makes four. The list is in
  // frame order, not text order: the key of frame 1 comes first, the tap's press of frame 5 is at
  // index 2 and its release, one frame later, at index 3. The other three entries add nothing.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].first, 1);
  EXPECT_EQ(events[0].second.key, KeyCode::Escape);
  EXPECT_EQ(events[2].second.type, InputEvent::Type::MouseDown);
  EXPECT_EQ(events[3].first, 6);
  EXPECT_TRUE(InputScript::Parse("not json", "inline").empty());
}

// Hostile fields: each entry is skipped with an error naming it, never a thrown type
// error or an overflowing frame; the good entry around them still plays.
TEST(InputTest, ScriptRefusesFieldsOfTheWrongKindOrRange) {
  // 9223372036854775807 is the largest signed 64-bit number. A tap or a key puts its release one
  // frame after its press, so a frame that high has no room for the release. 18446744073709551615
  // does not even fit the signed type, and 1e300 is beyond a float.
  const char* cases[] = {
      R"({"frame": 1, "type": "tap", "x": "abc"})",
      R"({"frame": 1, "type": "tap", "y": null})",
      R"({"frame": 1, "type": "touchdown", "finger": {}})",
      R"({"frame": 1, "type": "down", "button": 1.5})",
      R"({"frame": 1, "type": "touchdown", "finger": 99999})",
      R"({"frame": 1, "type": "key", "key": 7})",
      R"({"frame": 1, "type": "move", "x": 1e300})",
      R"({"frame": 9223372036854775807, "type": "tap"})",
      R"({"frame": 9223372036854775807, "type": "key", "key": "Escape"})",
      R"({"frame": 18446744073709551615, "type": "tap"})",
      R"({"frame": -5, "type": "down"})",
      R"({"frame": "3", "type": "down"})",
  };
  for (const char* entry : cases) {
    test::LogCapture log;
    // The bad entry stands at index 0 and the good one at index 1, so the error must say "entry
    // 0". The good one is a plain "down", which gives a single event, and the one event left must
    // be that of frame 2.
    std::string script = std::string("[") + entry + R"(, {"frame": 2, "type": "down"}])";
    std::vector<std::pair<long, InputEvent>> events;
    ASSERT_NO_THROW(events = InputScript::Parse(script, "inline")) << entry;
    ASSERT_EQ(events.size(), 1u) << entry;
    EXPECT_EQ(events[0].first, 2) << entry;
    EXPECT_TRUE(log.HasError("entry 0")) << entry;
  }
}

}  // namespace
}  // namespace ember

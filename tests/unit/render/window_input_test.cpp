// Input as the window feeds it (SDL events) and as tests feed it (posted events).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "tests/unit/render/render_app.h"

using namespace ember;

namespace {

// The pixel size that the expected positions below are worked out from.
const glm::vec2 kScreen{800, 600};

// Returns the translated events for one hand-made SDL event, so these tests need no window or
// event queue. The scale is pixels per window point.
std::vector<InputEvent> Translate(const SDL_Event& e, glm::vec2 scale = {1, 1}) {
  std::vector<InputEvent> out;
  SdlInput::Translate(e, kScreen, scale, out);
  return out;
}

// A non-zero repeat marks the event as auto-repeat from a held key, which is how SDL reports it.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

TEST(SdlInput, MouseBecomesThePrimaryPointerWithABottomLeftOrigin) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 50;
  auto out = Translate(e, {2, 2});  // HiDPI: window points are two pixels
  // A press gives two events, the move first, so the pointer is already in place when the button
  // goes down.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].type, InputEvent::Type::MouseMove);
  EXPECT_EQ(out[1].type, InputEvent::Type::MouseDown);
  EXPECT_EQ(out[1].button, 0);
  // The point (100, 50) at scale 2 is pixel (200, 100) from the top left. Flipping y gives 600 -
  // 100 = 500.
  EXPECT_EQ(out[1].position, glm::vec2(200, 600 - 100));
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_RIGHT;
  // SDL numbers the right button 3, while the engine's events use 1. Taking the last event skips a
  // move that may come before it.
  EXPECT_EQ(Translate(e).back().button, 1);
  e.button.button = 8;  // extra buttons are not pointers
  EXPECT_TRUE(Translate(e).empty());
}

TEST(SdlInput, FingersKeepTheirIdsAndNormalizedPositionsBecomePixels) {
  SDL_Event e{};
  e.type = SDL_FINGERMOTION;
  e.tfinger.fingerId = 3;
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.25f;
  auto out = Translate(e);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputEvent::Type::TouchMove);
  EXPECT_EQ(out[0].button, 3);
  // Finger positions run from 0 to 1: 0.25 * 800 = 200 across, and 600 - 0.25 * 600 = 450 up from
  // the bottom.
  EXPECT_EQ(out[0].position, glm::vec2(200, 450));
}

TEST(SdlInput, KeysMapToTheGameKeysAndRepeatsAreDropped) {
  struct Case {
    SDL_Keycode sym;
    std::vector<KeyCode> keys;
  };
  // The keys are listed in the order their events must come out, so F10 gives its own key and then
  // Menu. An empty list means the key gives no event.
  const Case cases[] = {
      {SDLK_ESCAPE, {KeyCode::Escape}},
      {SDLK_AC_BACK, {KeyCode::Escape}},
      {SDLK_HOME, {KeyCode::Home}},
      {SDLK_MENU, {KeyCode::Menu}},
      {SDLK_APPLICATION, {KeyCode::Menu}},
      {SDLK_F10, {KeyCode::F10, KeyCode::Menu}},
      {SDLK_f, {KeyCode::F}},
      {SDLK_LSHIFT, {KeyCode::LeftShift}},
      {SDLK_7, {KeyCode::Alpha7}},
      {SDLK_F12, {KeyCode::F12}},
      {SDLK_CAPSLOCK, {}},
  };
  for (const Case& c : cases) {
    auto out = Translate(Key(SDL_KEYDOWN, c.sym));
    // The sizes must match before the loop below indexes both lists together.
    ASSERT_EQ(out.size(), c.keys.size()) << SDL_GetKeyName(c.sym);
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i].type, InputEvent::Type::KeyDown);
      EXPECT_EQ(out[i].key, c.keys[i]);
    }
  }
  EXPECT_TRUE(Translate(Key(SDL_KEYDOWN, SDLK_ESCAPE, 1)).empty());
  EXPECT_EQ(Translate(Key(SDL_KEYUP, SDLK_ESCAPE))[0].type, InputEvent::Type::KeyUp);
}

// Queues a touch for the next app step. The finger's id travels in the button field, as it does in
// translated finger events.
void PostTouch(InputEvent::Type type, int finger, glm::vec2 at) {
  InputEvent e;
  e.type = type;
  e.button = finger;
  e.position = at;
  Input::Post(e);
}

// Mouse and touch follow the same path side by side, one phase per app step. Events posted before
// a step are what that step shows, so the order of posts, steps and checks matters.
TEST(InputPhases, ScriptedPressMoveAndReleaseGoThroughEveryPhase) {
  test::TestApp app(test::EngineOnly());
  app.Press(10, 20);
  PostTouch(InputEvent::Type::TouchDown, 7, {10, 20});
  app.Step(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  app.Step(1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  app.Move(30, 40);
  PostTouch(InputEvent::Type::TouchMove, 7, {30, 40});
  app.Step(1);
  EXPECT_EQ(Input::mousePosition(), glm::vec3(30, 40, 0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The movement since the previous step: (30, 40) - (10, 20) = (20, 20).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20, 20));
  app.Release(30, 40);
  PostTouch(InputEvent::Type::TouchUp, 7, {30, 40});
  app.Step(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // A lifted finger stays listed for one step so that its end can be seen, and is gone after the
  // next.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  app.Step(1);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputPhases, CancelledTouchesAndMultiTouchSwitch) {
  test::TestApp app(test::EngineOnly());
  PostTouch(InputEvent::Type::TouchDown, 1, {0, 0});
  PostTouch(InputEvent::Type::TouchDown, 2, {5, 5});
  app.Step(1);
  EXPECT_EQ(Input::touchCount(), 2);
  PostTouch(InputEvent::Type::TouchCancel, 2, {5, 5});
  app.Step(1);
  // Index 1 is finger 2, which is still listed in the step that cancels it.
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
  Input::multiTouchEnabled = false;
  PostTouch(InputEvent::Type::TouchDown, 3, {9, 9});
  app.Step(1);
  // Finger 1 is still down, the cancelled finger 2 has gone and finger 3 was refused, which leaves
  // one.
  EXPECT_EQ(Input::touchCount(), 1) << "a second finger is ignored with multi-touch off";
}

}  // namespace

/*
 * Maps one SDL event at a time to InputEvents appended to the caller's list: none for an event or
 * key without a mapping, usually one, and two for a mouse button or F10. Nothing is remembered
 * between calls, so the result depends on the event, the screen size and the scale alone. Existing
 * entries in the list are left in place.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

using namespace ember;

KeyCode SdlInput::KeyFromSdl(int key) {
  // SDL's keycodes for letters, digits and F1 to F12 run in sequence, so an offset is enough while
  // KeyCode lists them in the same order: SDLK_c is SDLK_a + 2 and becomes A + 2.
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    // Android's back button arrives as this key, so the game handles it like Escape.
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_AC_HOME:
      return KeyCode::Home;
    case SDLK_MENU:
      return KeyCode::Menu;
    case SDLK_APPLICATION:
      return KeyCode::Menu;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    default:
      return KeyCode::None;
  }
}

namespace {
// Numbers the buttons left 0, right 1, middle 2, whereas SDL counts the middle one before the
// right. -1 tells Translate to drop the event.
int MouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}
}  // namespace

void SdlInput::Translate(const SDL_Event& e, glm::vec2 screen, glm::vec2 scale,
                         std::vector<InputEvent>& out) {
  // SDL measures y downwards from the top of the window. With a screen 1080 pixels high and a
  // scale of 2, window y 100 becomes 1080 - 200 = 880 from the bottom.
  auto mousePoint = [&](int x, int y) {
    return glm::vec2(static_cast<float>(x) * scale.x, screen.y - static_cast<float>(y) * scale.y);
  };
  InputEvent ev;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      ev.type = InputEvent::Type::MouseMove;
      ev.position = mousePoint(e.motion.x, e.motion.y);
      out.push_back(ev);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = MouseButton(e.button.button);
      if (button < 0) break;
      ev.type =
          e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
      ev.position = mousePoint(e.button.x, e.button.y);
      ev.button = button;
      // The press lands where the pointer is now, even without a motion event before it.
      InputEvent move;
      move.type = InputEvent::Type::MouseMove;
      move.position = ev.position;
      out.push_back(move);
      out.push_back(ev);
      break;
    }
    case SDL_MOUSEWHEEL:
      ev.type = InputEvent::Type::Scroll;
      // preciseY keeps the fractions that touchpads and smooth wheels send; the integer y would
      // lose them.
      ev.scroll = e.wheel.preciseY;
      out.push_back(ev);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      ev.type = e.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                : e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                         : InputEvent::Type::TouchMove;
      // Touch coordinates are normalized, origin top left.
      ev.position = {e.tfinger.x * screen.x, (1.0f - e.tfinger.y) * screen.y};
      ev.button = static_cast<int>(e.tfinger.fingerId);
      out.push_back(ev);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Repeats of a held key are dropped, so holding it gives one KeyDown and, later, one KeyUp.
      if (e.key.repeat) break;
      bool down = e.type == SDL_KEYDOWN;
      ev.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      KeyCode key = KeyFromSdl(e.key.keysym.sym);
      if (key != KeyCode::None) {
        ev.key = key;
        out.push_back(ev);
      }
      // F10 doubles as the menu key: desktop keyboards often have no menu key.
      if (e.key.keysym.sym == SDLK_F10) {
        // The type is already set, so replacing the key is enough. Pressing F10 appends KeyDown
        // F10 and then KeyDown Menu.
        ev.key = KeyCode::Menu;
        out.push_back(ev);
      }
      break;
    }
    default:
      break;
  }
}

#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/input/input.h"

union SDL_Event;

namespace ember {

// Turns SDL events into InputEvents: the mouse (also SDL's mouse made from touches) as
// the primary pointer, touches with finger ids, keys. Positions become screen points
// (origin bottom left) of a screen screenSize pixels big; pixelScale converts window
// coordinates to pixels.
//   Home key -> Home; Menu (context) key and F10 -> Menu (F10 is also reported as F10).
class SdlInput {
 public:
  static void Translate(const SDL_Event& event, glm::vec2 screenSize, glm::vec2 pixelScale,
                        std::vector<InputEvent>& out);
  // KeyCode::None for keys the game does not know.
  static KeyCode KeyFromSdl(int sdlKeycode);
};

}  // namespace ember

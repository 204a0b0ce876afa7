/*
 * Looks up the icon file and hands its path to the window; when none is found, a warning is logged
 * and the window is left alone.
 */
#include "game/game_desktop.h"

#include "engine/core/debug.h"
#include "engine/core/resources.h"
#include "engine/platform/window.h"

using namespace ember;

namespace game::desktop {

void SetWindowIcon() {
  const std::string file = Resources::FindFile("Texture/Icon/Emberfall", {".png"});
  if (file.empty()) {
    Debug::LogWarning("Game: no window icon 'Texture/Icon/Emberfall'");
    return;
  }
  Window::SetIcon(file);
}

}  // namespace game::desktop

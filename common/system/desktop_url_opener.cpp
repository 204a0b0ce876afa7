/*
 * Hands the address to SDL, where 0 means success, and turns a failure into a logged false.
 */
#include "common/system/desktop_url_opener.h"

#include <SDL.h>

#include "engine/core/debug.h"

namespace common {

bool DesktopUrlOpener::Open(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    ember::Debug::LogWarning("OpenURL: the system could not open {}: {}", url, SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace common

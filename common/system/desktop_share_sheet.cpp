#include "common/system/desktop_share_sheet.h"

#include <SDL.h>

#include "common/system/localize.h"
#include "common/system/mui.h"
#include "engine/core/debug.h"

using namespace ember;

namespace common {

std::string DesktopShareSheet::ClipboardText(const std::string& text, const std::string& url) {
  if (url.empty()) return text;
  if (text.empty()) return url;
  return text + "\n" + url;
}

void DesktopShareSheet::Share(const std::string& text, const std::string& url,
                              const std::string& imagePath) {
  const std::string clip = ClipboardText(text, url);
  // Without a video subsystem (headless runs) SDL has no clipboard; say so and go on.
  const char* failure = nullptr;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
    failure = "no video subsystem";
  else if (SDL_SetClipboardText(clip.c_str()) != 0)
    failure = SDL_GetError();
  if (!failure)
    Debug::Log("Share: text and link copied to the clipboard{}{}",
               imagePath.empty() ? "" : "; picture ", imagePath);
  else
    Debug::LogWarning("Share: the clipboard is not available ({}){}{}", failure,
                      imagePath.empty() ? "" : "; picture ", imagePath);

  std::string toast = Localize::GetText("ToastShareCopied");
  if (toast.empty()) toast = "Text and link copied to the clipboard";
  MUI::ShowToast(toast);
}

}  // namespace common

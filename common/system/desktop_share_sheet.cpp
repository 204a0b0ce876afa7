/*
 * Joins the text and link, tries to put them on the SDL clipboard, logs the outcome, then shows a
 * toast in the current language.
 */
#include "common/system/desktop_share_sheet.h"

#include <SDL.h>

#include "common/system/localize.h"
#include "common/system/mui.h"
#include "engine/core/debug.h"

using namespace ember;

namespace common {

std::string DesktopShareSheet::ClipboardText(const std::string& text, const std::string& url) {
  // A newline joins the two only when neither is empty: "Hi" with no link stays "Hi", and two
  // empty strings give "".
  if (url.empty()) return text;
  if (text.empty()) return url;
  return text + "\n" + url;
}

void DesktopShareSheet::Share(const std::string& text, const std::string& url,
                              const std::string& imagePath) {
  const std::string clip = ClipboardText(text, url);
  // Without a video subsystem (headless runs) SDL has no clipboard; say so and go on.
  const bool copied = SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(clip.c_str()) == 0;
  if (copied)
    Debug::Log("Share: text and link copied to the clipboard{}{}",
               imagePath.empty() ? "" : "; picture ", imagePath);
  else
    Debug::LogWarning("Share: no clipboard ({}){}{}", SDL_GetError(),
                      imagePath.empty() ? "" : "; picture ", imagePath);

  // GetText gives "" while the tables are not loaded or lack the key, so an English wording stands
  // in below.
  std::string toast = Localize::GetText(imagePath.empty() ? "ShareCopied" : "ShareCopiedPicture");
  if (toast.empty())
    toast = imagePath.empty() ? "Copied to the clipboard"
                              : "Copied to the clipboard; picture saved";
  MUI::ShowToast(toast);
}

}  // namespace common

#pragma once

#include "common/system/url_opener.h"

namespace common {

// Opens addresses in the desktop's browser (SDL_OpenURL).
class DesktopUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override;
};

}  // namespace common

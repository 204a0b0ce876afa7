#pragma once

#include <string>

#include "common/system/share_sheet.h"

namespace common {

// The desktop has no share sheet: the text and the link go to the clipboard, the picture
// stays where it was saved (the data folder), a toast says so and a log line records it.
class DesktopShareSheet : public ShareSheet {
 public:
  void Share(const std::string& text, const std::string& url,
             const std::string& imagePath) override;

  // What goes to the clipboard: the text, then the link on its own line.
  static std::string ClipboardText(const std::string& text, const std::string& url);
};

}  // namespace common

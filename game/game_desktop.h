#pragma once

#include <ctime>
#include <string>

#include "engine/core/component.h"

namespace ember {
class Node;
}

// What the game does for a desktop beyond the phone's: the window's icon, the F12
// screenshot and keyboard play on the board.
namespace game::desktop {

// The icon of "Texture/Icon/Emberfall" on the window (kept until a window opens).
void SetWindowIcon();
// The desktop's controls on the game's node: F12 and the board's keyboard cursor.
void AddControls(ember::Node& gameNode);

// The user's pictures folder: XDG_PICTURES_DIR of user-dirs.dirs when it is an absolute
// or $HOME-relative folder that exists, else ~/Pictures when it exists, else dataFolder.
std::string PicturesFolder(const std::string& dataFolder);
// "emberfall-YYYYMMDD-HHMMSS.png" in folder, with "-2", "-3"... when taken: never an
// existing file.
std::string NewScreenshotPath(const std::string& folder, std::time_t when);

// F12: the finished frame as PNG into the pictures folder, then a toast.
class ScreenshotKey : public ember::Component {
  EMBER_COMPONENT(ScreenshotKey)
 public:
  void Update() override;
  std::string lastSaved;  // the last file written

 private:
  std::string pending_;  // saved at the end of the frame, toasted on the next
  int state_ = 0;        // 0 idle, 1 saving, 2 saved, 3 failed
};

}  // namespace game::desktop

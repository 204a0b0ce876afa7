#pragma once

// What the game does for a desktop beyond the phone's: the window's icon, the F12
// screenshot and keyboard play on the board.
namespace game::desktop {

// The icon of "Texture/Icon/Emberfall" on the window (kept until a window opens).
void SetWindowIcon();

}  // namespace game::desktop

#pragma once

#include <string>

namespace ember {

// Where the user's settings, records, replays and log live.
class DataFolder {
 public:
  // $EMBERFALL_DATA_DIR, else $XDG_DATA_HOME/emberfall (an absolute XDG_DATA_HOME only, as
  // the XDG rules say), else $HOME/.local/share/emberfall. Creates nothing.
  static std::string Resolve();
  // The folder earlier versions used (SDL_GetPrefPath's "Emberfall/Emberfall" under the
  // same data home). Creates nothing, unlike SDL_GetPrefPath.
  static std::string Legacy();
  // Moves the save of an earlier version from `from` into `to` when `to` holds none yet
  // (no prefs.json): every entry that `to` lacks is moved, nothing in `to` is replaced,
  // and what could not move stays where it was. Removes `from` when it ends up empty.
  // Returns the number of entries moved.
  static int MoveOldSave(const std::string& from, const std::string& to);
};

}  // namespace ember

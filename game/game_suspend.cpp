// Restoring the board of a suspended game from the settings store.
#include "engine/core/debug.h"
#include "engine/platform/prefs.h"
#include "game/game.h"

using namespace ember;

namespace game {

StageGrid Game::StageRestore() {
  StageGrid g(INITIAL_SIZE_X, INITIAL_SIZE_Y, TYPE_SOIL);
  std::string text = Prefs::GetString("Suspended_Stage");
  nowStage = Prefs::GetInt("Suspended_Level");
  firePower = Prefs::GetInt("Suspended_Power");
  if (text.size() < static_cast<size_t>(g.Count()))
    Debug::LogError("Game: the suspended board holds {} cells of {}; the rest is soil", text.size(),
                    g.Count());
  for (int i = 0; i < g.Count() && i < static_cast<int>(text.size()); ++i) {
    int code = text[i] - '0';
    // A stored character that is no kind leaves an empty cell for the blocks above.
    if (code < TYPE_NONE || code >= TYPE_MAX) code = TYPE_NONE;
    g(i % INITIAL_SIZE_X, i / INITIAL_SIZE_X) = code;
  }
  return g;
}

}  // namespace game

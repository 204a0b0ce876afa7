// The platform services the game calls. Those marked "wired with ..." wait for the
// platform service library.
#include "game/game_platform.h"

namespace game::game_platform {

void LoadReviewCounter() {
  // Wired with MIO: LoadCountForReview.
}

}  // namespace game::game_platform

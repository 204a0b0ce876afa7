#pragma once

#include <string>

// The game's calls into the platform services: store links, sharing and the review
// prompt, the screenshot, the online leaderboard and the banner advert. Each has one
// function here, so the flow code reads the same whichever services are in the build.
namespace game::game_platform {

// The review prompt's counter from the store.
void LoadReviewCounter();

}  // namespace game::game_platform

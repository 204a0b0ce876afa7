#pragma once

namespace ember {
class App;
}

namespace game {

// Registers the game's component types, execution order and static services.
void RegisterGameModule(ember::App& app);

}  // namespace game

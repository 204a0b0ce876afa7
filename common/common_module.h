#pragma once

namespace ember {
class App;
}

namespace common {

// Registers the in-house library's component types and static services.
void RegisterCommonModule(ember::App& app);

}  // namespace common

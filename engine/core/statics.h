#pragma once

#include <functional>
#include <string>

namespace ember {

// Every static service registers its one reset point here. App::App calls ResetAll,
// so each App (and each test) starts from the initial values.
class Statics {
 public:
  // Registering the same name twice replaces the earlier function.
  static void Register(const std::string& name, std::function<void()> reset);
  static void ResetAll();
};

}  // namespace ember

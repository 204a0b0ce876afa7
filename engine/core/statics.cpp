/*
 * Keeps named reset functions and runs them in first-registration order; replacing one keeps its
 * place.
 */
#include "engine/core/statics.h"

#include <utility>
#include <vector>

namespace ember {

namespace {
std::vector<std::pair<std::string, std::function<void()>>>& Entries() {
  // Built on first use, so static initializers in other source files can register.
  static std::vector<std::pair<std::string, std::function<void()>>> entries;
  return entries;
}
}  // namespace

void Statics::Register(const std::string& name, std::function<void()> reset) {
  for (auto& [n, fn] : Entries()) {
    if (n == name) {
      fn = std::move(reset);
      return;
    }
  }
  Entries().emplace_back(name, std::move(reset));
}

void Statics::ResetAll() {
  for (auto& entry : Entries()) entry.second();
}

}  // namespace ember

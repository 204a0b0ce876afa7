#pragma once

#include <type_traits>

namespace common {

// An id of one of the game's audio tables. The game's enumerations (its effects and
// its music tracks) convert to it, so these services take them without knowing them.
struct AudioTableId {
  int index = 0;
  template <typename E>
  requires std::is_enum_v<E>
  constexpr AudioTableId(E id) : index(static_cast<int>(id)) {}  // NOLINT: implicit by design
  // From a stored number (a sign script's slot holds the id as an int).
  explicit constexpr AudioTableId(int id) : index(id) {}
};

}  // namespace common

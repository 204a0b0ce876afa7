#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace game {

// An integer cell coordinate on the board, compared by value.
struct Vector2I {
  int32_t x = 0;
  int32_t y = 0;

  constexpr Vector2I() = default;
  constexpr Vector2I(int32_t p1, int32_t p2) : x(p1), y(p2) {}
  constexpr bool operator==(const Vector2I&) const = default;
};

}  // namespace game

template <>
struct std::hash<game::Vector2I> {
  size_t operator()(const game::Vector2I& v) const noexcept {
    return std::hash<uint64_t>()((static_cast<uint64_t>(static_cast<uint32_t>(v.x)) << 32) |
                                 static_cast<uint32_t>(v.y));
  }
};

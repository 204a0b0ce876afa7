#pragma once

#include <cstdint>

namespace ember {

// Uniform random numbers from one seeded generator, so a seed replays a game.
class Random {
 public:
  // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  static float Value();
  static void InitState(uint64_t seed);
  static uint64_t Seed();
  static void Reset();
};

}  // namespace ember

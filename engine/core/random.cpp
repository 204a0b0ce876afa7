/*
 * Draws every number from one shared 64-bit Mersenne Twister, so the same seed and the same order
 * of calls repeat the same results.
 */
#include "engine/core/random.h"

#include <random>

namespace ember {

namespace {
struct RandomState {
  uint64_t seed = 1;
  std::mt19937_64 engine{1};
};
RandomState& State() {
  static RandomState s;
  return s;
}
}  // namespace

// Widened to 64 bits because the span can exceed int. Range(3, 7) with a draw of 10 gives 3 + 10 %
// 4 = 5.
int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Computed by hand: distribution objects differ between standard libraries.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(State().engine() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
  // Keeps the top 24 bits, which a float holds exactly; dividing by 16777215 makes 1.0 reachable.
  return static_cast<float>(State().engine() >> 40) / static_cast<float>((1u << 24) - 1);
}

void Random::InitState(uint64_t seed) {
  State().seed = seed;
  State().engine.seed(seed);
}

uint64_t Random::Seed() { return State().seed; }

void Random::Reset() { InitState(1); }

}  // namespace ember

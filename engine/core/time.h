#pragma once

namespace ember {

// Frame time. Game logic reads deltaTime (scaled); real-time presentation divides
// by timeScale or reads unscaledDeltaTime.
class Time {
 public:
  static inline float deltaTime = 0.0f;          // frame time x timeScale, clamped
  static inline float unscaledDeltaTime = 0.0f;  // frame time, clamped
  static inline float timeScale = 1.0f;
  static inline float fixedDeltaTime = 1.0f / 60.0f;
  static inline float maximumDeltaTime = 1.0f / 3.0f;  // longest frame we simulate
  static inline double time = 0.0;                     // scaled time since start
  static inline double unscaledTime = 0.0;
  static inline double realtimeSinceStartup = 0.0;
  static inline long frameCount = 0;

  // Called by the frame loop with the measured (or fixed) frame time.
  static void Advance(float frameSeconds);
  static void Reset();
};

}  // namespace ember

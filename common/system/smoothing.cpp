/*
 * Supplies easing and timing helpers for animation. The SmoothDamp overloads share one spring
 * template, and the scalar one goes through a one-element vector to reach it. The spring keeps
 * nothing between calls except the caller's velocity, so the same variable must be passed back
 * each frame.
 */
#include "common/system/smoothing.h"

#include <algorithm>

#include "engine/core/time.h"

namespace common {

float SmoothStep(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

namespace {

// The spring on a vector of any size; the speed limit clamps the length of the change.
template <typename V>
V Damp(const V& current, V target, V& velocity, float smoothTime, float maxSpeed, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // Approximates exp(−x) without calling it: smoothTime 0.5 and dt 0.1 give omega 4, x 0.4 and a
  // decay of about 0.67.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  V change = current - target;
  V originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  float len = glm::length(change);
  if (len > maxChange && len > 0.0f) change = change / len * maxChange;
  // The target moves to match the limited change; originalTo keeps the real one for the overshoot
  // test.
  target = current - change;
  V temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  V output = target + (change + temp) * decay;
  // Never overshoot the original target.
  if (glm::dot(originalTo - current, output - originalTo) > 0.0f) {
    output = originalTo;
    // Without this the leftover speed would carry the next call past the target.
    velocity = V(0.0f);
  }
  return output;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  glm::vec1 v(velocity);
  glm::vec1 out = Damp(glm::vec1(current), glm::vec1(target), v, smoothTime, maxSpeed, deltaTime);
  velocity = v.x;
  return out.x;
}

glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity,
                     float smoothTime, float maxSpeed, float deltaTime) {
  return Damp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float maxSpeed, float deltaTime) {
  return Damp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float RealDeltaTime() {
  using ember::Time;
  // At half speed a deltaTime of 0.008 becomes 0.016 again; the test also avoids dividing by zero.
  return Time::timeScale > 0.0f ? Time::deltaTime / Time::timeScale : Time::unscaledDeltaTime;
}

}  // namespace common

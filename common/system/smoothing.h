#pragma once

#include <glm/glm.hpp>

namespace common {

// 3t² − 2t³ on t clamped to [0, 1]: the ease the presentation code shares.
float SmoothStep(float t);

// A critically damped spring towards target; velocity is the caller's state. The
// change per call is limited to maxSpeed × smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity,
                     float smoothTime, float maxSpeed, float deltaTime);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float maxSpeed, float deltaTime);

// Frame time of the real-time presentation: the frame time divided by the time scale,
// so game speed does not change it. A scale of 0 (a frozen world) gives the unscaled time.
float RealDeltaTime();

}  // namespace common

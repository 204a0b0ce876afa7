/*
 * Emits, moves and retires particles on the CPU. Update feeds the frame time to Simulate, which
 * first advances the living particles and then has EmitOver work out how many are owed for the
 * step. Scheduled and manual emission both end in SpawnOne, which enforces maxParticles. playing_
 * governs emission only, so particles outlive Stop, while paused_ holds back Update entirely.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <random>

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/render_registry.h"

using namespace ember;

namespace {
const glm::vec3 kGravity{0.0f, -9.81f, 0.0f};

// Particles draw from their own generator so effects never shift the game's random
// sequence; seeded from the game's seed, so runs still repeat.
std::minstd_rand& ParticleRandom() {
  static std::minstd_rand rng;
  static uint64_t seededWith = ~0ull;
  static long seededFrame = -1;
  // Reseeds when the game's seed changes, or when frameCount is lower than at the last draw, so a
  // run restarted with the same seed repeats its effects.
  if (seededWith != Random::Seed() || Time::frameCount < seededFrame) {
    seededWith = Random::Seed();
    rng.seed(static_cast<unsigned>(seededWith * 2654435761u + 12345u));
  }
  seededFrame = Time::frameCount;
  return rng;
}

float Uniform(float a, float b) {
  std::uniform_real_distribution<float> d(0.0f, 1.0f);
  return a + (b - a) * d(ParticleRandom());
}

float Between(const glm::vec2& range) {
  return Uniform(range.x, range.y);
}

glm::vec3 RandomUnit() {
  // An even z with an even angle spreads points evenly over the sphere. The max below keeps
  // rounding from giving sqrt a negative value.
  float z = Uniform(-1.0f, 1.0f);
  float phi = Uniform(0.0f, glm::two_pi<float>());
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

// Two unit vectors perpendicular to axis and to each other.
void Basis(const glm::vec3& axis, glm::vec3& u, glm::vec3& v) {
  // The helper must not be parallel to axis, or the cross product would be zero and could not be
  // normalized. axis must have unit length, because v is not normalized.
  glm::vec3 other = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  u = glm::normalize(glm::cross(axis, other));
  v = glm::cross(axis, u);
}
}  // namespace

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() {
  // Only this call honours the pause; calling Simulate directly still advances a paused system.
  if (!paused_) Simulate(Time::deltaTime);
}

// Room for the expected peak once (at play, or the first particle), not a doubling every
// few frames while an effect runs.
void ParticleSystem::ReserveForPeak() {
  // Clear keeps the capacity, so replays reuse the same block.
  if (particles_.capacity() > 0) return;
  // With rate 20, lifetimes 1 to 3 and one burst of 30, the peak is 20 * 3 + 1 + 30 = 91, then
  // capped by maxParticles.
  float peak = std::max(0.0f, emissionRate) * std::max(startLifetime.x, startLifetime.y) + 1.0f;
  for (const ParticleBurst& b : bursts) peak += static_cast<float>(std::max(0, b.count));
  particles_.reserve(static_cast<size_t>(std::clamp(peak, 1.0f, static_cast<float>(std::max(1, maxParticles)))));
}

void ParticleSystem::Play() {
  ReserveForPeak();
  // Resuming keeps time_ and emitCarry_. If emission had already ended before the pause, this only
  // lets the remaining particles go on; it takes another Play to start over.
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_) return;
  playing_ = true;
  time_ = 0.0f;
  emitCarry_ = 0.0f;
}

void ParticleSystem::Stop() {
  playing_ = false;
  paused_ = false;
}

void ParticleSystem::StopAndClear() {
  Stop();
  Clear();
}

void ParticleSystem::Clear() {
  particles_.clear();
}

void ParticleSystem::Pause() {
  // An idle, empty system cannot be paused, otherwise the next Play would merely lift the pause
  // instead of starting.
  if (playing_ || !particles_.empty()) paused_ = true;
}

bool ParticleSystem::isEmitting() const {
  return playing_ && emissionEnabled;
}

bool ParticleSystem::IsAlive() const {
  return playing_ || !particles_.empty();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
  if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
  ReserveForPeak();
  glm::vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
  glm::vec3 pos(0.0f), dir = axis;
  switch (shape) {
    case ParticleShape::Point:
      break;
    case ParticleShape::Sphere: {
      glm::vec3 unit = RandomUnit();
      // The cube root fills the volume evenly: half the radius holds an eighth of the volume, and
      // a draw of 0.125 gives 0.5.
      pos = unit * shapeRadius * std::cbrt(Uniform(0.0f, 1.0f));
      dir = unit;
      break;
    }
    case ParticleShape::Cone: {
      glm::vec3 u, v;
      Basis(axis, u, v);
      float phi = Uniform(0.0f, glm::two_pi<float>());
      // The square root does the same for the disc's area: a draw of 0.25 gives 0.5.
      float radial = std::sqrt(Uniform(0.0f, 1.0f));
      glm::vec3 outward = std::cos(phi) * u + std::sin(phi) * v;
      pos = outward * radial * shapeRadius;
      // Particles at the rim leave at the full cone angle, at the centre straight out.
      float angle = glm::radians(std::clamp(coneAngle, 0.0f, 90.0f)) *
                    (shapeRadius > 0.0f ? radial : Uniform(0.0f, 1.0f));
      // Stays unit length because axis and outward are perpendicular unit vectors. With coneAngle
      // 30 and radial 0.5 the particle leaves at 15 degrees.
      dir = std::cos(angle) * axis + std::sin(angle) * outward;
      break;
    }
    case ParticleShape::Box:
      pos = {Uniform(-0.5f, 0.5f) * boxSize.x, Uniform(-0.5f, 0.5f) * boxSize.y,
             Uniform(-0.5f, 0.5f) * boxSize.z};
      break;
  }
  Particle p;
  float speed = Between(startSpeed);
  // World particles take the node's transform once, at birth, and no longer follow it. Velocity
  // gets only the rotation, so node scale does not change the speed.
  if (simulationSpace == ParticleSpace::World && node()) {
    p.position = node()->TransformPoint(pos);
    p.velocity = node()->rotation() * dir * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  p.startColor =
      randomStartColor ? glm::mix(startColor, startColor2, Uniform(0.0f, 1.0f)) : startColor;
  p.color = p.startColor;
  p.startSize = Between(startSize);
  p.size = p.startSize * sizeOverLifetime.x;
  // The angle is drawn even when it is multiplied by zero, so turning rotation on or off does not
  // shift the later random draws.
  p.rotation = Uniform(0.0f, 360.0f) * (rotationSpeed != glm::vec2(0.0f) ? 1.0f : 0.0f);
  p.rotationSpeed = Between(rotationSpeed);
  p.lifetime = std::max(1e-3f, Between(startLifetime));
  particles_.push_back(p);
}

// Emission owed for the system time window [from, to), both measured from Play.
void ParticleSystem::EmitOver(float from, float to) {
  // With startDelay 1, the window 0.5 to 1.5 becomes a = 0, b = 0.5 on the emission clock.
  float start = std::max(from, startDelay);
  if (to <= start) return;
  float dur = std::max(duration, 1e-3f);
  float a = start - startDelay, b = to - startDelay;
  if (!looping) b = std::min(b, dur);
  if (b <= a) return;
  // The fraction is carried over: at rate 30 and steps of 0.016 each step owes 0.48, so the third
  // reaches 1.44, emits one and keeps 0.44.
  emitCarry_ += std::max(0.0f, emissionRate) * (b - a);
  int n = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(n);
  // Bursts: each cycle's k * duration + burst.time that falls inside [a, b).
  for (const auto& burst : bursts) {
    // First cycle whose burst can fall at or after a: for a = 4.2, burst.time 0.5 and dur 2,
    // ceil(1.85) = 2 puts it at 4.5. A burst exactly at b is left to the next window, so it does
    // not fire twice.
    float kStart = std::max(0.0f, std::ceil((a - burst.time) / dur));
    for (float k = kStart; looping || k < 1.0f; k += 1.0f) {
      float t = k * dur + burst.time;
      if (t >= b) break;
      if (t >= a) n += burst.count;
    }
  }
  Emit(n);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0.0f) dt = 0.0f;
  glm::vec3 gravity = kGravity * gravityModifier;
  // Local velocities are in the node's frame, so gravity is turned into it; particles still fall
  // straight down in the world when the node is tilted.
  if (simulationSpace == ParticleSpace::Local && node())
    gravity = glm::inverse(node()->rotation()) * gravity;
  // Clamped at zero because a large drag * dt would otherwise reverse the velocity.
  float keep = std::max(0.0f, 1.0f - drag * dt);
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.rotationSpeed * dt;
    float t = std::min(1.0f, p.Progress());
    p.color = colorOverLifetime ? glm::mix(p.startColor, endColor, t) : p.startColor;
    p.size = p.startSize * glm::mix(sizeOverLifetime.x, sizeOverLifetime.y, t);
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  // Emission comes after the movement above, so new particles begin at their spawn point with
  // their full lifetime ahead.
  if (!playing_) return;
  float from = time_;
  time_ += dt;
  if (emissionEnabled) EmitOver(from, time_);
  // Checked after EmitOver, so the step that crosses the end still emits what was owed up to it.
  if (!looping && time_ >= startDelay + std::max(duration, 1e-3f)) playing_ = false;
}

glm::vec4 ParticleSystem::SheetRect(const Particle& p) const {
  int cols = std::max(1, sheetTiles.x), rows = std::max(1, sheetTiles.y);
  if (cols == 1 && rows == 1) return {0.0f, 0.0f, 1.0f, 1.0f};
  int frames = cols * rows;
  // On a 4 by 2 sheet, progress 0.7 gives frame 5, which is column 1, row 1, and the rectangle
  // (0.25, 0, 0.25, 0.5). The clamp holds the last frame at progress 1.
  int f = std::clamp(static_cast<int>(p.Progress() * frames), 0, frames - 1);
  int col = f % cols, row = f / cols;
  // Frames run left to right from the top row; texture v grows upwards.
  float w = 1.0f / cols, h = 1.0f / rows;
  return {col * w, 1.0f - (row + 1) * h, w, h};
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (simulationSpace == ParticleSpace::Local && node()) return node()->TransformPoint(p.position);
  return p.position;
}

void ParticleSystem::OnEnable() {
  RenderRegistry<ParticleSystem>::Add(this);
}

void ParticleSystem::OnDisable() {
  RenderRegistry<ParticleSystem>::Remove(this);
}

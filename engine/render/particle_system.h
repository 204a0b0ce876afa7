#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace ember {

class Material;
class Texture2D;

enum class ParticleShape { Point, Sphere, Cone, Box };
enum class ParticleSpace { World, Local };

struct ParticleBurst {
  float time = 0.0f;
  int count = 0;
};

struct Particle {
  glm::vec3 position{0.0f};  // world, or the node's local space in local simulation
  glm::vec3 velocity{0.0f};
  glm::vec4 startColor{1.0f};
  glm::vec4 color{1.0f};  // this frame's colour
  float startSize = 1.0f;
  float size = 1.0f;           // this frame's size
  float rotation = 0.0f;       // degrees
  float rotationSpeed = 0.0f;  // degrees per second
  float lifetime = 1.0f;
  float age = 0.0f;
  float Progress() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

// Camera-facing billboard particles, simulated on scaled frame time in Update.
//   "ParticleSystem": { "duration", "looping", "playOnAwake", "startDelay",
//     "startLifetime": [min, max], "startSpeed": [min, max], "startSize": [min, max],
//     "startColor", "startColor2" (random between the two), "endColor" (colour at the
//     end of life), "sizeOverLifetime": [startMul, endMul], "gravityModifier",
//     "emissionRate" (per second), "bursts": [{"time", "count"}], "maxParticles",
//     "shape": "point"|"sphere"|"cone"|"box", "shapeRadius", "coneAngle", "boxSize",
//     "direction" (cone axis, default up), "simulationSpace": "world"|"local",
//     "material", "texture", "additive", "rotationSpeed": [min, max], "drag",
//     "sheetTiles": [cols, rows] (flip-book over each particle's life) }
// A single number is accepted for any [min, max] pair.
class ParticleSystem : public Component {
  EMBER_COMPONENT(ParticleSystem)

 public:
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;
  float startDelay = 0.0f;
  glm::vec2 startLifetime{5.0f, 5.0f};
  glm::vec2 startSpeed{5.0f, 5.0f};
  glm::vec2 startSize{1.0f, 1.0f};
  glm::vec4 startColor{1.0f};
  glm::vec4 startColor2{1.0f};
  bool randomStartColor = false;  // set when "startColor2" is given
  glm::vec4 endColor{1.0f};
  bool colorOverLifetime = false;  // set when "endColor" is given
  glm::vec2 sizeOverLifetime{1.0f, 1.0f};
  float gravityModifier = 0.0f;
  float emissionRate = 10.0f;
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 1.0f;
  float coneAngle = 25.0f;  // degrees
  glm::vec3 boxSize{1.0f};
  glm::vec3 direction{0.0f, 1.0f, 0.0f};
  ParticleSpace simulationSpace = ParticleSpace::World;
  bool additive = false;
  glm::vec2 rotationSpeed{0.0f, 0.0f};
  float drag = 0.0f;  // fraction of speed lost per second
  glm::ivec2 sheetTiles{1, 1};
  bool emissionEnabled = true;
  std::shared_ptr<Material> material;  // none = default particle material
  std::shared_ptr<Texture2D> texture;  // overrides the material's texture

  void Play();
  // Stops emitting; the living particles finish their lives.
  void Stop();
  // Stops and removes every particle.
  void StopAndClear();
  void Clear();
  void Pause();
  // Emits n particles at once (also when stopped), up to maxParticles.
  void Emit(int count);
  // Advances the system by dt seconds (Update does this with the frame time).
  void Simulate(float dt);

  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const;
  // Playing (and still going to emit) or still has living particles.
  bool IsAlive() const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }
  // Flip-book UV rectangle (x, y, w, h) of a particle, from its age.
  glm::vec4 SheetRect(const Particle& p) const;
  // A particle's position in world space.
  glm::vec3 WorldPosition(const Particle& p) const;

  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SpawnOne();
  void ReserveForPeak();
  void EmitOver(float from, float to);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;       // seconds since Play, including the start delay
  float emitCarry_ = 0.0f;  // fractional particles owed by the emission rate
};

}  // namespace ember

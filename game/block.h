#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/node_template.h"
#include "engine/core/object.h"
#include "game/vector2i.h"

namespace ember {
class ParticleSystem;
class Rigidbody;
struct RaycastHit;
}  // namespace ember

namespace game {

// One block of the board: what a tap does to its kind, how fire is lit, spreads and
// makes it collapse, how a bomb blasts its row, how a survivor dies or is rescued, and
// the feedback of a picked block. Fire and blasts travel through the physical blocks by
// short ray casts; the grid is only read by the safety test, which mirrors these rules.
class Block : public ember::Component {
  EMBER_COMPONENT(Block)

 public:
  static constexpr int16_t MODE_DEFAULT = 0;
  static constexpr int16_t MODE_DESTROY = 1;
  static constexpr float COLLAPSE_TIME = 1.5f;
  static constexpr float SPREAD_TIME = 0.25f;
  static constexpr float TIME_TO_DESTROY = 1.0f;
  // Blocks above this height are outside the view.
  static constexpr float VIEW_TOP = 8.0f;

  int16_t type = 0;
  int16_t mode = MODE_DEFAULT;
  float fireCount = -1.0f;
  bool WasSpread = false;
  int spreadPower = 0;
  float CollapseTime = COLLAPSE_TIME;
  ember::Handle<ember::ParticleSystem> objFire;
  bool IsActive = false;
  bool IsEscape = false;
  std::shared_ptr<ember::NodeTemplate> particleCrash;
  ember::Handle<ember::Node> childMesh;
  bool WasGreetinged = false;
  float destroyCount = -1.0f;
  float countVib = -1.0f;
  float sizeZ = 1.0f;
  // The block's own body, found once (the rest test reads it every frame).
  ember::Handle<ember::Rigidbody> body;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const ember::Collision& collision) override;

  void Tap();
  void TapSoil();
  void TapBomb();
  void TapWall();
  void TapSurvivor();
  void TapItem(int adj);
  void Fire(int power);
  void FireSpred();
  void FireCommand(const ember::RaycastHit& hit);
  void Crash();
  void BombBlast();
  bool BlastCommand(const ember::RaycastHit& hit);
  void Change(int16_t chgType);
  void Escape();
  Vector2I GetPosition() const;

 private:
  void UpdateWobble();
  void Announce();
  void UpdatePicking();
  void BlastTowards(const glm::vec3& direction);
  void SetWobbleScale(float offset);
};

void RegisterBlock();

}  // namespace game

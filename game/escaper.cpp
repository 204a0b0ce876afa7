/*
 * Moves one figure from its start to its removal in two phases. Start draws random depth, speed
 * and hops, so figures differ. Update first eases z alone, then walks along x while bouncing y,
 * and destroys the node at EXIT_X.
 */
#include "game/escaper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/game_view.h"

using namespace ember;

namespace game {

void Escaper::Start() {
  posStart = node()->position();
  posFinal = posStart + glm::vec3(0.0f, 0.0f, -1.0f - Random::Range(0.0f, 1.0f));
  mode = MODE_JUMP;
  count = 0.0f;
  walkSpeed = Random::Range(0.5f, 2.0f);
  jumpPower = Random::Range(1.0f, 2.0f);
  frequency = Random::Range(1.0f, 10.0f);
  game_view::StartEscaperSprite(*node());
}

void Escaper::Update() {
  glm::vec3 p = node()->position();
  float dt = Time::deltaTime;
  if (mode == MODE_JUMP) {
    // Count grows by two a second, so the step out lasts about half a second.
    float t = count;
    count = t + 2.0f * dt;
    if (count >= 1.0f) {
      p.z = posFinal.z;
      mode = MODE_STEP;
      count = 0.0f;
    } else {
      float s = std::clamp(t, 0.0f, 1.0f);
      s = s * s * (3.0f - 2.0f * s);
      p.z = posStart.z + (posFinal.z - posStart.z) * s;
    }
  } else {
    p.x += walkSpeed * dt;
    // The floor of 0.5 cuts the sine's low and negative parts, leaving flat running between hops.
    p.y = std::max(0.5f, jumpPower * std::sin(count * frequency));
    count += dt;
  }
  node()->SetPosition(p);
  if (p.x >= EXIT_X) ember::Destroy(node());
}

void RegisterEscaper() {
  ComponentRegistry::Register<Escaper>();
}

}  // namespace game

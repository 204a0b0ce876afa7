/*
 * Turns changes of the pausing flag into one Pause or one Resume. Pause records what it stops, and
 * Resume restores just those records, then clears them.
 */
#include "common/input/pausable.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

using namespace ember;

namespace common {

void Pausable::Update() {
  if (pausing == prevPausing) return;
  if (pausing)
    Pause();
  else
    Resume();
  prevPausing = pausing;
}

// Matches the listed node itself; its children are not covered.
bool Pausable::Ignored(const Node* n) const {
  for (const auto& h : ignoreNodes)
    if (h.Get() == n) return true;
  return false;
}

bool Pausable::IsFreezable(const Component& c) {
  Component* p = const_cast<Component*>(&c);
  return !ComponentCast<Rigidbody>(p) && !ComponentCast<Collider>(p) &&
         !ComponentCast<MeshRenderer>(p) && !ComponentCast<LineRenderer>(p) &&
         !ComponentCast<ParticleSystem>(p);
}

void Pausable::Pause() {
  rigidbodyVelocities.clear();
  rigidbodyUseGravity.clear();
  pausingRigidbodies.clear();
  pausingComponents.clear();
  for (Rigidbody* rb : node()->GetComponentsInChildren<Rigidbody>()) {
    // Bodies already asleep are not recorded, so Resume does not wake them.
    if (rb->IsSleeping() || Ignored(rb->node())) continue;
    pausingRigidbodies.emplace_back(rb);
    // The three body lists grow together, one entry per body, because Resume pairs them by index.
    // Motion is read before Sleep, which may clear it.
    rigidbodyVelocities.push_back({rb->velocity(), rb->angularVelocity()});
    rigidbodyUseGravity.push_back(rb->useGravity);
    rb->Sleep();
    rb->useGravity = false;
  }
  for (Component* c : node()->GetComponentsInChildren<Component>()) {
    // This component has to stay enabled, or Update would not run to see the flag drop. Components
    // already disabled are left out so that Resume does not switch them on.
    if (c == this || !c->enabled() || Ignored(c->node()) || !IsFreezable(*c)) continue;
    pausingComponents.emplace_back(c);
    c->SetEnabled(false);
  }
}

void Pausable::Resume() {
  for (size_t i = 0; i < pausingRigidbodies.size(); ++i) {
    Rigidbody* rb = pausingRigidbodies[i].Get();
    if (!rb) continue;  // destroyed while frozen
    // Waking comes first, so the motion is given back to a body that is awake.
    rb->WakeUp();
    rb->SetVelocity(rigidbodyVelocities[i].velocity);
    rb->SetAngularVelocity(rigidbodyVelocities[i].angularVeloccity);
    rb->useGravity = rigidbodyUseGravity[i];
  }
  for (auto& h : pausingComponents)
    if (Component* c = h.Get()) c->SetEnabled(true);
  pausingRigidbodies.clear();
  rigidbodyVelocities.clear();
  rigidbodyUseGravity.clear();
  pausingComponents.clear();
}

}  // namespace common

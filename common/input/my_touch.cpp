/*
 * Turns mouse and touch input into ray picks against the physics scene and keeps the results in
 * static fields that other code reads. Each Update makes the single pointer pick first, then
 * refreshes the finger slots when multi-touch is on, then moves the particle trail. Awake must
 * have sized the slot vector before finger tracking does anything. With no touches present, the
 * mouse drives slot 0.
 */
#include "common/input/my_touch.h"

#include "common/system/mui.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/event_system.h"

using namespace ember;

namespace common {

void MyTouch::Awake() {
  // At least one slot is kept, so a maxFingers of 0 or less still leaves slot 0 for the mouse.
  max = maxFingers < 1 ? 1 : maxFingers;
  status.assign(static_cast<size_t>(max), TouchStatus{});
  particle_ = GetComponent<ParticleSystem>();
  if (useMultiTouch) Input::multiTouchEnabled = true;
}

void MyTouch::Update() {
  UpdateSingle();
  if (useMultiTouch) UpdateMulti();
  if (useEffect && particle_) UpdateTrail();
}

void MyTouch::Pick(const glm::vec2& screen, Node*& node, glm::vec3& hit) {
  node = nullptr;
  hit = glm::vec3(0.0f);
  Camera* cam = Camera::main();
  if (!cam) return;
  Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0.0f});
  RaycastHit rh;
  // A hit that carries no node counts as a miss, so node and hit stay cleared.
  if (Physics::Raycast(ray.origin, ray.direction, RAY_LENGTH, rh) && rh.node) {
    node = rh.node;
    hit = rh.point;
  }
}

void MyTouch::UpdateSingle() {
  // While the button is up the last pick stays; readers clear it when they act on it.
  if (!Input::GetMouseButton(0)) return;
  glm::vec3 mp = Input::mousePosition();
  Node* node = nullptr;
  Pick({mp.x, mp.y}, node, selectedHit);
  selectedNode = node;
  // Set only in the frame of the press: holding the button picks again and clears it.
  selectedNodeDown = Input::GetMouseButtonDown(0) ? node : nullptr;
}

void MyTouch::PickSlot(TouchStatus& slot) {
  Node* node = nullptr;
  Pick(slot.position, node, slot.selectedHit);
  slot.selectedNode = node;
  slot.selectedNodeDown = slot.phase == TouchPhase::Began ? node : nullptr;
}

void MyTouch::FreeSlot(TouchStatus& slot) {
  // The -1 is what frees the slot. Touch, phase and position keep their old values, so check
  // fingerId before reading them.
  slot.fingerId = -1;
  slot.selectedNode.Reset();
  slot.selectedNodeDown.Reset();
  slot.selectedHit = glm::vec3(0.0f);
}

void MyTouch::UpdateMulti() {
  if (status.empty()) return;
  if (Input::touchCount() > 0) {
    static std::vector<uint8_t> seen;
    seen.assign(status.size(), 0);
    for (const Touch& t : Input::touches()) {
      // A finger over the UI is not marked as seen, so the loop below frees its slot even in the
      // middle of a drag.
      if (EventSystem::IsPointerOverGameObject(t.fingerId)) continue;
      int slot = -1;
      // Look for the finger's own slot before a free one. With fingers 3 and 7 in slots 0 and 1,
      // finger 7 must stay in slot 1 after slot 0 is freed, or it would be tracked twice.
      for (size_t i = 0; i < status.size() && slot < 0; ++i)
        if (status[i].fingerId == t.fingerId) slot = static_cast<int>(i);
      for (size_t i = 0; i < status.size() && slot < 0; ++i)
        if (status[i].fingerId == -1) slot = static_cast<int>(i);
      if (slot < 0) continue;  // every slot is taken
      TouchStatus& s = status[slot];
      s.fingerId = t.fingerId;
      s.touch = t;
      s.phase = t.phase;
      s.position = t.position;
      seen[slot] = 1;
    }
    for (size_t i = 0; i < status.size(); ++i) {
      if (seen[i])
        PickSlot(status[i]);
      else
        FreeSlot(status[i]);
    }
    return;
  }
  TouchStatus& mouse = status[0];
  if (EventSystem::IsPointerOverGameObject(-1)) {
    FreeSlot(mouse);
    return;
  }
  bool down = Input::GetMouseButtonDown(0);
  bool up = Input::GetMouseButtonUp(0);
  bool held = Input::GetMouseButton(0);
  if (!down && !up && !held) {
    FreeSlot(mouse);
    return;
  }
  // A press wins over a release in the same frame. A held button reports Moved even when the
  // pointer rests.
  mouse.phase = down ? TouchPhase::Began : up ? TouchPhase::Ended : TouchPhase::Moved;
  glm::vec3 mp = Input::mousePosition();
  mouse.position = {mp.x, mp.y};
  mouse.fingerId = 0;
  PickSlot(mouse);
}

void MyTouch::UpdateTrail() {
  // Update has already checked particle_, which the Emit calls below rely on.
  if (!Input::GetMouseButton(0)) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  glm::vec3 mp = Input::mousePosition();
  Ray ray = cam->ScreenPointToRay({mp.x, mp.y, 0.0f});
  // The point under the pointer on the trail's plane (fixed z, or fixed y seen from above).
  bool xz = MUI::planeMode == MUI::XZ;
  float along = xz ? ray.direction.y : ray.direction.z;
  float from = xz ? ray.origin.y : ray.origin.z;
  glm::vec3 p = ray.origin;
  // Distance along the ray to the plane: from height 15 with direction.y -0.5 and fixedPosition 5,
  // (5 - 15) / -0.5 = 20. A ray parallel to the plane keeps its origin, and the assignment below
  // then puts it on the plane.
  if (along != 0.0f) p = ray.GetPoint((fixedPosition - from) / along);
  if (xz)
    p.y = fixedPosition;
  else
    p.z = fixedPosition;
  node()->SetPosition(p);
  if (Input::GetMouseButtonDown(0))
    particle_->Emit(20);
  else if (Random::Range(0, 100) < 20)
    particle_->Emit(1);
}

bool MyTouch::IsPointerOverUiAll() {
  for (const Touch& t : Input::touches())
    if (EventSystem::IsPointerOverGameObject(t.fingerId)) return true;
  return EventSystem::IsPointerOverGameObject(-1);
}

bool MyTouch::IsPointerOverUiSingle() {
  if (Input::touchCount() > 0 && EventSystem::IsPointerOverGameObject(Input::GetTouch(0).fingerId))
    return true;
  return EventSystem::IsPointerOverGameObject(-1);
}

int MyTouch::GetTouchNodeIndex(const Node* node) {
  // Free slots hold empty handles, so without the null test a null node would match the first of
  // them.
  for (size_t i = 0; i < status.size(); ++i)
    if (status[i].selectedNode.Get() == node && node) return static_cast<int>(i);
  return -1;
}

void MyTouch::ResetStatics() {
  selectedNode.Reset();
  selectedNodeDown.Reset();
  selectedHit = glm::vec3(0.0f);
  max = 5;
  // Until the next Awake, an empty vector makes UpdateMulti return at once and GetTouchNodeIndex
  // give -1.
  status.clear();
}

void RegisterMyTouch() {
  ComponentRegistry::Register<MyTouch>([](Component& c, const nlohmann::json& j, ReadContext& ctx) {
    auto& t = static_cast<MyTouch&>(c);
    fields::Get(j, "useMultiTouch", t.useMultiTouch, ctx);
    fields::Get(j, "useEffect", t.useEffect, ctx);
    fields::Get(j, "fixedPosition", t.fixedPosition, ctx);
    fields::Get(j, "maxFingers", t.maxFingers, ctx);
  });
}

}  // namespace common

#include "engine/ui/event_system.h"

#include <algorithm>
#include <map>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

using namespace ember;

namespace {

struct State {
  // A map keeps references to its entries valid while others are added or erased, so one entry can
  // be held during processing.
  std::map<int, PointerEventData> pointers;
  Handle<Node> selected;
  Scene* scene = nullptr;
  bool mouseIsTouchCopy = false;
};

State& S() {
  static State s;
  return s;
}

// The first node from n upwards with an active, enabled component implementing I.
template <typename I>
Node* GetEventHandler(Node* n) {
  for (; n; n = n->Parent()) {
    if (!n->activeInHierarchy() || n->IsDestroyRequested()) continue;
    for (auto& c : n->Components())
      if (ComponentCast<I>(c.get()) && c->isActiveAndEnabled() && !c->IsDestroyRequested())
        return n;
  }
  return nullptr;
}

// Calls fn on every active, enabled component of n implementing I.
template <typename I, typename Fn>
bool Execute(Node* n, Fn fn) {
  if (!n || !n->activeInHierarchy()) return false;
  // Handlers are gathered first, so a callback that adds or removes components does not disturb
  // the walk over the component list.
  std::vector<I*> handlers;
  for (auto& c : n->Components())
    if (auto* h = ComponentCast<I>(c.get());
        h && c->isActiveAndEnabled() && !c->IsDestroyRequested())
      handlers.push_back(h);
  for (I* h : handlers) fn(*h);
  return !handlers.empty();
}

// Sends the event to the nearest handler from n upwards; returns the node that took it.
template <typename I, typename Fn>
Node* ExecuteHierarchy(Node* n, Fn fn) {
  Node* target = GetEventHandler<I>(n);
  if (target) Execute<I>(target, fn);
  return target;
}

bool IsAncestorOrSelf(const Node* a, const Node* n) {
  for (; n; n = n->Parent())
    if (n == a) return true;
  return false;
}

// Exit from the old target's branch and enter the new one's, below their common root.
void HandleEnterExit(PointerEventData& e, Node* newEnter) {
  // Moving from A/B/C to A/D exits C, then B, and enters D; A is common and hears nothing. Moving
  // onto a child of the old target exits nothing. With no common node, both branches are walked up
  // to their roots.
  Node* old = e.pointerEnter.Get();
  if (old == newEnter) return;
  Node* common = nullptr;
  if (old && newEnter)
    for (Node* n = old; n; n = n->Parent())
      if (IsAncestorOrSelf(n, newEnter)) {
        common = n;
        break;
      }
  for (Node* n = old; n && n != common; n = n->Parent())
    Execute<IPointerExitHandler>(n, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  // Set between the two passes, so exit handlers still see the old target and enter handlers see
  // the new one.
  e.pointerEnter = newEnter;
  // Collected bottom up and run in reverse, so parents are entered before their children.
  std::vector<Node*> chain;
  for (Node* n = newEnter; n && n != common; n = n->Parent()) chain.push_back(n);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void ProcessPointer(PointerEventData& e, const glm::vec2& position, bool pressed, bool released,
                    bool hovers) {
  e.delta = position - e.position;
  e.position = position;
  e.used = false;
  Node* hit = EventSystem::RaycastTop(position);
  e.pointerCurrentRaycast = hit;
  // Touches only hover while they are down.
  HandleEnterExit(e, hovers || pressed || e.pressed ? hit : nullptr);

  if (pressed) {
    e.pressPosition = position;
    // The jump from the pointer's last position to the press point is not drag movement.
    e.delta = glm::vec2(0.0f);
    e.eligibleForClick = true;
    e.pressed = true;
    e.dragging = false;
    // A press on anything but the selected element deselects it; a selectable that
    // takes the press selects itself.
    EventSystem::SetSelectedGameObject(nullptr);
    Node* press = ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // A click handler without a down handler still becomes the press target. If a nearer node took
    // the down event, that node stays the target and a click handler further up gets no click on
    // release.
    if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
    e.pointerPress = press;
    e.rawPointerPress = hit;
    e.clickCount = 1;
    Node* drag = GetEventHandler<IDragHandler>(hit);
    e.pointerDrag = drag;
    if (drag)
      Execute<IInitializePotentialDragHandler>(
          drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
  }

  if (e.pressed && e.pointerDrag) {
    // Distance is measured from the press point, not per frame: with a threshold of 10, a press at
    // (100, 100) starts dragging at (106, 108). OnDrag can follow in the same frame.
    if (!e.dragging && glm::length(position - e.pressPosition) >= EventSystem::pixelDragThreshold) {
      Execute<IBeginDragHandler>(e.pointerDrag.Get(),
                                 [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
      e.dragging = true;
      // A drag takes the pointer from a button it started on.
      if (e.pointerPress.Get() != e.pointerDrag.Get()) {
        Execute<IPointerUpHandler>(e.pointerPress.Get(),
                                   [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
      }
    }
    if (e.dragging && e.delta != glm::vec2(0.0f) && e.pointerDrag)
      Execute<IDragHandler>(e.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
  }

  if (released && e.pressed) {
    Node* press = e.pointerPress.Get();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // A click needs the release hit to lead to the same node as the press, so sliding off a button
    // before letting go gives it an up event but no click.
    Node* clickTarget = GetEventHandler<IPointerClickHandler>(e.pointerCurrentRaycast.Get());
    if (press && press == clickTarget && e.eligibleForClick)
      Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (e.dragging && e.pointerDrag)
      Execute<IEndDragHandler>(e.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    // Cleared only after the callbacks, so up, click and end-drag handlers still see the press and
    // drag state.
    e.pressed = false;
    e.dragging = false;
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerDrag = nullptr;
    if (!hovers) HandleEnterExit(e, nullptr);
  }
}

}  // namespace

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  auto it = S().pointers.find(pointerId);
  return it != S().pointers.end() && it->second.pointerCurrentRaycast.Get() != nullptr;
}

void EventSystem::RaycastAll(const glm::vec2& p, std::vector<RaycastResult>& out) {
  out.clear();
  // Before the first Process, or after Reset, no scene is remembered and the current one is used.
  Scene* scene = S().scene ? S().scene : Scene::Current();
  if (!scene) return;
  UiSystem::ForEachGraphic(*scene, [&](const GraphicVisit& v) {
    Graphic* g = v.graphic;
    if (!g->raycastTarget || !v.blocksRaycasts) return;
    // clipRect holds x, y, width and height with inclusive edges: (10, 20, 100, 50) passes x from
    // 10 to 110 and y from 20 to 70.
    if (v.clip && !(p.x >= v.clipRect.x && p.x <= v.clipRect.x + v.clipRect.z &&
                    p.y >= v.clipRect.y && p.y <= v.clipRect.y + v.clipRect.w))
      return;
    if (!g->Raycast(p)) return;
    out.push_back({g, g->node(), v.sortingOrder, v.depth});
  });
  // Drawn last is on top.
  std::sort(out.begin(), out.end(),
            [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
}

Node* EventSystem::RaycastTop(const glm::vec2& p) {
  // Kept between calls (a pointer is raycast every frame); a handler that raycasts while
  // another raycast runs gets a list of its own.
  static std::vector<RaycastResult> kept;
  static bool inUse = false;
  if (inUse) {
    std::vector<RaycastResult> local;
    RaycastAll(p, local);
    return local.empty() ? nullptr : local.front().node;
  }
  inUse = true;
  RaycastAll(p, kept);
  inUse = false;
  return kept.empty() ? nullptr : kept.front().node;
}

Node* EventSystem::currentSelectedGameObject() {
  return S().selected.Get();
}
void EventSystem::SetSelectedGameObject(Node* node) {
  S().selected = node;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) {
  auto it = S().pointers.find(pointerId);
  return it == S().pointers.end() ? nullptr : &it->second;
}

void EventSystem::Process(Scene& scene) {
  if (!enabled) return;
  S().scene = &scene;
  // Hits must see what code placed since the last frame was drawn.
  UiSystem::Update(scene);
  auto& pointers = S().pointers;

  // The mouse is pointer -1 and always present. A press where a finger touched down in
  // the same frame is the platform's mouse copy of that touch: it would click twice.
  {
    PointerEventData& e = pointers[-1];
    if (e.pointerId != -1) e.pointerId = -1;
    const glm::vec2 pos(Input::mousePosition());
    bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
    if (down)
      for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began && glm::length(t.position - pos) < 2.0f)
          S().mouseIsTouchCopy = true;
    // The flag lasts until the copy's button comes up, so that release is dropped too and the next
    // click counts again. Hovering goes on, since only down and up are cleared.
    if (S().mouseIsTouchCopy) {
      if (up) S().mouseIsTouchCopy = false;
      down = up = false;
    }
    ProcessPointer(e, pos, down, up, true);
    const float scroll = Input::mouseScrollDelta();
    if (scroll != 0.0f) {
      e.scrollDelta = {0.0f, scroll};
      ExecuteHierarchy<IScrollHandler>(e.pointerCurrentRaycast.Get(),
                                       [&](IScrollHandler& h) { h.OnScroll(e); });
    } else {
      e.scrollDelta = glm::vec2(0.0f);
    }
  }

  // Touches by finger id; a finger's state goes once its touch is gone.
  std::vector<int> seen;
  for (const Touch& t : Input::touches()) {
    seen.push_back(t.fingerId);
    auto [it, fresh] = pointers.try_emplace(t.fingerId);
    PointerEventData& e = it->second;
    if (fresh) {
      e.pointerId = t.fingerId;
      e.position = t.position;
    }
    const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // A finger first met after its Began phase, for example one that landed while processing was
    // disabled, counts as a new press unless it is already ending.
    ProcessPointer(e, t.position, t.phase == TouchPhase::Began || (fresh && !ended && !e.pressed),
                   ended, false);
  }
  for (auto it = pointers.begin(); it != pointers.end();) {
    if (it->first != -1 && std::find(seen.begin(), seen.end(), it->first) == seen.end())
      it = pointers.erase(it);
    else
      ++it;
  }
}

// Also puts the public settings back to their header defaults.
void EventSystem::Reset() {
  S().pointers.clear();
  S().selected = nullptr;
  S().scene = nullptr;
  enabled = true;
  pixelDragThreshold = 10.0f;
}

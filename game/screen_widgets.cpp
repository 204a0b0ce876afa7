/*
 * Three components that layout data attaches to UI nodes, with the readers that fill their fields
 * from JSON. One swaps its node's rectangle between a wide and a tall form, one shows a child
 * while a button cannot be pressed, and one moves a paged scroll view on a click. The first two
 * compare state in LateUpdate and touch the node only on a change; the third acts from the
 * button's click event. The readers only store values and note which were given, and Awake merges
 * them with what the node already has.
 */
#include "game/screen_widgets.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "common/ui/my_scroll_rect.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

using namespace ember;

namespace game {

namespace {
// Powers of two, so one int can hold any mix: a "portrait" with only anchorMin and pivot gives 1 |
// 4 = 5.
constexpr int kAnchorMin = 1, kAnchorMax = 2, kPivot = 4, kSizeDelta = 8, kAnchoredPosition = 16;
}  // namespace

// The comparison is strict, so a square window counts as landscape.
bool ScreenLayout::IsPortrait() {
  return Screen::height > Screen::width;
}

const RectData& ScreenLayout::Current() const {
  return hasPortrait && IsPortrait() ? portrait : landscape;
}

void ScreenLayout::Awake() {
  landscape = node()->rect;
  // The reader has filled only some of portrait's fields, so they are set aside while portrait
  // becomes a full copy of landscape, then put back by bit. With portraitFields 8, only sizeDelta
  // differs from landscape.
  RectData p = portrait;
  portrait = landscape;
  if (portraitFields & kAnchorMin) portrait.anchorMin = p.anchorMin;
  if (portraitFields & kAnchorMax) portrait.anchorMax = p.anchorMax;
  if (portraitFields & kPivot) portrait.pivot = p.pivot;
  if (portraitFields & kSizeDelta) portrait.sizeDelta = p.sizeDelta;
  if (portraitFields & kAnchoredPosition) portrait.anchoredPosition = p.anchoredPosition;
  Apply(IsPortrait());
}

void ScreenLayout::LateUpdate() {
  bool now = IsPortrait();
  if (applied_ != static_cast<int>(now)) Apply(now);
}

void ScreenLayout::Apply(bool portraitNow) {
  // Recorded even without a portrait rectangle, so that LateUpdate does not call again every
  // frame.
  applied_ = static_cast<int>(portraitNow);
  if (!hasPortrait) return;
  const RectData& r = portraitNow ? portrait : landscape;
  RectTransform rt(node());
  rt.SetAnchors(r.anchorMin, r.anchorMax);
  rt.SetPivot(r.pivot);
  rt.SetSizeDelta(r.sizeDelta);
  rt.SetAnchoredPosition(r.anchoredPosition);
}

void LockMark::LateUpdate() {
  Button* b = GetComponent<Button>();
  Node* m = node()->FindChild(mark);
  // Equal flags mean the mark is in the wrong state, so SetActive runs only when something has to
  // change.
  if (b && m && m->activeSelf() == b->interactable()) m->SetActive(!b->interactable());
}

void PageTurn::Awake() {
  Button* b = GetComponent<Button>();
  button_ = b;
  if (!b) {
    Debug::LogError("PageTurn on '{}': no button on the node", node()->name);
    return;
  }
  // The listener holds a handle, not a bare this, so a click that comes after the component is
  // gone does nothing.
  Handle<PageTurn> self(this);
  listener_ = b->onClick.AddListener([self] {
    if (self) self->Turn();
  });
}

void PageTurn::OnDestroy() {
  if (Button* b = button_.Get(); b && listener_) b->onClick.RemoveListener(listener_);
}

void PageTurn::Turn() {
  Node* target = node()->Root()->FindChild(pages);
  auto* scroll = target ? target->GetComponent<common::MyScrollRect>() : nullptr;
  if (!scroll) {
    Debug::LogWarning("PageTurn on '{}': no paged scroll view at '{}'", node()->name, pages);
    return;
  }
  int last = static_cast<int>(scroll->snapH.size()) - 1;
  if (last < 0) return;
  // Stops at both ends without wrapping: with 3 snap positions last is 2, and a step of 1 from 2
  // stays at 2. The check above keeps the upper bound from falling below 0, which std::clamp does
  // not allow.
  scroll->JumpH(std::clamp(scroll->selectedH + step, 0, last), true);
}

void RegisterScreenWidgets() {
  ComponentRegistry::Register<ScreenLayout>([](Component& c, const nlohmann::json& j,
                                               ReadContext& ctx) {
    auto& v = static_cast<ScreenLayout&>(c);
    auto it = j.find("portrait");
    if (it == j.end()) return;
    if (!it->is_object()) return ctx.Error("portrait", "expected an object of rect fields");
    v.hasPortrait = true;
    auto read = [&](const char* key, glm::vec2& out, int bit) {
      // The bit is set only when Get returns true, so Awake fills every other field from
      // landscape.
      if (fields::Get(*it, key, out, ctx)) v.portraitFields |= bit;
    };
    read("anchorMin", v.portrait.anchorMin, kAnchorMin);
    read("anchorMax", v.portrait.anchorMax, kAnchorMax);
    read("pivot", v.portrait.pivot, kPivot);
    read("sizeDelta", v.portrait.sizeDelta, kSizeDelta);
    read("anchoredPosition", v.portrait.anchoredPosition, kAnchoredPosition);
  });
  ComponentRegistry::Register<LockMark>([](Component& c, const nlohmann::json& j,
                                           ReadContext& ctx) {
    fields::Get(j, "mark", static_cast<LockMark&>(c).mark, ctx);
  });
  ComponentRegistry::Register<PageTurn>([](Component& c, const nlohmann::json& j,
                                           ReadContext& ctx) {
    auto& v = static_cast<PageTurn&>(c);
    fields::Get(j, "pages", v.pages, ctx);
    fields::Get(j, "step", v.step, ctx);
  });
}

}  // namespace game

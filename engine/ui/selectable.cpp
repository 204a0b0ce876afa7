/*
 * Derives one visual state from the interactable flag, pointer flags and current selection, then
 * shows it as a tint or a sprite on the target graphic. Pointer handlers update their flag and
 * call ApplyState at once. LateUpdate compares the derived state with shownState_, which catches
 * changes that arrive without a call to this object.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

using namespace ember;

Graphic* Selectable::GetTargetGraphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return node() ? node()->GetComponent<Graphic>() : nullptr;
}

Image* Selectable::GetTargetImage() const {
  return dynamic_cast<Image*>(GetTargetGraphic());
}

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  // Forgets a held press, so enabling the element again doesn't bring it back as Pressed.
  if (!value) pointerDown_ = false;
  ApplyState(false);
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::InteractableOf(node());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // The order of these tests is the priority. A press needs the pointer inside: sliding off while
  // held falls through to Selected if the node is still selected, and sliding back shows Pressed
  // again.
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (EventSystem::currentSelectedGameObject() == node()) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = node()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  ApplyState(true);
}

void Selectable::OnDisable() {
  pointerInside_ = pointerDown_ = false;
  // Marks the look as stale, so the state is applied again even if it equals shownState_.
  stateShown_ = false;
  if (Graphic* g = GetTargetGraphic(); g && transition == Transition::ColorTint)
    g->CrossFadeColor(glm::vec4(1.0f), 0.0f);
  if (Image* img = GetTargetImage(); img && transition == Transition::SpriteSwap)
    img->overrideSprite = nullptr;
}

void Selectable::LateUpdate() {
  if (!stateShown_ || currentSelectionState() != shownState_) ApplyState(false);
}

void Selectable::ApplyState(bool instant) {
  const SelectionState state = currentSelectionState();
  shownState_ = state;
  stateShown_ = true;
  switch (transition) {
    case Transition::None:
      break;
    case Transition::ColorTint: {
      Graphic* g = GetTargetGraphic();
      if (!g) break;
      glm::vec4 c = colors.normalColor;
      switch (state) {
        case SelectionState::Normal:
          c = colors.normalColor;
          break;
        case SelectionState::Highlighted:
          c = colors.highlightedColor;
          break;
        case SelectionState::Pressed:
          c = colors.pressedColor;
          break;
        case SelectionState::Selected:
          c = colors.selectedColor;
          break;
        case SelectionState::Disabled:
          c = colors.disabledColor;
          break;
      }
      // The multiplier scales alpha along with the colour: 0.5 turns the default pressed tint of
      // 0.784 with alpha 1 into 0.392 with alpha 0.5.
      g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true,
                        true);
      break;
    }
    case Transition::SpriteSwap: {
      Image* img = GetTargetImage();
      if (!img) break;
      std::shared_ptr<Sprite> s;
      switch (state) {
        case SelectionState::Normal:
          break;
        case SelectionState::Highlighted:
          s = spriteState.highlightedSprite;
          break;
        case SelectionState::Pressed:
          s = spriteState.pressedSprite;
          break;
        case SelectionState::Selected:
          s = spriteState.selectedSprite;
          break;
        case SelectionState::Disabled:
          s = spriteState.disabledSprite;
          break;
      }
      // A null s, as for Normal or a state without a sprite, clears the override left by the
      // previous state. The swap is immediate whatever instant says.
      img->overrideSprite = s;
      break;
    }
  }
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyState(false);
}

void Selectable::OnPointerDown(PointerEventData&) {
  // A blocked element neither records the press nor takes the selection. OnPointerUp has no such
  // check, so a press is released even if interaction was turned off meanwhile.
  if (!IsInteractable()) return;
  pointerDown_ = true;
  EventSystem::SetSelectedGameObject(node());
  ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  ApplyState(false);
}

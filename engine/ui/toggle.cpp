/*
 * Holds an on/off value and shows it through a graphic's alpha; clicks go through SetIsOn, which
 * updates the graphic before it tells the listeners.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

using namespace ember;

void Toggle::Start() {
  ShowGraphic(true);
}

void Toggle::SetIsOn(bool value) {
  if (isOn_ == value) return;
  isOn_ = value;
  ShowGraphic(false);
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  // No equality check here, so the graphic is set again even for the same value.
  isOn_ = value;
  ShowGraphic(true);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::ShowGraphic(bool instant) {
  Graphic* g = graphic.Get();
  if (!g) return;
  const bool fade = toggleTransition == ToggleTransition::Fade && !instant;
  g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, fade ? 0.1f : 0.0f, true);
}

/*
 * Sends pointer clicks and code presses through one guarded onClick path.
 */
#include "engine/ui/button.h"

using namespace ember;

void Button::OnPointerClick(PointerEventData&) {
  Press();
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

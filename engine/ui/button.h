#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace ember {

// A selectable that reports clicks (press and release on it) while interactable.
class Button : public Selectable, public IPointerClickHandler {
  EMBER_COMPONENT(Button)
 public:
  UiEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  // A click from code (pad navigation); ignored when not interactable.
  void Press();
};

}  // namespace ember

#pragma once

#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace ember {

class Graphic;

// An on/off switch: a click flips isOn; the graphic (a check mark) shows while on.
class Toggle : public Selectable, public IPointerClickHandler {
  EMBER_COMPONENT(Toggle)
 public:
  enum class ToggleTransition { None, Fade };
  ToggleTransition toggleTransition = ToggleTransition::Fade;
  Handle<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Changes the value and, when it changed, tells the listeners.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void Start() override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  void ShowGraphic(bool instant);
  bool isOn_ = false;
};

}  // namespace ember

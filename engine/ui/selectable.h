#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/sprite.h"

namespace ember {

class Graphic;
class Image;

// Tints for the states of a selectable (colour-tint transition).
struct ColorBlock {
  glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
};

// Sprites for the states of a selectable (sprite-swap transition); none keeps the
// image's own sprite.
struct SpriteState {
  std::shared_ptr<Sprite> highlightedSprite;
  std::shared_ptr<Sprite> pressedSprite;
  std::shared_ptr<Sprite> selectedSprite;
  std::shared_ptr<Sprite> disabledSprite;
};

// The base of interactive elements: interactable flag (and-ed with the canvas groups
// above), a target graphic and a transition that shows the state on it.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  Handle<Graphic> targetGraphic;  // none = the Graphic on the same node

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Interactable and every canvas group above allows interaction.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  Graphic* GetTargetGraphic() const;
  Image* GetTargetImage() const;  // the target graphic when it is an Image

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Shows state changes that come from outside (interactable of a group, selection).
  void LateUpdate() override;

  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  void ApplyState(bool instant);

  bool interactable_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  SelectionState shownState_ = SelectionState::Normal;
  bool stateShown_ = false;
};

}  // namespace ember

#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/platform/screen.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/ui_event.h"

namespace ember {

// A scroll view: the content node moves inside the viewport when dragged (or by the
// mouse wheel). Elastic movement lets it go past the edges and springs it back
// (elasticity = the spring's smoothing time); inertia keeps it gliding after a release,
// slowing by decelerationRate per second. Normalized positions are 0 at the left /
// bottom end of the content, 1 at the right / top. Runs on unscaled time.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  EMBER_COMPONENT(ScrollRect)
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Handle<Node> content;
  Handle<Node> viewport;  // none = this node
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.0f;
  glm::vec2 velocity{0.0f};  // canvas units per second

  UiEvent<glm::vec2> onValueChanged;  // the normalized position
  UiEvent<PointerEventData&> onBeginDrag, onDrag, onEndDrag;

  glm::vec2 normalizedPosition() const;
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetNormalizedPosition(const glm::vec2& v);
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);
  void StopMovement() { velocity = glm::vec2(0.0f); }
  bool dragging() const { return dragging_; }

  // The content's bounds and the viewport's rect, in the viewport's local space.
  Rect ContentBounds() const;
  Rect ViewRect() const;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  // Elastic return, inertia and value-changed events.
  void LateUpdate() override;

 private:
  Node* viewNode() const;
  float NormalizedAxis(int axis) const;
  void SetNormalizedAxis(int axis, float value);
  // How far the content is outside the view when moved by delta (0 inside).
  glm::vec2 CalculateOffset(const glm::vec2& delta) const;
  void SetContentAnchoredPosition(glm::vec2 position);
  glm::vec2 ScreenToView(const glm::vec2& screenPoint) const;

  bool dragging_ = false;
  glm::vec2 pointerStartLocal_{0.0f};
  glm::vec2 contentStartPosition_{0.0f};
  glm::vec2 prevPosition_{0.0f};
  glm::vec2 prevNormalized_{-1.0f};
  bool havePrev_ = false;
};

}  // namespace ember

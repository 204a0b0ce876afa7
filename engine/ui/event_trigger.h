/*
 * Forwards handler calls from the event system to listener lists, passing the same event data on.
 * The event system finds the component by the interfaces it implements, not by its listeners, so
 * its node takes these events even when a list is empty and handlers further up do not get them.
 * Scroll events are not implemented here and pass on to ancestors.
 */
#pragma once

#include "engine/core/component.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/ui_event.h"

namespace ember {

// Exposes pointer events of its node as listener lists (for components that want a
// button's pointer down / up without being handlers themselves).
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  EMBER_COMPONENT(EventTrigger)
 public:
  // The argument is a reference, so listeners work on the pointer's live state.
  UiEvent<PointerEventData&> onPointerEnter, onPointerExit, onPointerDown, onPointerUp,
      onPointerClick, onBeginDrag, onDrag, onEndDrag;

  void OnPointerEnter(PointerEventData& e) override { onPointerEnter.Invoke(e); }
  void OnPointerExit(PointerEventData& e) override { onPointerExit.Invoke(e); }
  void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
  void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
  void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
  void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e); }
  void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
  void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e); }
};

}  // namespace ember

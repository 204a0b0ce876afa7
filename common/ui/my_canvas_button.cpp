/*
 * Passes a UI button's click to the nearest MyCanvas above it, as the message or, if that is
 * empty, the node's name.
 */
#include "common/ui/my_canvas_button.h"

#include "common/ui/my_canvas.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"

using namespace ember;

namespace common {

void MyCanvasButton::Awake() {
  Button* b = GetComponent<Button>();
  if (!b) return;
  // The listener holds a handle, so a click after this component is gone does nothing.
  Handle<MyCanvasButton> self(this);
  b->onClick.AddListener([self] {
    MyCanvasButton* me = self.Get();
    if (!me) return;
    if (MyCanvas* c = me->node()->GetComponentInParent<MyCanvas>())
      c->OnCLick(me->message.empty() ? me->node()->name : me->message);
  });
}

}  // namespace common

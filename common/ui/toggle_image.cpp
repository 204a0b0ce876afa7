/*
 * Mirrors the toggle on the same node in two graphics and a caption. Start subscribes to later
 * changes and applies the current state once itself.
 */
#include "common/ui/toggle_image.h"

#include "common/system/localize.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

using namespace ember;

namespace common {

void ToggleImage::Start() {
  Toggle* t = GetComponent<Toggle>();
  if (!t) return;
  // The listener may outlive this component, so it holds a handle, not this.
  Handle<ToggleImage> self(this);
  t->onValueChanged.AddListener([self](bool v) {
    if (ToggleImage* me = self.Get()) me->Apply(v);
  });
  Apply(t->isOn());
}

void ToggleImage::Apply(bool v) {
  if (Graphic* g = graphicOff.Get()) g->SetEnabled(!v);
  if (Graphic* g = graphicOn.Get()) g->SetEnabled(v);
  if (Text* t = cmpTxt.Get()) {
    const std::string& key = v ? textOn : textOff;
    std::string s = Localize::GetText(key);
    // A key without a translation is shown as it is.
    t->text = s.empty() ? key : s;
  }
}

}  // namespace common

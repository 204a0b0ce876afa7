/*
 * Flips a component's enabled flag and keeps OnEnable and OnDisable paired, calling neither before
 * Awake or on an inactive node.
 */
#include "engine/core/component.h"

namespace ember {

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!node_ || !node_->activeInHierarchy() || !awoken_) return;
  if (value && !onEnableCalled_) {
    onEnableCalled_ = true;
    OnEnable();
  } else if (!value && onEnableCalled_) {
    onEnableCalled_ = false;
    OnDisable();
  }
}

}  // namespace ember

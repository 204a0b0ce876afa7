#pragma once

#include "engine/core/component.h"

namespace ember {

// Fades, disables and lets clicks through a whole UI subtree. Alphas multiply down the
// tree (nested groups multiply); interactable and blocksRaycasts are and-ed with the
// groups above, up to a group with ignoreParentGroups.
class CanvasGroup : public Component {
  EMBER_COMPONENT(CanvasGroup)
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The effective values for a node, from the enabled groups on it and above.
  static float AlphaOf(const Node* node);
  static bool InteractableOf(const Node* node);
  static bool BlocksRaycastsOf(const Node* node);
};

}  // namespace ember

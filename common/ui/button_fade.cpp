/*
 * Spreads one alpha, 1 or 0.5, over the node and its descendants. Awake applies it once, and
 * Update compares the button's state with the last one applied, so an unchanged state costs no
 * walk of the tree.
 */
#include "common/ui/button_fade.h"

#include <vector>

#include "common/ui/gradient.h"
#include "common/ui/gradient_side.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/outline.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"

using namespace ember;

namespace common {

namespace {
// The alpha is overwritten, not multiplied, so a picture designed at 0.3 goes to 1 or 0.5. Shadows
// and gradients are reached just on nodes that also have a Text.
void Visit(Node* n, float a) {
  if (auto* raw = n->GetComponent<RawImage>()) raw->color.a = a;
  if (auto* t = n->GetComponent<Text>()) {
    t->color.a = a;
    std::vector<Shadow*> shadows;  // Outline derives from Shadow
    n->GetComponents(shadows);
    for (Shadow* s : shadows) s->effectColor.a = a;
    if (auto* g = n->GetComponent<Gradient>()) {
      g->topColor.a = a;
      g->bottomColor.a = a;
    }
    if (auto* g = n->GetComponent<GradientSide>()) {
      g->leftColor.a = a;
      g->rightColor.a = a;
    }
  }
  for (auto& c : n->Children()) Visit(c.get(), a);
}
}  // namespace

void ButtonFade::Awake() {
  Button* b = GetComponent<Button>();
  Apply(b ? b->IsInteractable() : true);
}

void ButtonFade::Update() {
  Button* b = GetComponent<Button>();
  const bool now = b ? b->IsInteractable() : true;
  if (!shown || now != lastInteractable) Apply(now);
}

void ButtonFade::Apply(bool interactable) {
  shown = true;
  lastInteractable = interactable;
  Visit(node(), interactable ? 1.0f : 0.5f);
}

}  // namespace common

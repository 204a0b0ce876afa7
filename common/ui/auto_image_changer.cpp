/*
 * Runs a slideshow over the node's children from one clock. Awake shows the first child, and
 * Update then either swaps to the next one or sets the visible one's alpha from the clock, at half
 * strength under a parent button that is not interactable.
 */
#include "common/ui/auto_image_changer.h"

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"

using namespace ember;

namespace common {

void AutoImageChanger::Awake() {
  for (int i = 0; i < node()->ChildCount(); ++i) {
    node()->GetChild(i)->SetActive(i == 0);
    SetAlpha(i, i == 0 ? 1.0f : 0.0f);
  }
  current = 0;
  clock = FadeTerm;  // the first picture starts fully shown
}

void AutoImageChanger::SetAlpha(int index, float a) {
  Node* n = node()->GetChild(index);
  if (!n) return;
  if (auto* g = n->GetComponent<CanvasGroup>()) g->alpha = a;
}

void AutoImageChanger::Update() {
  const int n = node()->ChildCount();
  if (n == 0) return;
  float b = 1.0f;
  Node* parent = node()->Parent();
  if (Button* btn = parent ? parent->GetComponent<Button>() : nullptr; btn && !btn->IsInteractable())
    b = 0.5f;
  clock += Time::deltaTime;
  if (clock >= ChangeTerm) {
    if (Node* c = node()->GetChild(current)) c->SetActive(false);
    current = (current + 1) % n;
    if (Node* c = node()->GetChild(current)) c->SetActive(true);
    SetAlpha(current, 0.0f);
    clock = 0.0f;
    return;
  }
  float a = b;
  // With the defaults 2 and 0.5, a clock of 1.75 gives (2 - 1.75) / 0.5, half of b; a FadeTerm of
  // 0 skips both ramps and their division.
  if (FadeTerm > 0.0f && clock > ChangeTerm - FadeTerm)
    a = b * (ChangeTerm - clock) / FadeTerm;
  else if (FadeTerm > 0.0f && clock < FadeTerm)
    a = b * clock / FadeTerm;
  SetAlpha(current, a);
}

}  // namespace common

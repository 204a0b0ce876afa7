/*
 * Runs a notice through fade-in, stay and fade-out by writing the alpha of a canvas group, then
 * destroys the node. Awake finds the group and makes it transparent; Start copies the message into
 * the label and sets the states going, so the message has to be set before Start runs. Update then
 * advances one counter that the states share.
 */
#include "common/ui/my_toast.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "common/system/mui_screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

using namespace ember;

namespace common {

void MyToast::Awake() {
  Node* panel = node()->ChildCount() > 0 ? node()->GetChild(0) : nullptr;
  panel_ = panel;
  group_ = panel ? panel->GetComponent<CanvasGroup>() : nullptr;
  SetAlpha(0.0f);
}

void MyToast::Start() {
  Node* panel = panel_.Get();
  Node* box = panel && panel->ChildCount() > 0 ? panel->GetChild(0) : nullptr;
  Node* label = box && box->ChildCount() > 0 ? box->GetChild(0) : nullptr;
  if (auto* text = label ? label->GetComponent<Text>() : nullptr) text->text = message;
  mode = MODE::FADE_IN;
}

void MyToast::Update() {
  // The toast's canvas scales with the window like the HUD (and follows a resize).
  if (auto* canvas = GetComponent<Canvas>()) {
    canvas->referenceResolution = {0.0f, 0.0f};
    canvas->scaleFactor = MuiScreen::GetGuiUnit();
  }
  float dt = Time::deltaTime;
  switch (mode) {
    case MODE::FADE_IN:
      count += dt;
      SetAlpha(count / TERM_FADE);
      if (count >= TERM_FADE) {
        count = TERM_FADE;
        SetAlpha(1.0f);
        mode = MODE::STAY;
      }
      break;
    case MODE::STAY:
      // Carries on from the fade-in's count: fully shown for TERM_STAY − TERM_FADE.
      count += dt;
      if (count >= TERM_STAY) {
        mode = MODE::FADE_OUT;
        // The fade-out counts from zero again: 0.1 s in, alpha is 1 - 0.1 / 0.5 = 0.8.
        count = 0.0f;
      }
      break;
    case MODE::FADE_OUT:
      count += dt;
      SetAlpha(1.0f - count / TERM_FADE);
      if (count >= TERM_FADE) {
        mode = MODE::STANDBY;
        // Hidden at once, without waiting for the destruction to be carried out.
        node()->SetActive(false);
        Destroy(node());
      }
      break;
    case MODE::STANDBY:
      break;
  }
}

void MyToast::SetAlpha(float alpha) {
  // The clamp absorbs a long frame that carries count past TERM_FADE. Without a group the states
  // still run and the node still goes away.
  if (CanvasGroup* g = group_.Get()) g->alpha = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace common

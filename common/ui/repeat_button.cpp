/*
 * Turns a held press into repeated messages to the menu canvas. StartPush only arms the state; the
 * sending is done in Update, which goes from the first send to the wait for repeatStart and on to
 * the steady repeat, with at most one send per frame. Disarm is the way back to rest.
 */
#include "common/ui/repeat_button.h"

#include <cmath>

#include "common/ui/my_canvas.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"

using namespace ember;

namespace common {

void RepeatButton::StartPush() {
  Button* b = GetComponent<Button>();
  if (!b || !b->IsInteractable()) return;
  Disarm();
  pushed = true;
}

void RepeatButton::StopPush() { Disarm(); }

void RepeatButton::Disarm() {
  pushed = false;
  sentFirst = false;
  repeating = false;
  holdTime = 0.0f;
  repeatClock = 0.0f;
}

void RepeatButton::Send() {
  MyCanvas* c = node()->Root()->GetComponent<MyCanvas>();
  if (!c) c = node()->GetComponentInParent<MyCanvas>();
  if (c) c->OnCLick(message.empty() ? node()->name : message);
}

void RepeatButton::Update() {
  if (!pushed) return;
  Button* b = GetComponent<Button>();
  // Checked each frame, so a button disabled or hidden while held stops repeating and needs a new
  // press.
  if (!node()->activeInHierarchy() || !b || !b->IsInteractable()) {
    Disarm();
    return;
  }
  if (!sentFirst) {
    sentFirst = true;
    Send();
    return;
  }
  const float dt = Time::deltaTime;
  if (!repeating) {
    holdTime += dt;
    if (holdTime >= repeatStart) {
      Send();
      repeating = true;
      repeatClock = 0.0f;
    }
    return;
  }
  repeatClock += dt;
  if (repeatSpeed > 0.0f && repeatClock >= repeatSpeed) {
    Send();
    // Keeps the remainder, so the rhythm does not drift: with a speed of 0.3, a clock at 0.7 sends
    // once and goes on from 0.1.
    repeatClock = std::fmod(repeatClock, repeatSpeed);
  }
}

}  // namespace common

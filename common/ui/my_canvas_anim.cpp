// The menu canvas's per-frame step: zoom and popup fades, idle effects and the timed
// transforms of its panel, all in real time.
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include "common/system/smoothing.h"
#include "common/ui/my_canvas.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"

using namespace ember;

namespace common {

namespace {
// 1 − sin 110°: the popup curve ends at exactly 1.
constexpr float POPUP_OFFSET = 0.0603073835f;

// Runs from sin 40° + 0.06 = 0.70 at p = 0, through a peak of about 1.06 near p = 0.71, to 1 at p
// = 1. The overshoot makes the popup look springy.
float Popup(float p) { return std::sin(glm::radians(70.0f * p + 40.0f)) + POPUP_OFFSET; }

// A term of zero or less counts as finished, which also avoids the division by zero.
float Progress(float count, float term) {
  return term > 0.0f ? std::clamp(count / term, 0.0f, 1.0f) : 1.0f;
}

// target − start brought into (−180, 180]: the short way round.
float ShortTurn(float from, float to) {
  // fmod keeps the sign of the difference, so both ends need a correction. From 350 to 10 the
  // difference is -340, which becomes +20; exactly -180 becomes +180.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}
}  // namespace

// The order matters: fades and transforms settle defaultScale first, then it is written to the
// panel, and the idle effects last put their small changes on top of it.
void MyCanvas::Update() {
  const float dt = RealDeltaTime();
  switch (mode) {
    case MODE::FADE_IN: StepFadeIn(dt); break;
    case MODE::INPUT: cancelCount = std::min(SCREEN_CANCEL_DELAY, cancelCount + dt); break;
    case MODE::FADE_OUT:
      StepFadeOut(dt);
      // StepFadeOut may have switched off or destroyed the node, so nothing below may touch the
      // panel.
      if (mode == MODE::STANDBY) return;  // ended: nothing more is drawn this frame
      break;
    default: break;
  }
  if (transMode != TRANS_NOP) StepTransform(dt);
  if (Node* p = panel.Get()) p->SetLocalScale(defaultScale);
  StepIdleEffects();
  cntEff += dt;
  StepMainImage();
}

void MyCanvas::SetFadePanelAlpha(float a) {
  if (Image* img = fadePanel.Get()) img->color = {fadePanelColor.r, fadePanelColor.g, fadePanelColor.b, a};
}

void MyCanvas::StepFadeIn(float dt) {
  count += dt;
  // Display sets count to termFadeIn beforehand, so this is true on its first step.
  const bool done = count >= termFadeIn || fadeEffect == FADE_EFFECT::NOP;
  if (done) {
    count = termFadeIn;
    mode = MODE::INPUT;
    // Starts the delay during which OnCLick refuses "ScreenCancel".
    cancelCount = 0.0f;
  }
  const float p = done ? 1.0f : Progress(count, termFadeIn);
  // The backdrop rises to half opacity at most, whatever alpha its image had at the start.
  SetFadePanelAlpha(0.5f * p);
  if (fadeEffect == FADE_EFFECT::POPUP) {
    SetPanelAlpha(SmoothStep(p));
    defaultScale = {Popup(p), Popup(p), 1.0f};
    return;
  }
  // ZOOM, and NOP, which shows its end state at once.
  SetPanelAlpha(p);
  const float s = SmoothStep(p);
  // Blends from ScaleFadeOut to ScaleFadeIn. With the defaults 1.2 and 1.0, s = 0.25 gives 0.25 +
  // 0.9 = 1.15, so the panel shrinks into place.
  const float scale = s * ScaleFadeIn + (1.0f - s) * ScaleFadeOut;
  defaultScale = {scale, scale, 1.0f};
  if (Node* n = panel.Get()) n->SetLocalScale(defaultScale);
}

void MyCanvas::EndFadeOut() {
  count = termFadeOut;
  // Update checks for this mode right after the step to know that the fade has ended.
  mode = MODE::STANDBY;
  node()->SetActive(false);
  if (withDestroy)
    Destroy(node());
  else
    SetPanelAlpha(0.0f);
}

void MyCanvas::StepFadeOut(float dt) {
  count += dt;
  if (count >= termFadeOut || fadeEffect == FADE_EFFECT::NOP) {
    EndFadeOut();
    return;
  }
  const float p = Progress(count, termFadeOut);
  // The fade-out uses the remaining part q: with a term of 0.5 and count at 0.2, p is 0.4, q is
  // 0.6 and the backdrop alpha 0.3. The popup curve is run backwards by feeding it q.
  const float q = 1.0f - p;
  SetFadePanelAlpha(0.5f * q);
  SetPanelAlpha(q);
  if (fadeEffect == FADE_EFFECT::POPUP) {
    defaultScale = {Popup(q), Popup(q), 1.0f};
    return;
  }
  const float s = SmoothStep(p);
  const float scale = s * ScaleFadeOut + (1.0f - s) * ScaleFadeIn;
  defaultScale = {scale, scale, 1.0f};
  if (Node* n = panel.Get()) n->SetLocalScale(defaultScale);
}

// Starts from the panel's present position. Move, Rotate and Zoom set separate bits, so calls made
// in the same frame run together; they share termTtans, and the last call's term holds for all of
// them.
void MyCanvas::Move(const glm::vec3& pos, float trm) {
  Node* p = panel.Get();
  if (!p) return;
  posFr = p->localPosition();
  posTo = pos;
  termTtans = trm;
  count = 0.0f;
  transMode |= TRANS_MOVE;
}

void MyCanvas::Rotate(const glm::vec3& ang, float trm) {
  Node* p = panel.Get();
  if (!p) return;
  angFr = p->localEulerAngles();
  angTo = ang;
  termTtans = trm;
  count = 0.0f;
  transMode |= TRANS_ROTATE;
}

// A zoom moves the panel's base scale, which the step writes to the panel every frame;
// the fades set the base scale anew.
void MyCanvas::Zoom(const glm::vec3& scl, float trm) {
  if (!panel) return;
  // Starts from defaultScale, not the panel's own scale, which may carry the wobble of an idle
  // effect.
  sclFr = defaultScale;
  sclTo = scl;
  termTtans = trm;
  count = 0.0f;
  transMode |= TRANS_ZOOM;
}

void MyCanvas::StepTransform(float dt) {
  Node* p = panel.Get();
  if (!p) {
    // Without a panel the pending transforms are dropped, so the step is not tried again every
    // frame.
    transMode = TRANS_NOP;
    return;
  }
  count += dt;
  const bool done = count >= termTtans;
  // The last step uses exactly 1, so the panel lands on its target however long the frame was. A
  // zero term finishes on the first step.
  const float a = done ? 1.0f : Progress(count, termTtans);
  if (transMode & TRANS_MOVE) p->SetLocalPosition(posFr + (posTo - posFr) * a);
  if (transMode & TRANS_ROTATE) {
    glm::vec3 e;
    // Each axis turns the short way on its own: from 350 to 10, halfway is 350 + 20 * 0.5 = 360.
    for (int i = 0; i < 3; ++i) e[i] = angFr[i] + ShortTurn(angFr[i], angTo[i]) * a;
    p->SetLocalEulerAngles(e);
  }
  if (transMode & TRANS_ZOOM) defaultScale = sclFr + (sclTo - sclFr) * a;
  if (done) transMode = TRANS_NOP;
}

void MyCanvas::StepIdleEffects() {
  Node* p = panel.Get();
  if (!p || effect == NOP) return;
  const float t = cntEff;
  // Swings one degree to either side and overwrites the angles that a running Rotate set earlier
  // in the frame.
  if (effect & SWING) p->SetLocalEulerAngles({0.0f, 0.0f, std::sin(4.0f * t)});
  // The scale is computed from defaultScale, so the one percent wobble does not build up from
  // frame to frame. Width and height follow sine and cosine here and change out of step; SWELL
  // below uses one factor for both.
  if (effect & BUBBLE)
    p->SetLocalScale({defaultScale.x * (1.0f + 0.01f * std::sin(3.0f * t)),
                      defaultScale.y * (1.0f + 0.01f * std::cos(3.0f * t)), 1.0f});
  if (effect & SWELL) {
    const float k = 1.0f + 0.01f * std::sin(3.0f * t);
    p->SetLocalScale({defaultScale.x * k, defaultScale.y * k, 1.0f});
  }
}

void MyCanvas::StepMainImage() {
  Node* mi = mainImage.Get();
  LayoutElement* layout = mainImageLayout.Get();
  if (!mi || !layout || !mi->activeInHierarchy() || mainImageTexSize.x <= 0.0f) return;
  // Keeps the picture's proportions as the layout changes its width: a 200 by 100 texture shown
  // 300 wide needs a height of 150. The test above rules out a zero texture width.
  layout->minHeight = RectTransform(mi).rect().width * (mainImageTexSize.y / mainImageTexSize.x);
}

}  // namespace common

/*
 * Runs a popup from placement to self-destruction. Awake picks the graphic and the base scale, Set
 * turns a viewport point into start and end positions, and Update then derives position, scale and
 * colour from the elapsed time. The first tenth of the life belongs to the entry effect, the last
 * tenth to the exit effect and the rest to the life effect. Set needs the scale computed by Awake,
 * and it writes the motion and effect settings itself, so calls that override them belong after
 * it.
 */
#include "common/system/popup.h"

#include <algorithm>
#include <cmath>

#include "common/routine/mathm.h"
#include "common/system/mui_screen.h"
#include "common/system/smoothing.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

using namespace ember;

namespace common {

namespace {

// True when the two masks share at least one bit: FADE_ZOOM (18 = 16 + 2) answers to both FADE and
// ZOOM.
bool Has(int kind, int bit) {
  return (kind & bit) != 0;
}

float Curve(Popup::MOVE mode, float b) {
  return mode == Popup::STRAIGHT ? b : SmoothStep(b);
}

}  // namespace

void Popup::Awake() {
  text_ = GetComponent<Text>();
  raw_ = GetComponent<RawImage>();
  // A text takes precedence over a raw image as the target of fades and blinking.
  Graphic* g = text_.Get();
  if (!g) g = raw_.Get();
  graphic_ = g;
  // The template is made for the reference screen: it scales with the window like the
  // HUD does.
  defaultScale = glm::vec2(node()->localScale()) * MuiScreen::GetGuiUnit();
  if (Node* canvas = Find("CanvasGUI")) node()->SetParent(canvas, false);
}

Popup* Popup::Set(const glm::vec2& pos, const std::string& txt,
                  const std::shared_ptr<Texture2D>& tex, int id, bool flgFrc) {
  if (id != -1) {
    Node* old = Find("Popup_" + std::to_string(id));
    // The check against this node lets a popup be set again under its own id without removing
    // itself.
    if (old && old != node()) {
      if (!flgFrc) {
        Destroy(node());
        return nullptr;
      }
      DestroyImmediate(old);  // at once: a third popup must not find it again
    }
  }
  float sw = static_cast<float>(Screen::width);
  SetScale2(defaultScale);
  // Both axes use the screen width, so the proportions hold on any window shape. The scale is
  // divided out because the node applies it again: 0.2 of 1000 pixels at scale 2 gives a rectangle
  // of 100, drawn as 200. A zero scale skips the division.
  glm::vec2 size = sizeRate * glm::vec2(sw, sw);
  if (defaultScale.x != 0.0f && defaultScale.y != 0.0f) size /= defaultScale;
  node()->rect.isRect = true;
  node()->rect.sizeDelta = size;
  startPos = Mathm::GetNewGuiPos(pos);
  count = 0.0f;
  if (useEdit) {
    // Passing the template's values through the setters computes finalPos, which needs the
    // startPos assigned above.
    SetDistance(moveDistance, moveModeX, moveModeY);
    SetEffect(effectStart, effectMove, effectFinal, effectParam[0], effectParam[1], effectParam[2]);
  } else {
    SetTime(5.0f, 1.0f);
    SetDistance({0.0f, 0.05f}, SMOOTH, SMOOTH);
    SetEffect(INSTANT, NOP, FADE);
  }
  zOrder = 1.0f;
  node()->name = id == -1 ? "Popup" : "Popup_" + std::to_string(id);
  if (tex)
    if (RawImage* raw = raw_.Get()) raw->texture = tex;
  // An empty text or a null texture leaves the template's content in place.
  if (!txt.empty())
    if (Text* t = text_.Get()) t->text = txt;
  node()->SetLocalPosition({startPos.x, startPos.y, zOrder});
  // Hides the popup until the first Update, which would otherwise be preceded by a full-size
  // appearance.
  if (Has(effectStart, ZOOM) || Has(effectStart, SWELL)) SetScale2(glm::vec2(0.0f));
  if (Has(effectStart, FADE)) SetAlpha(0.0f);
  return this;
}

// Update rebuilds the position from the two end points, so they must be scaled along with the live
// position. The live scale is changed too, because a fade-only entry or exit does not rewrite it.
void Popup::Refit(const glm::vec2& ratio, float unitRatio) {
  startPos *= ratio;
  finalPos *= ratio;
  glm::vec3 p = node()->localPosition();
  node()->SetLocalPosition({p.x * ratio.x, p.y * ratio.y, p.z});
  defaultScale *= unitRatio;
  glm::vec3 s = node()->localScale();
  node()->SetLocalScale({s.x * unitRatio, s.y * unitRatio, s.z});
}

// Without a main camera the popup goes to the centre of the screen.
glm::vec2 Popup::ViewportOf(const glm::vec3& world) const {
  Camera* cam = Camera::main();
  return cam ? glm::vec2(cam->WorldToViewportPoint(world)) : glm::vec2(0.5f);
}

// The world point is projected once, so the popup does not follow later camera or object movement.
Popup* Popup::Set3D(const glm::vec3& vec, const std::string& txt, int id, bool flgFrc) {
  return Set(ViewportOf(vec), txt, nullptr, id, flgFrc);
}

Popup* Popup::Set3D(const glm::vec3& vec, const std::shared_ptr<Texture2D>& tex, int id,
                    bool flgFrc) {
  return Set(ViewportOf(vec), "", tex, id, flgFrc);
}

void Popup::SetTime(float lim, float hld) {
  limitTime = lim;
  holdTime = hld;
}

// vec is a fraction of the screen: 0.05 on a height of 800 moves 40 pixels. It is not stored in
// moveDistance, so a later Set replaces the resulting finalPos.
void Popup::SetDistance(const glm::vec2& vec, MOVE mx, MOVE my) {
  moveModeX = mx;
  moveModeY = my;
  finalPos = startPos + glm::vec2(vec.x * Screen::width, vec.y * Screen::height);
}

// Replaces the whole life effect, including a BLINK bit added by SetBlink, so SetBlink goes after
// this call.
void Popup::SetEffect(EFFECT start, EFFECT move, EFFECT final, const glm::vec2& par0,
                      const glm::vec2& par1, const glm::vec2& par2) {
  effectStart = start;
  effectMove = move;
  effectFinal = final;
  effectParam[0] = par0;
  effectParam[1] = par1;
  effectParam[2] = par2;
  if (Has(start, FADE)) SetAlpha(0.0f);
}

// Adds blinking to the current life effect. The alpha of both colours is ignored, leaving it to
// the fades.
void Popup::SetBlink(const glm::vec4& ca, const glm::vec4& cb, float spd) {
  colA = ca;
  colB = cb;
  blinkSpeed = spd;
  blinkCount = 0.0f;
  effectMove = static_cast<EFFECT>(effectMove | BLINK);
}

void Popup::SetAlpha(float alpha) {
  if (Graphic* g = graphic_.Get()) g->color.a = alpha;
}

void Popup::SetScale2(const glm::vec2& s) {
  node()->SetLocalScale({s.x, s.y, 1.0f});
}

void Popup::Update() {
  // A negative count marks a popup that has already asked for its destruction.
  if (count < 0.0f) return;
  const float L = limitTime;
  const float H = holdTime;
  // d is the fraction of life elapsed; a limit of zero or less counts as finished.
  const float d = L > 0.0f ? count / L : 1.0f;
  const float a = 36.0f * d;

  // Motion: the drift ends holdTime before the end of life.
  float b = L - H > 0.0f ? std::clamp(count / (L - H), 0.0f, 1.0f) : 1.0f;
  glm::vec2 p =
      startPos + (finalPos - startPos) * glm::vec2(Curve(moveModeX, b), Curve(moveModeY, b));
  node()->SetLocalPosition({p.x, p.y, zOrder});

  // With a limit of 5 seconds the entry takes the first 0.5, while 10 * d runs from 0 to 1.
  if (d <= 0.1f) {
    float e = SmoothStep(10.0f * d);
    if (Has(effectStart, FADE)) SetAlpha(e);
    if (Has(effectStart, ZOOM)) SetScale2(e * defaultScale);
    if (Has(effectStart, SWELL)) {
      glm::vec2 q = effectParam[0];
      // The wobble shrinks from 3 to 0 over the entry, being 1.5 at d = 0.05, so the scale settles
      // without a jump.
      glm::vec2 w = 3.0f * (1.0f - 10.0f * d) * glm::vec2(std::sin(a * q.x), std::cos(a * q.y));
      SetScale2((glm::vec2(e) + w) * defaultScale);
    }
  }
  if (d >= 0.9f) {
    float e = d - 0.9f;
    float g = 1.0f - SmoothStep(10.0f * e);
    if (Has(effectFinal, FADE)) SetAlpha(g);
    if (Has(effectFinal, ZOOM)) SetScale2(g * defaultScale);
    if (Has(effectFinal, SWELL)) {
      glm::vec2 q = effectParam[2];
      // The phase runs backwards and the wobble grows from 0, mirroring the entry.
      float a2 = 36.0f * (1.0f - d);
      glm::vec2 w = 3.0f * 10.0f * e * glm::vec2(std::sin(a2 * q.x), std::cos(a2 * q.y));
      SetScale2((glm::vec2(g) + w) * defaultScale);
    }
  }
  if (d > 0.1f && d < 0.9f) {
    // k eases the oscillation in between d = 0.1 and 0.2 and out between 0.8 and 0.9, so it meets
    // the entry and exit at the plain scale.
    float k = 1.0f;
    if (d <= 0.2f)
      k = SmoothStep(10.0f * (d - 0.1f));
    else if (d >= 0.8f)
      k = 1.0f - SmoothStep(10.0f * (d - 0.8f));
    glm::vec2 q = effectParam[1];
    if (Has(effectMove, BUBBLE))
      SetScale2((glm::vec2(std::sin(a), std::cos(a)) * 0.1f * k * q + 1.0f) * defaultScale);
    if (Has(effectMove, SWELL)) SetScale2((q * std::sin(a) * 0.1f * k + 1.0f) * defaultScale);
    // The last entry frame usually falls short of d = 0.1, so the exact scale is restored here.
    if (!Has(effectMove, BUBBLE | SWELL)) SetScale2(defaultScale);
    if (Has(effectMove, FADE)) SetAlpha(1.0f - SmoothStep((d - 0.1f) / 0.8f));
  }
  if (Has(effectMove, BLINK)) {
    // A triangle wave: blinkCount 0, 1, 1.5 and 2 give 0, 1, 0.5 and 0, a full cycle from colA to
    // colB and back.
    float w = 1.0f - std::fabs(std::fmod(blinkCount, 2.0f) - 1.0f);
    if (Graphic* gr = graphic_.Get())
      gr->color = glm::vec4(glm::mix(glm::vec3(colA), glm::vec3(colB), w), gr->color.a);
    blinkCount += Time::deltaTime * blinkSpeed;
  }

  // The end is tested on whole seconds of the count before this frame's step: a limit of 5 ends on
  // the first frame at or past 5, a limit of 2.5 at or past 3.
  float whole = std::floor(count);
  count += Time::deltaTime;
  if (whole >= L) {
    count = -1.0f;
    Destroy(node());
  }
}

}  // namespace common

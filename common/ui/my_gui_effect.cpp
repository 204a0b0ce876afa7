/*
 * Each kind of motion has a running flag, an effect, a counter and a term; the starters set these
 * and enable the component, and Update advances the counters and writes the node's pose and
 * colour. Position, angle and scale effects are shaped by Envelope, and poses are restored from
 * the defaults that SetDefaultPosition captured. A kind that reaches its term restores its default
 * and clears its flag, except a fade, which keeps its last alpha. Once no flag is set, Update
 * disables the component, unless idle button swings are on. The effect fields double as scene
 * settings, read once in Start, and as live state.
 */
#include "common/ui/my_gui_effect.h"

#include <algorithm>
#include <cmath>

#include "common/system/mui.h"
#include "common/system/smoothing.h"
#include "engine/core/random.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

using namespace ember;

namespace common {

namespace {

constexpr float TWO_PI = 6.28318530718f;

// A configured term of 0 means "for ever" for the automatic start of every kind.
float Endless(float term) {
  // StepScale and StepColor stop once the counter reaches the term, so a plain 0 would end on the
  // first step. Infinity is never reached. StepPosition and StepAngle test for 0 themselves, which
  // is why Start passes those terms unchanged.
  return term == 0.0f ? INFINITY : term;
}

bool Has(int kind, int bit) {
  return (kind & bit) != 0;
}

}  // namespace

// --- shared formulas ------------------------------------------------------------------------

float MyGuiEffect::Envelope(float t, float term) {
  // term 0 is an endless effect: it never reaches a die-away.
  if (term > 0.0f && t >= term - 0.5f) return 1.0f - SmoothStep(2.0f * (t + 0.5f - term));
  // The die-away is tested first, so with a term under 1 it takes over before the rise is
  // complete. With term 2 the rise lasts until 0.5 and the die-away begins at 1.5.
  if (t <= 0.5f) return SmoothStep(2.0f * t);
  return 1.0f;
}

float MyGuiEffect::FadeAlpha(EFFECT kind, float f) {
  bool in = Has(kind, FADE_IN);
  // g is how far the element is shown: at f = 0.25 a fade-in has 0.25 and a fade-out 0.75.
  float g = in ? f : 1.0f - f;
  return Has(kind, POPUP) ? SmoothStep(g) : g;
}

float MyGuiEffect::FadeScale(EFFECT kind, float f, float inScale, float outScale) {
  float g = Has(kind, FADE_IN) ? f : 1.0f - f;
  // The angle runs from 40 to 110 degrees, so the scale starts near 0.70, overshoots to about 1.06
  // at g = 0.71 and settles at 1, because sin(110°) is about 0.9397 and the constant fills the
  // gap.
  if (Has(kind, POPUP)) return std::sin(glm::radians(70.0f * g + 40.0f)) + 0.060307384f;
  float s = SmoothStep(g);
  return outScale * s + inScale * (1.0f - s);
}

// --- lifecycle ------------------------------------------------------------------------------

void MyGuiEffect::Awake() {
  Graphic* g = GetComponent<Text>();
  if (!g) g = GetComponent<Image>();
  if (!g) g = GetComponent<RawImage>();
  graphic_ = g;
  // Needs graphic_ to be set already, since the default colour is read through it.
  SetDefaultPosition();
  if (autoButtonAnime) {
    NextIdleSwing();
    isButton_ = GetComponent<Button>() != nullptr;
  }
}

void MyGuiEffect::Start() {
  if (!autoStart && !autoButtonAnime) return;
  if (Has(posEffect, VIBRATE))
    Viblate(posTerm, posParam);
  else if (Has(posEffect, SWAY))
    Sway(posTerm, posSpeed, posParam.x, posParam.y);
  if (Has(angEffect, SWING))
    Swing(angTerm, angSpeed, angParam);
  else if (Has(angEffect, ROTATE))
    Rotate(angTerm, angSpeed);
  if (Has(sclEffect, BUBBLE))
    Effect(BUBBLE, Endless(sclTerm), sclSpeed, sclParam.x, sclParam.y);
  else if (Has(sclEffect, SWELL))
    Effect(SWELL, Endless(sclTerm), sclSpeed, sclParam.x, sclParam.y);
  if (Has(colEffect, BLINK)) Blink(Endless(colTerm), colSpeed, colA, colB);
}

void MyGuiEffect::Update() {
  float dt = RealDeltaTime();
  StepPosition(dt);
  StepAngle(dt);
  StepScale(dt);
  StepColor(dt);
  if (autoButtonAnime) {
    StepIdleSwing(dt);
    return;  // idle buttons keep running and run no fades
  }
  StepFade(dt);
  if (!AnyEffectRunning()) SetEnabled(false);
}

bool MyGuiEffect::AnyEffectRunning() const {
  return posOn_ || angOn_ || sclOn_ || colOn_ || fadOn_;
}

// --- starting -------------------------------------------------------------------------------

void MyGuiEffect::Viblate(float term, const glm::vec2& wid, bool flgNew) {
  // An extension keeps the old width and ignores wid. At counter 1.2 a term of 2 moves the end to
  // 3.2, while a term of 0 makes the vibration endless.
  if (!flgNew && posOn_ && posEffect == VIBRATE && posCount_ > 0.0f) {
    posTerm = term == 0.0f ? 0.0f : posCount_ + term;
  } else {
    posEffect = VIBRATE;
    posTerm = term;
    posParam = wid * MUI::motionScale;
    posCount_ = 0.0f;
    posOn_ = true;
  }
  SetEnabled(true);
}

bool MyGuiEffect::StartKind(bool& on, EFFECT& kind, float& count, float& kindTerm, EFFECT eff,
                            float term) {
  SetEnabled(true);
  // The counter is above 0 only after a step, so a second call before the next Update starts
  // afresh. On false the callers keep the running speed and width.
  if (on && kind == eff && count > 0.0f) {
    kindTerm = count + term;  // extended, not restarted
    return false;
  }
  kind = eff;
  kindTerm = term;
  count = 0.0f;
  on = true;
  return true;
}

void MyGuiEffect::Sway(float term, float spd, float vx, float vy) {
  if (!StartKind(posOn_, posEffect, posCount_, posTerm, SWAY, term)) return;
  posSpeed = spd;
  posParam = glm::vec2(vx, vy) * MUI::motionScale;
}

void MyGuiEffect::Swing(float term, float spd, float wid) {
  if (!StartKind(angOn_, angEffect, angCount_, angTerm, SWING, term)) return;
  angSpeed = spd;
  angParam = wid * MUI::motionScale;
}

void MyGuiEffect::Rotate(float term, float spd) {
  if (StartKind(angOn_, angEffect, angCount_, angTerm, ROTATE, term)) angSpeed = spd;
}

void MyGuiEffect::Effect(EFFECT eff, float term, float spd, float vx, float vy) {
  if (!StartKind(sclOn_, sclEffect, sclCount_, sclTerm, eff, term)) return;
  sclSpeed = spd;
  sclParam = {vx, vy};
}

void MyGuiEffect::Blink(float term, float spd, const glm::vec4& ca, const glm::vec4& cb) {
  colEffect = BLINK;
  colTerm = term;
  colSpeed = spd;
  colA = ca;
  colB = cb;
  colCount_ = 0.0f;
  colOn_ = true;
  SetEnabled(true);
}

void MyGuiEffect::Shine(float term, float spd, const glm::vec4& col) {
  colEffect = SHINE;
  colTerm = term;
  colSpeed = spd;
  colA = col;
  colB = defCol_;
  colCount_ = 0.0f;
  colOn_ = true;
  SetEnabled(true);
}

void MyGuiEffect::FadeIn(EFFECT eff, float term) {
  if (fadOn_ && fadEffect == FADE_IN) return;
  fadEffect = eff;
  fadTerm = term;
  fadCount_ = 0.0f;
  fadOn_ = true;
  node()->SetActive(true);
  // Hides the element at once; otherwise it could be drawn at its old alpha before the first
  // StepFade.
  SetGroupAlpha(0.0f);
  SetEnabled(true);
}

void MyGuiEffect::FadeOut(EFFECT eff, float term) {
  if (fadOn_ && fadEffect == FADE_OUT) return;
  fadEffect = eff;
  fadTerm = term;
  fadCount_ = 0.0f;
  fadOn_ = true;
  SetEnabled(true);
}

void MyGuiEffect::AngleEffectRapidStart() {
  // Jumps to where the envelope's die-away begins, so the effect is at full strength and gone half
  // a second later. Call it after starting the effect, because a fresh start resets both values.
  angCount_ = 0.5f;
  angTerm = 1.0f;
}

void MyGuiEffect::ScaleEffectRapidStart() {
  sclCount_ = 0.5f;
  sclTerm = 1.0f;
}

void MyGuiEffect::Reset() {
  posCount_ = angCount_ = sclCount_ = colCount_ = fadCount_ = 0.0f;
  posEffect = angEffect = sclEffect = colEffect = fadEffect = NOP;
  Node* n = node();
  n->SetLocalPosition(defPos_);
  n->SetLocalEulerAngles(defAng_);
  // defScl_ holds only x and y, so the current z is kept.
  n->SetLocalScale({defScl_.x, defScl_.y, n->localScale().z});
  SetColor(defCol_);
}

// Call this only while no effect displaces the element, or the displaced pose becomes the one
// restored later.
void MyGuiEffect::SetDefaultPosition() {
  Node* n = node();
  defPos_ = n->localPosition();
  defAng_ = n->localEulerAngles();
  defScl_ = glm::vec2(n->localScale());
  defCol_ = GetColor();
}

Graphic* MyGuiEffect::graphic() const {
  return graphic_.Get();
}

glm::vec4 MyGuiEffect::GetColor() const {
  Graphic* g = graphic();
  return g ? g->color : glm::vec4(1.0f);
}

void MyGuiEffect::SetColor(const glm::vec4& col) {
  if (Graphic* g = graphic()) g->color = col;
}

void MyGuiEffect::SetGroupAlpha(float alpha) {
  auto* group = GetComponent<CanvasGroup>();
  if (!group) group = AddComponent<CanvasGroup>();  // fades act on a group alpha
  group->alpha = alpha;
}

// --- per-frame steps ------------------------------------------------------------------------

void MyGuiEffect::StepPosition(float dt) {
  if (!posOn_) return;
  posCount_ += dt;
  Node* n = node();
  // Tested before any offset is applied, so the last frame lands exactly on the default position.
  if (posTerm != 0.0f && posCount_ >= posTerm) {
    n->SetLocalPosition(defPos_);
    posOn_ = false;
    posEffect = NOP;
    return;
  }
  float t = posCount_;
  if (posEffect == VIBRATE) {
    // Offsets start from defPos_ and not from the current position, so the jitter cannot drift.
    n->SetLocalPosition(defPos_ + glm::vec3(Random::Range(-posParam.x, posParam.x),
                                            Random::Range(-posParam.y, posParam.y), 0.0f));
  } else if (posEffect == SWAY) {
    // A larger posSpeed sways more slowly: one cycle takes about 0.7 × posSpeed seconds.
    glm::vec2 d = posParam * 0.1f * Envelope(t, posTerm) * std::cos(9.0f * t / posSpeed);
    n->SetLocalPosition(defPos_ + glm::vec3(d, 0.0f));
  }
}

void MyGuiEffect::StepAngle(float dt) {
  if (!angOn_) return;
  angCount_ += dt;
  Node* n = node();
  if (angTerm != 0.0f && angCount_ >= angTerm) {
    n->SetLocalEulerAngles(defAng_);
    angOn_ = false;
    angEffect = NOP;
    return;
  }
  float t = angCount_;
  if (angEffect == SWING) {
    // angSpeed is the period in seconds and angParam the full width, so 30 swings at most 15
    // degrees each way.
    float z = 0.5f * angParam * Envelope(t, angTerm) * std::sin(TWO_PI * t / angSpeed);
    n->SetLocalEulerAngles({0.0f, 0.0f, z});
  } else if (angEffect == ROTATE) {
    // Counted per frame, so it turns faster at higher frame rates.
    n->SetLocalEulerAngles({0.0f, 0.0f, n->localEulerAngles().z + angSpeed});
  }
}

void MyGuiEffect::StepScale(float dt) {
  if (!sclOn_) return;
  sclCount_ += dt;
  Node* n = node();
  if (sclCount_ >= sclTerm) {
    n->SetLocalScale({defScl_.x, defScl_.y, n->localScale().z});
    sclOn_ = false;
    sclEffect = NOP;
    return;
  }
  float t = sclCount_;
  float env = Envelope(t, sclTerm);
  if (sclEffect == BUBBLE) {
    float a = TWO_PI * t / sclSpeed;
    // Sine on x and cosine on y put the axes a quarter cycle apart, whereas SWELL moves both
    // together. A parameter of 1 gives at most 10 percent.
    n->SetLocalScale({defScl_.x * (1.0f + 0.1f * env * sclParam.x * std::sin(a)),
                      defScl_.y * (1.0f + 0.1f * env * sclParam.y * std::cos(a)), 1.0f});
  } else if (sclEffect == SWELL) {
    float c = std::cos(9.0f * t / sclSpeed);
    n->SetLocalScale({defScl_.x * (1.0f + 0.1f * env * sclParam.x * c),
                      defScl_.y * (1.0f + 0.1f * env * sclParam.y * c), 1.0f});
  }
}

void MyGuiEffect::StepColor(float dt) {
  if (!colOn_) return;
  // The counter runs in units of colSpeed, and so does colTerm: speed 0.5 with term 2 ends after
  // one second.
  colCount_ += colSpeed != 0.0f ? dt / colSpeed : dt;
  if (colCount_ >= colTerm) {
    SetColor(defCol_);
    colOn_ = false;
    colEffect = NOP;
    return;
  }
  float t = colCount_;
  if (colEffect == BLINK) {
    // A triangle wave with a period of 2 counts: p is 0 (colA) at t = 0, 1 (colB) at t = 1 and 0.5
    // at t = 1.5.
    float p = 1.0f - std::fabs(std::fmod(t, 2.0f) - 1.0f);
    glm::vec4 c = GetColor();
    // Blinking changes only the colour channels and keeps the graphic's current alpha.
    SetColor(glm::vec4(glm::mix(glm::vec3(colA), glm::vec3(colB), p), c.a));
  } else if (colEffect == SHINE) {
    SetColor(glm::mix(colA, colB, std::clamp(t / colTerm, 0.0f, 1.0f)));
  }
}

void MyGuiEffect::StepFade(float dt) {
  if (!fadOn_) return;
  fadCount_ += dt;
  float f = fadTerm > 0.0f ? std::clamp(fadCount_ / fadTerm, 0.0f, 1.0f) : 1.0f;
  // Reset sets the kind to NOP but leaves the flag set; without this test FadeAlpha would treat
  // NOP as a fade-out.
  if (fadEffect != NOP) {
    SetGroupAlpha(FadeAlpha(fadEffect, f));
    if (Has(fadEffect, ZOOM) || Has(fadEffect, POPUP)) {
      float s = FadeScale(fadEffect, f, fadeInScale, fadeOutScale);
      node()->SetLocalScale({s, s, node()->localScale().z});
    }
  }
  if (fadCount_ >= fadTerm) {
    fadOn_ = false;
    // Read before the kind is cleared, since the node is deactivated only after a fade-out.
    bool out = Has(fadEffect, FADE_OUT);
    fadEffect = NOP;
    if (out) node()->SetActive(false);
  }
}

void MyGuiEffect::NextIdleSwing() {
  idleCount_ = 0.0f;
  // With the default settings the wait is between 4.5 and 11.5 seconds.
  idleNext_ = autoAnimeInterval + Random::Range(-autoAnimeMargin, autoAnimeMargin);
}

void MyGuiEffect::StepIdleSwing(float dt) {
  idleCount_ += dt;
  // The counter keeps rising during another angle effect, so an overdue swing starts once that one
  // has ended.
  if (idleCount_ < idleNext_ || angOn_) return;
  if (isButton_) {
    auto* button = GetComponent<Button>();
    if (button && button->IsInteractable()) Swing(1.0f, 1.0f, 10.0f);
  } else {
    Node* parent = node()->Parent();
    auto* button = parent ? parent->GetComponent<Button>() : nullptr;
    // A child swings along with its parent button and rests while that button is not interactable;
    // without a parent button it swings regardless.
    if (!button || button->IsInteractable()) Swing(2.0f, 1.0f, 30.0f);
  }
  // A new wait begins even when the swing was skipped, so a button that becomes interactable again
  // does not swing at once.
  NextIdleSwing();
}

}  // namespace common

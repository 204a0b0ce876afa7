#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ember {
class CanvasGroup;
class Graphic;
}  // namespace ember

namespace common {

// Animates one UI element in real time: position (vibrate, sway), angle (swing,
// rotate), scale (bubble, swell), colour (blink, shine) and fades with an optional zoom
// or pop, each kind independently. Idle elements disable the component.
class MyGuiEffect : public ember::Component {
  EMBER_COMPONENT(MyGuiEffect)
 public:
  enum EFFECT : int {
    NOP = 0,
    VIBRATE = 1,
    SWING = 2,
    ROTATE = 4,
    BUBBLE = 8,
    SWELL = 16,
    BLINK = 32,
    SHINE = 64,
    FADE_IN = 128,
    FADE_OUT = 256,
    ZOOM = 512,
    POPUP = 1024,
    SWAY = 2048,
    POSITION = 2049,
    SCALE = 24,
    COLOR = 96,
    FADE_IN_ZOOM = 640,
    FADE_IN_POPUP = 1152,
    FADE_OUT_ZOOM = 768,
    FADE_OUT_POPUP = 1280,
  };

  // Rises over the first 0.5 s of term, dies away over the last 0.5 s; an endless
  // effect (term 0) only rises.
  static float Envelope(float t, float term);
  // Group alpha and zoom scale of a fade at progress f in [0, 1].
  static float FadeAlpha(EFFECT kind, float f);
  static float FadeScale(EFFECT kind, float f, float fadeInScale, float fadeOutScale);

  // --- settings (scene) -----------------------------------------------------------------
  EFFECT posEffect = NOP;
  EFFECT angEffect = NOP;
  EFFECT sclEffect = NOP;
  EFFECT colEffect = NOP;
  EFFECT fadEffect = NOP;
  bool autoStart = false;
  float posTerm = 0.0f, posSpeed = 1.0f;
  glm::vec2 posParam{2.0f, 2.0f};
  float angTerm = 0.0f, angSpeed = 1.0f, angParam = 30.0f;
  float sclTerm = 0.0f, sclSpeed = 1.0f;
  glm::vec2 sclParam{1.0f, 1.0f};
  glm::vec4 colA{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 colB{1.0f, 1.0f, 1.0f, 1.0f};
  float colTerm = 0.0f, colSpeed = 1.0f;
  float fadTerm = 0.5f, fadeInScale = 1.5f, fadeOutScale = 1.5f;
  bool autoButtonAnime = false;
  float autoAnimeInterval = 8.0f, autoAnimeMargin = 3.5f;

  // --- starting effects ------------------------------------------------------------------
  void Viblate(float term, const glm::vec2& wid, bool flgNew = true);
  void Sway(float term, float spd, float vx, float vy);
  void Swing(float term, float spd, float wid);
  void Rotate(float term, float spd);
  void Effect(EFFECT eff, float term, float spd, float vx, float vy);
  void Bubble(float term, float spd, float vx, float vy) { Effect(BUBBLE, term, spd, vx, vy); }
  void Swell(float term, float spd, float vx, float vy) { Effect(SWELL, term, spd, vx, vy); }
  void Blink(float term, float spd, const glm::vec4& ca, const glm::vec4& cb);
  void Shine(float term, float spd, const glm::vec4& col);
  void FadeIn(EFFECT eff, float term);
  void FadeOut(EFFECT eff, float term);
  void AngleEffectRapidStart();
  void ScaleEffectRapidStart();
  void Reset();
  void SetDefaultPosition();
  glm::vec4 GetColor() const;
  void SetColor(const glm::vec4& col);

  // Counters, for callers and tests that follow an effect.
  float posCount() const { return posCount_; }
  float angCount() const { return angCount_; }
  float sclCount() const { return sclCount_; }
  float colCount() const { return colCount_; }
  float fadCount() const { return fadCount_; }
  bool AnyEffectRunning() const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Starts an effect of a kind, or extends the same effect already running (its end
  // moves to counter + term); true when it started afresh.
  bool StartKind(bool& on, EFFECT& kind, float& count, float& kindTerm, EFFECT eff, float term);
  void StepPosition(float dt);
  void StepAngle(float dt);
  void StepScale(float dt);
  void StepColor(float dt);
  void StepFade(float dt);
  void StepIdleSwing(float dt);
  void NextIdleSwing();
  void SetGroupAlpha(float alpha);
  ember::Graphic* graphic() const;

  glm::vec3 defPos_{0.0f};
  glm::vec3 defAng_{0.0f};
  glm::vec2 defScl_{1.0f};
  glm::vec4 defCol_{1.0f};
  bool posOn_ = false, angOn_ = false, sclOn_ = false, colOn_ = false, fadOn_ = false;
  float posCount_ = 0.0f, angCount_ = 0.0f, sclCount_ = 0.0f, colCount_ = 0.0f, fadCount_ = 0.0f;
  float idleCount_ = 0.0f;
  float idleNext_ = 0.0f;
  bool isButton_ = false;
  ember::Handle<ember::Graphic> graphic_;
};

}  // namespace common

#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ember {
class Button;
class Canvas;
class Image;
class Sprite;
}  // namespace ember

namespace common {

class MyCanvas;

// A system button of a menu canvas (corner buttons, sound and music toggles, share,
// review, language...): unfolds and folds with its canvas, swaps its sprites when
// switched, wobbles and blinks for attention, writes its message into the canvas's
// result and runs the fixed action of its type. Timers run on the game's scaled time.
class MyButton : public ember::Component {
  EMBER_COMPONENT(MyButton)
 public:
  enum class TYPE { LEADERBOARD = 0, ACHIEVEMENTS, GOOGLE_PLUS, MY_ADBANNER, MUTE_SOUND, MUTE_MUSIC,
    HELP, SHARE, SHARE_UNDER, SHARE_TEXT, REVIEW, ROTATE, MUTE_NOTIFICATION, PULLDOWN, LANGUAGE,
    INIT_SAVE, BRINDLE, BRINDLE_HELP, OTHER, MAX };
  enum class POSITION { FREE = 0, CORNER_UL, CORNER_UR, CORNER_DL, CORNER_DR };
  enum class MODE { NOP = 0, FADE_IN, INPUT, FADE_OUT };
  enum class EFFECT { NONE = 0, CANVAS, SWELL, BUBBLE, SPRING };
  enum class PHASE { START = 0, NORMAL, FINAL };
  static constexpr float SWELL_SIZE = 0.025f;

  TYPE type = TYPE::LEADERBOARD;  // template field "buttonType"
  POSITION position = POSITION::FREE;
  bool toggle = false, isOn = false;
  std::shared_ptr<ember::Sprite> spriteOn, spriteOnPress, spriteOnFocus, spriteOnDisabled,
      spriteOff, spriteOffPress, spriteOffFocus, spriteOffDisabled;
  std::string message;  // the click message; "" = the node's name
  float FadeTerm = 1.0f;
  MODE mode = MODE::NOP;
  float count = 0.0f;
  EFFECT effect = EFFECT::NONE;

  void OnCLick(const std::string& mes);
  // A click from a cursor: the action runs, no menu result is left behind.
  void ClickByPad(const std::string& mes);
  void Show();
  void Hide();
  void ShowPulldown();
  void FadeOut();
  void Push();
  void Release();
  void ChangeSprite(bool on);
  std::string GetPushButton();
  void Blink(const glm::vec4& ca, const glm::vec4& cb, float spd, float lmt);
  void BlinkStop();
  void Swell(const glm::vec2& param, float spd, float lmt, bool flgRapid);
  void Bubble(const glm::vec2& param, float spd, float lmt, bool flgRapid);
  void ScaleEffect(EFFECT eff, const glm::vec2& param, float spd, float lmt, bool flgRapid);
  void ScaleEffectStop();

  // The message a click sends (message, or the node's name).
  std::string ClickMessage() const;
  bool IsBlinking() const { return blinkEnabled; }
  float BlinkCount() const { return blinkCount; }
  bool IsTaking() const { return nowTake; }
  MyCanvas* Canvas() const;

  void Awake() override;
  void Update() override;

 private:
  void Create();
  void KeepInStep();
  void StepUnfold(float dt);
  void StepFold(float dt);
  void StepEffect(float dt);
  void StepBlink(float dt);
  void CornerWobble();
  void ClickAction();
  void SwitchAction(bool wasOn);
  void Toast(const char* key);
  bool IsCorner() const { return position != POSITION::FREE; }

  bool created = false;
  ember::Handle<MyCanvas> canvas;
  ember::Handle<ember::Image> image;
  ember::Handle<ember::Button> button;
  std::string lastPushButton;
  int clickListener = 0;

  float sclCount = 0.0f, sclLimit = 1.0f, sclPhaseCount = 0.0f, sclSpeed = 1.0f;
  PHASE sclPhase = PHASE::NORMAL;
  glm::vec2 sclScale{0.0f};

  bool blinkEnabled = false;
  glm::vec4 colA{1.0f}, colB{1.0f}, colD{1.0f};
  float blinkCount = 0.0f, blinkLimit = 0.0f, blinkPhaseCount = 0.0f, blinkSpeed = 1.0f;
  PHASE blinkPhase = PHASE::START;
  bool nowTake = false;
};

}  // namespace common

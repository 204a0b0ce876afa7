/*
 * Drives a menu button through its modes: Create finds its parts and hides it, Show starts the
 * unfolding, Update carries it into INPUT, and FadeOut folds it back to NOP. A click comes from
 * the engine button's listener into OnCLick, which notes the message here and on the canvas, runs
 * ClickAction and, for a toggle, flips isOn, runs SwitchAction and changes the sprites. The count
 * field times the folding and then the swell and bubble effects, while the spring and the blink
 * keep their own counters.
 */
#include "common/ui/my_button.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "common/audio/music.h"
#include "common/audio/sound.h"
#include "common/system/localize.h"
#include "common/system/mui.h"
#include "common/system/smoothing.h"
#include "common/ui/my_button_services.h"
#include "common/ui/my_canvas.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

using namespace ember;

namespace common {

namespace {
// The attention blink's pauses come from their own generator, so menus never shift the
// game's random sequence.
float BlinkPause() {
  // The buttons share this one generator, and its fixed seed repeats the same series of pauses in
  // each run.
  static std::minstd_rand rng(20240601u);
  return std::uniform_real_distribution<float>(5.0f, 8.0f)(rng);
}
}  // namespace

void MyButton::Awake() { Create(); }

void MyButton::Create() {
  // Show and ShowPulldown also come here, so a button shown before its Awake has its handles. The
  // flag keeps a later Awake from adding a second listener and hiding the button again.
  if (created) return;
  created = true;
  canvas = node()->GetComponentInParent<MyCanvas>();
  image = GetComponent<Image>();
  button = GetComponent<Button>();
  if (type == TYPE::LEADERBOARD || type == TYPE::ACHIEVEMENTS || type == TYPE::GOOGLE_PLUS) {
    // No online service behind these in this game.
    Destroy(node());
    return;
  }
  if (toggle) {
    // The configured look, without the wobble a switch makes.
    const POSITION kept = position;
    position = POSITION::FREE;
    ChangeSprite(isOn);
    position = kept;
  }
  // The canvas's choice is copied once; a later change of its buttonEffect does not reach this
  // button.
  if (effect == EFFECT::CANVAS && canvas) effect = static_cast<EFFECT>(canvas->buttonEffect);
  if (Button* b = button.Get()) {
    // The listener holds a handle rather than this, so a click after the component is gone does
    // nothing. The message is read at the click, so later changes to it count.
    Handle<MyButton> self(this);
    clickListener = b->onClick.AddListener([self] {
      if (MyButton* me = self.Get()) me->OnCLick(me->ClickMessage());
    });
  }
  Hide();
}

MyCanvas* MyButton::Canvas() const { return canvas.Get(); }

std::string MyButton::ClickMessage() const { return message.empty() ? node()->name : message; }

// --- clicks -----------------------------------------------------------------------------------

void MyButton::OnCLick(const std::string& mes) {
  if (mode != MODE::INPUT) return;
  if (MyCanvas* c = canvas.Get()) c->lastPushButton = mes;
  lastPushButton = mes;
  Sound::Play(Sound::SE::CLICK);
  ClickAction();
  if (toggle) {
    // isOn flips before SwitchAction runs: the OTHER case there reads the new value, while the
    // remaining cases work from wasOn.
    const bool wasOn = isOn;
    isOn = !isOn;
    SwitchAction(wasOn);
    ChangeSprite(isOn);
    return;
  }
  if (IsCorner()) CornerWobble();
}

void MyButton::ClickByPad(const std::string& mes) {
  OnCLick(mes);
  // This also happens when OnCLick ignored the click because of the mode, so an older message
  // nobody has read yet is lost too.
  lastPushButton.clear();
  if (MyCanvas* c = canvas.Get()) c->lastPushButton.clear();
}

void MyButton::ClickAction() {
  MyButtonServices& s = MyButtonServices::Get();
  switch (type) {
    case TYPE::MY_ADBANNER:
      FadeOut();
      s.GameCatalog();
      break;
    case TYPE::HELP: s.ToHelp(); break;
    case TYPE::SHARE: s.TakeScreenShotWithShare(); break;
    case TYPE::SHARE_UNDER:
      // The menu stays out of the picture until the capture is done.
      if (MyCanvas* c = canvas.Get())
        if (auto* cv = c->node()->GetComponent<ember::Canvas>()) cv->SetEnabled(false);
      s.TakeScreenShot();
      // From here Update polls for the end of the capture, switches the canvas back on and then
      // shares the picture.
      nowTake = true;
      break;
    case TYPE::SHARE_TEXT: s.ShareText(); break;
    case TYPE::REVIEW: s.Review(); break;
    case TYPE::LANGUAGE: s.ToLanguageChange(); break;
    case TYPE::INIT_SAVE:
      Prefs::DeleteAll();
      Prefs::Save();
      break;
    case TYPE::BRINDLE:
      // A toggle opens its menu from SwitchAction instead, and then just when it is switched on.
      if (!toggle) s.ToBrindleMenu(false);
      break;
    case TYPE::BRINDLE_HELP:
      if (!toggle) s.ToBrindleMenu(true);
      break;
    case TYPE::OTHER:
      if (MyCanvas* c = canvas.Get()) c->OnCLick(node()->name);
      break;
    default: break;
  }
}

void MyButton::SwitchAction(bool wasOn) {
  switch (type) {
    case TYPE::MUTE_SOUND:
      // On means audible, so the old on state is the new mute value: switching off passes true.
      // KeepInStep reads the setting back with the same inversion.
      Sound::SaveMute(wasOn);
      Toast(wasOn ? "ToastSoundOff" : "ToastSoundOn");
      break;
    case TYPE::MUTE_MUSIC:
      Music::SaveMute(wasOn);
      Toast(wasOn ? "ToastMusicOff" : "ToastMusicOn");
      break;
    case TYPE::ROTATE:
      MUI::OrientationRotate(!wasOn);
      Toast(wasOn ? "ToastRotateOff" : "ToastRotateOn");
      break;
    case TYPE::MUTE_NOTIFICATION: MyButtonServices::Get().SetNotifications(!wasOn); break;
    case TYPE::PULLDOWN:
      for (auto& child : node()->Children())
        if (auto* b = child->GetComponent<MyButton>()) {
          if (wasOn)
            b->Hide();
          else
            b->ShowPulldown();
        }
      break;
    case TYPE::BRINDLE:
      if (!wasOn) MyButtonServices::Get().ToBrindleMenu(false);
      break;
    case TYPE::BRINDLE_HELP:
      if (!wasOn) MyButtonServices::Get().ToBrindleMenu(true);
      break;
    case TYPE::OTHER:
      // A toggle of this type reports twice per click: a node named Foo sends "Foo" from
      // ClickAction and then "Foo_ON" or "Foo_OFF" from here. Both use the node's name, not
      // message.
      if (MyCanvas* c = canvas.Get()) c->OnCLick(node()->name + (isOn ? "_ON" : "_OFF"));
      break;
    default: break;
  }
}

void MyButton::Toast(const char* key) {
  std::string text = Localize::GetText(key);
  // A key without a text is shown as it stands.
  MUI::ShowToast(text.empty() ? std::string(key) : text);
  // The switches that show a toast depend on this call to save the prefs; the notification switch
  // does not pass here.
  Prefs::Save();
}

std::string MyButton::GetPushButton() {
  std::string result;
  // The swap empties the stored message, so a click is handed out once and the next call returns
  // an empty string.
  result.swap(lastPushButton);
  return result;
}

// --- modes ------------------------------------------------------------------------------------

void MyButton::Show() {
  Create();
  // Create may just have asked for this node's destruction, for a type without a service.
  if (IsDestroyRequested() || node()->IsDestroyRequested()) return;
  // A button already unfolding or open is left alone; one that is folding starts over from zero
  // height.
  if (mode != MODE::NOP && mode != MODE::FADE_OUT) return;
  mode = MODE::FADE_IN;
  count = 0.0f;
  Node* parent = node()->Parent();
  if (MyButton* owner = parent ? parent->GetComponent<MyButton>() : nullptr) {
    // An item of a pull-down opens only with it.
    if (owner->isOn) node()->SetActive(true);
    return;
  }
  node()->SetActive(true);
  // Zero height from the start keeps the button from appearing at full size before the first
  // StepUnfold.
  node()->SetLocalScale({1.0f, 0.0f, 1.0f});
  if (Image* img = image.Get()) img->SetEnabled(true);
}

// Does not test the old mode, because Show may already have put a closed item into FADE_IN while
// leaving its node inactive.
void MyButton::ShowPulldown() {
  Create();
  node()->SetActive(true);
  mode = MODE::FADE_IN;
  count = 0.0f;
  node()->SetLocalScale({1.0f, 0.0f, 1.0f});
  if (Image* img = image.Get()) img->SetEnabled(true);
}

void MyButton::Hide() {
  mode = MODE::NOP;
  if (Image* img = image.Get()) img->SetEnabled(false);
  node()->SetActive(false);
}

void MyButton::FadeOut() {
  if (mode != MODE::FADE_IN && mode != MODE::INPUT) return;
  mode = MODE::FADE_OUT;
  count = 0.0f;
}

// Sets state and look without the switch action. For the types KeepInStep follows, the real
// setting wins again at the next Update, and the same goes for Release.
void MyButton::Push() {
  isOn = true;
  ChangeSprite(true);
}

void MyButton::Release() {
  isOn = false;
  ChangeSprite(false);
}

void MyButton::ChangeSprite(bool on) {
  const auto& main = on ? spriteOn : spriteOff;
  // Without a sprite for the state the look stays as it was, and a corner button does not wobble
  // either.
  if (!main) return;
  if (Image* img = image.Get()) img->sprite = main;
  if (Button* b = button.Get()) {
    b->spriteState.highlightedSprite = on ? spriteOnFocus : spriteOffFocus;
    b->spriteState.pressedSprite = on ? spriteOnPress : spriteOffPress;
    b->spriteState.selectedSprite = nullptr;
    b->spriteState.disabledSprite = on ? spriteOnDisabled : spriteOffDisabled;
  }
  if (IsCorner()) CornerWobble();
}

// --- effects ----------------------------------------------------------------------------------

void MyButton::CornerWobble() {
  // The swing starts at full strength, holds for sclLimit / sclSpeed = 0.25 seconds and dies away
  // in another 0.25. It ends in EFFECT::NONE, so a swell or bubble that ran before does not come
  // back.
  effect = EFFECT::SPRING;
  sclPhase = PHASE::NORMAL;
  sclCount = 0.0f;
  sclPhaseCount = 0.0f;
  sclLimit = 1.0f;
  sclSpeed = 4.0f;
  sclScale = {0.15f, 0.15f};
}

// The requested effect is ignored: Swell and Bubble both run the spring and differ just by the
// numbers passed in. Unless flgRapid is set, the swing grows from nothing.
void MyButton::ScaleEffect(EFFECT, const glm::vec2& param, float spd, float lmt, bool flgRapid) {
  effect = EFFECT::SPRING;
  sclScale = param;
  sclSpeed = spd;
  sclLimit = lmt;
  sclPhase = flgRapid ? PHASE::NORMAL : PHASE::START;
  sclCount = 0.0f;
  sclPhaseCount = 0.0f;
}

void MyButton::Swell(const glm::vec2& param, float spd, float lmt, bool flgRapid) {
  ScaleEffect(EFFECT::SWELL, param, spd, lmt, flgRapid);
}

void MyButton::Bubble(const glm::vec2& param, float spd, float lmt, bool flgRapid) {
  ScaleEffect(EFFECT::BUBBLE, param, spd, lmt, flgRapid);
}

void MyButton::ScaleEffectStop() {
  // The spring then fades out over 1 / sclSpeed seconds. The SWELL and BUBBLE effects do not read
  // this phase and carry on.
  sclPhase = PHASE::FINAL;
  sclPhaseCount = 0.0f;
}

void MyButton::Blink(const glm::vec4& ca, const glm::vec4& cb, float spd, float lmt) {
  colA = ca;
  colB = cb;
  // White is the resting colour: the blink blends in from it and returns to it.
  colD = glm::vec4(1.0f);
  blinkSpeed = spd;
  blinkLimit = lmt;
  blinkPhase = PHASE::START;
  blinkPhaseCount = 0.0f;
  blinkCount = 0.0f;
  blinkEnabled = true;
}

void MyButton::BlinkStop() {
  blinkPhase = PHASE::FINAL;
  blinkPhaseCount = 0.0f;
}

// --- the frame ----------------------------------------------------------------------------------

void MyButton::KeepInStep() {
  bool want = isOn;
  switch (type) {
    case TYPE::MUTE_SOUND: want = !Sound::mute; break;
    case TYPE::MUTE_MUSIC: want = !Music::mute; break;
    case TYPE::ROTATE: want = MUI::canRotate; break;
    case TYPE::MUTE_NOTIFICATION: want = MyButtonServices::Get().NotificationsOn(); break;
    default: return;
  }
  // A setting changed elsewhere reaches the button here through ChangeSprite alone, so nothing is
  // saved again and no toast appears.
  if (want == isOn) return;
  isOn = want;
  ChangeSprite(isOn);
}

void MyButton::Update() {
  const float dt = Time::deltaTime;
  KeepInStep();
  switch (mode) {
    case MODE::FADE_OUT: StepFold(dt); break;
    case MODE::INPUT: StepEffect(dt); break;
    case MODE::FADE_IN: StepUnfold(dt); break;
    default: break;
  }
  if (IsCorner() && !blinkEnabled) {
    // blinkCount has two uses: seconds to wait while idle, and colour phase while blinking. A
    // blink starts from the drawn pause and adds about 2 to it, so a draw of 6 leads to a wait of
    // about 8 seconds afterwards. It begins at 0, so a corner button blinks on its first Update.
    blinkCount -= dt;
    if (blinkCount <= 0.0f) {
      colA = {0.5f, 0.5f, 0.5f, 1.0f};
      colB = {1.0f, 0.5f, 0.5f, 1.0f};
      colD = glm::vec4(1.0f);
      blinkSpeed = 3.0f;
      blinkLimit = 0.5f;
      blinkPhase = PHASE::START;
      blinkPhaseCount = 0.0f;
      blinkCount = BlinkPause();
      blinkEnabled = true;
    }
  }
  if (blinkEnabled) StepBlink(dt);
  if (nowTake && MyButtonServices::Get().EndOfTakeScreenShot()) {
    if (MyCanvas* c = canvas.Get())
      if (auto* cv = c->node()->GetComponent<ember::Canvas>()) cv->SetEnabled(true);
    MyButtonServices::Get().ShareImage();
    nowTake = false;
  }
}

void MyButton::StepUnfold(float dt) {
  count += dt;
  if (count >= FadeTerm) {
    count = FadeTerm;
    mode = MODE::INPUT;
  }
  // With a FadeTerm of 0 the button is open after one step, and the test gives full scale instead
  // of dividing by zero. Corner buttons grow in both directions, others in height.
  const float s = SmoothStep(FadeTerm > 0.0f ? count / FadeTerm : 1.0f);
  node()->SetLocalScale(IsCorner() ? glm::vec3(s, s, 1.0f) : glm::vec3(1.0f, s, 1.0f));
}

void MyButton::StepFold(float dt) {
  count += dt;
  if (count >= FadeTerm) {
    count = FadeTerm;
    mode = MODE::NOP;
    node()->SetLocalScale({1.0f, 0.0f, 1.0f});
    node()->SetActive(false);
    return;
  }
  const float s = SmoothStep(FadeTerm > 0.0f ? count / FadeTerm : 1.0f);
  node()->SetLocalScale({1.0f, 1.0f - s, 1.0f});
}

void MyButton::StepEffect(float dt) {
  const float c = count;
  count += dt;
  // An effect without a case below writes scale 1, so a scale set from outside does not last while
  // the mode is INPUT.
  glm::vec2 s{1.0f, 1.0f};
  switch (effect) {
    case EFFECT::SWELL: s = glm::vec2(1.0f + SWELL_SIZE * std::sin(4.5f * c)); break;
    case EFFECT::BUBBLE:
      s = {1.0f + 0.025f * std::sin(4.5f * c), 1.0f + 0.025f * std::cos(4.5f * c)};
      break;
    case EFFECT::SPRING: {
      sclPhaseCount += dt * sclSpeed;
      float f = 1.0f;
      switch (sclPhase) {
        case PHASE::START:
          f = std::min(sclPhaseCount, 1.0f);
          // The phase counter is not reset here, so sclLimit includes the rise. With speed 2 and
          // limit 3, the swing rises for 0.5 seconds, holds for 1 and fades for 0.5.
          if (sclPhaseCount >= 1.0f) sclPhase = PHASE::NORMAL;
          break;
        case PHASE::NORMAL:
          if (sclPhaseCount >= sclLimit) {
            sclPhase = PHASE::FINAL;
            sclPhaseCount = 0.0f;
          }
          break;
        case PHASE::FINAL:
          f = std::max(0.0f, 1.0f - sclPhaseCount);
          if (sclPhaseCount >= 1.0f) effect = EFFECT::NONE;
          break;
      }
      const float w = sclCount;
      sclCount += dt * sclSpeed;
      // Sine and cosine make one side stretch while the other is midway: a corner wobble opens at
      // x 1 and y 1.15. sclCount runs on through the phase changes, so the swing does not jump.
      s = {1.0f + f * sclScale.x * std::sin(9.0f * w), 1.0f + f * sclScale.y * std::cos(9.0f * w)};
      break;
    }
    default: break;
  }
  node()->SetLocalScale({s.x, s.y, 1.0f});
}

void MyButton::StepBlink(float dt) {
  const float t = blinkCount;
  // A triangle wave of period 2: t = 0, 0.5, 1, 1.5 gives k = 0, 0.5, 1, 0.5, so the colour goes
  // from colA to colB and back.
  const float k = 1.0f - std::abs(std::fmod(t, 2.0f) - 1.0f);
  const glm::vec4 col = colA + (colB - colA) * k;
  blinkPhaseCount += dt * blinkSpeed;
  glm::vec4 shown = col;
  const float a = std::clamp(blinkPhaseCount, 0.0f, 1.0f);
  switch (blinkPhase) {
    case PHASE::START:
      shown = colD + (col - colD) * a;
      // As with the spring, the counter runs on into NORMAL; a limit of 1 or less, such as the
      // corner blink's 0.5, ends that phase on its first step.
      if (blinkPhaseCount >= 1.0f) blinkPhase = PHASE::NORMAL;
      break;
    case PHASE::NORMAL:
      if (blinkPhaseCount >= blinkLimit) {
        blinkPhase = PHASE::FINAL;
        blinkPhaseCount = 0.0f;
      }
      break;
    case PHASE::FINAL:
      shown = col + (colD - col) * a;
      // By now a is 1, so the last colour written is exactly colD.
      if (blinkPhaseCount >= 1.0f) blinkEnabled = false;
      break;
  }
  if (Image* img = image.Get()) img->color = shown;
  blinkCount += dt * blinkSpeed;
}

}  // namespace common

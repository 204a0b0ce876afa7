#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "common/audio/audio_table_id.h"
#include "common/audio/sound.h"
#include "common/system/sign_tween.h"
#include "common/system/signboard_script.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/platform/screen.h"

namespace ember {
class Canvas;
class LineRenderer;
class RawImage;
class Texture2D;
}  // namespace ember

namespace common {

// A picture on the GUI canvas that plays a script of timed actions (moves, zooms,
// turns, tints, fades, screen fades and flashes, sounds, music, a tail towards a point
// in the scene) on its own real-time clock, and raises IsPeriod / IsBattiEnd for its
// caller to poll. Positions are pixels from the canvas centre.
//
// Callers build a sign in a fixed pattern: SetTexture, Init at a viewport point, fit
// the size, optionally SetAnchor, add actions.
class Signboard : public ember::Component, public SignboardScript {
  EMBER_COMPONENT(Signboard)
 public:
  static constexpr int MODE_NOP = 0;
  static constexpr int MODE_FADE_IN = 1;
  static constexpr int MODE_FADE_OUT = 2;
  static constexpr int MODE_TAIL_MOVE = 1;
  static constexpr int MODE_TAIL_BACK = 2;
  static constexpr SMOOTH_MODE SMOOTH_STEP = SMOOTH_MODE::SMOOTH_STEP;

  Signboard();
  ~Signboard() override;

  // --- building the script (each takes the first free slot; ignored when full) -----
  void AddMove(float time, float term, const glm::vec3& pos, SMOOTH_MODE mode = SMOOTH_STEP);
  void AddZoom(float time, float term, const glm::vec3& scl, SMOOTH_MODE mode = SMOOTH_STEP);
  void AddZoom(float time, float term, float scl, SMOOTH_MODE mode = SMOOTH_STEP);
  void AddRotate(float time, float term, const glm::vec3& ang, SMOOTH_MODE mode = SMOOTH_STEP);
  void AddColor(float time, float term, const glm::vec4& col);
  void AddFadeIn(float time, float term);
  void AddFadeOut(float time, float term);
  void AddScreenFadeIn(float time, float term, const glm::vec4& col);
  void AddScreenFadeOut(float time, float term, const glm::vec4& col);
  // The term goes in as the flash speed.
  void AddScreenFlash(float time, float term, const glm::vec4& col);
  // Stops a running flash; never starts one.
  void AddScreenFlash(float time);
  void AddTailMove(float time, float term, const glm::vec3& pos, float wid, const glm::vec4& colT,
                   const glm::vec4& colB);
  void AddTailBack(float time, float term);
  void AddStack(float time);
  void AddTexture(float time, const std::string& textureName);
  void AddSound(float time, AudioTableId clp);  // a game effect
  void AddSound(float time, Sound::SE clp);     // a system effect
  void AddMusic(float time, AudioTableId clp);
  void AddMusicPitch(float time, AudioTableId clp, float pitch, float vol);
  void AddPeriod(float time);
  void AddEnd(float time);
  void AddLabel(float time, const std::string& label);
  // Jumps back to the label (added before it) times + 1 times; −1 = endlessly.
  void AddLoop(float time, const std::string& label, int times = -1);

  // Empties the script and stops every effect; the tail is removed.
  void BattiReset();

  // --- placement ----------------------------------------------------------------------
  // Places and starts the sign at a viewport point (z ignored), invisible until a fade-in
  // or colour action.
  void Init(const glm::vec3& pos);
  void Init(const glm::vec3& pos, int sourceW, int sourceH);
  void Init(int sourceW, int sourceH);
  // Resets and hides the sign.
  void Init();
  void Disable();
  // A new script on the sign as it stands (position, scale, rotation, colour, texture).
  void Cont();

  // Loads "Texture/Signboard/" + name and renames the node "Signboard_" + name.
  void SetTexture(const std::string& textureName);
  void SetTexture(const std::shared_ptr<ember::Texture2D>& tex);
  // Size from a fraction of the screen width (height) and the texture's aspect.
  void SetScaleFitX(float rate);
  void SetScaleFitY(float rate);
  // After the screen's size changed by ratio (new / old, per axis): the sign keeps its
  // place relative to the screen, its pending and running moves too, and a sign fitted
  // to the screen's width or height is fitted again.
  void Refit(const glm::vec2& ratio);
  void SetScale(const glm::vec3& scl);
  void SetScaleAdjustInScreen(const glm::vec2& play);
  void SetAnchor(int anc);
  glm::vec2 InsetAdjustByAnchor() const;
  void SetTailObject(ember::Node* obj) { tailTargetObj = obj; }

  // --- direct effects (the script uses them too) ----------------------------------------
  void MoveTarget(const glm::vec3& pos, float term, SMOOTH_MODE mode);
  void ZoomTarget(const glm::vec3& scl, float term, SMOOTH_MODE mode);
  void RotateTarget(const glm::vec3& ang, float term, SMOOTH_MODE mode);
  void ColorChange(const glm::vec4& col, float term);
  void FadeIn(float trm) { FadeIn(trm, -1.0f); }
  // trmDisp: seconds fully shown before fading out by itself; −1 = stay.
  void FadeIn(float trm, float trmDisp);
  void FadeOut(float trm);
  void TailMove(const glm::vec3& posTail, float term, float wid, const glm::vec4& colT,
                const glm::vec4& colB);
  void TailBack(float term);
  void SetStack();

  // --- state ------------------------------------------------------------------------------
  int mode = MODE_NOP;
  float count = 0.0f;
  float term = 0.0f;
  float remainTime = -1.0f;

  SignTween<glm::vec3> move;
  SignTween<glm::vec3> zoom;
  SignTween<glm::vec3> rotate;
  SignTween<glm::vec4> color;

  int modeTail = 0;
  float tailCount = 0.0f;
  float tailTerm = 0.0f;
  glm::vec3 tailFr{0.0f};
  glm::vec3 tailTo{0.0f};
  glm::vec3 tailPos{0.0f};
  ember::Handle<ember::Node> tailTargetObj;
  ember::Handle<ember::LineRenderer> objTail;

  int anchor = 4;
  glm::vec3 defaultScale{1.0f};
  ember::Rect worldRect;
  std::shared_ptr<ember::Texture2D> texture;
  glm::vec3 basePosition{0.0f};
  glm::vec3 baseSize{1.0f};

  ember::Handle<ember::Canvas> canvasGUI;
  ember::Handle<ember::RawImage> cmpRaw;

  // The world point under the sign's place on the screen (the tail's base).
  glm::vec3 SignWorldPosition() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  void FireSlot(int i) override;
  void OnEnd() override;

 private:
  int fitAxis_ = -1;  // 0 fitted to the width, 1 to the height, -1 not fitted
  float fitRate_ = 0.0f;
  void UpdateWorldRect();
  glm::vec3 PlaneOffset() const;
  void SetRawColor(const glm::vec4& col);
  glm::vec4 RawColor() const;
  void SetRawEnabled(bool on);
  void ApplyRawEnabled();
  void DestroyTail();

  // What the script asked for; the picture only shows when there is one, so a missing
  // texture leaves the sign empty instead of a white box.
  bool rawWanted_ = true;
  void FadeStep(float dt);
  void TailStep(float dt);
};

}  // namespace common

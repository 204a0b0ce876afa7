/*
 * Runs one picture on the GUI canvas from a table of timed actions. The Add functions convert
 * their arguments and store them in the columns of a slot, RunScript hands due slots to FireSlot,
 * and FireSlot calls the same effect functions that callers may use directly. These either apply a
 * value at once or set up a tween, fade or tail state that Update then advances frame by frame in
 * real time. Sizes and the script depend on defaultScale, so the order is texture, Init, fit or
 * scale, then actions.
 */
#include "common/system/signboard.h"

#include <cmath>

#include "common/audio/music.h"
#include "common/routine/mathm.h"
#include "common/system/mui.h"
#include "common/system/smoothing.h"
#include "engine/core/debug.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"

using namespace ember;

namespace common {

namespace {

// Turns a viewport point into a canvas position and drops z, so a sign stays at depth 0 whatever
// the caller passes.
glm::vec3 GuiPos(const glm::vec3& viewport) {
  glm::vec2 p = Mathm::GetNewGuiPos({viewport.x, viewport.y});
  return {p.x, p.y, 0.0f};
}

}  // namespace

// Constructor and destructor are defined here, where the engine types that the header only
// forward-declares are complete.
Signboard::Signboard() = default;
Signboard::~Signboard() = default;

// --- lifecycle -----------------------------------------------------------------------------

void Signboard::Awake() {
  if (Node* canvasNode = Find("CanvasGUI")) {
    canvasGUI = canvasNode->GetComponent<Canvas>();
    node()->SetParent(canvasNode, true);
  } else {
    Debug::LogWarning("Signboard '{}': there is no node CanvasGUI", node()->name);
  }
  cmpRaw = GetComponent<RawImage>();
  // The component's own enabled state is taken over as the wanted state before ApplyRawEnabled may
  // switch it off for lack of a texture. In the other order, a picture without a texture yet would
  // count as unwanted and stay hidden when one arrives.
  if (RawImage* raw = cmpRaw.Get()) rawWanted_ = raw->enabled();
  ApplyRawEnabled();
  // The node needs its rect before SetAnchor writes a pivot to it.
  if (!node()->rect.isRect) RectTransform(node()).MakeRect();
  SetAnchor(anchor);
}

void Signboard::Start() {
  UpdateWorldRect();
}

// Only a tail on a node of its own is destroyed here. A line renderer on the sign's own node goes
// with that node.
void Signboard::OnDestroy() {
  // At once: the sign may be going with its whole scene, after which no queue is flushed.
  if (LineRenderer* lr = objTail.Get())
    if (lr->node() != node()) DestroyImmediate(lr->node());
  objTail.Reset();
}

void Signboard::Update() {
  float dt = RealDeltaTime();
  // The script runs before the steps below, so an effect fired in this frame also takes its first
  // step in this frame.
  RunScript(dt);
  Node* n = node();
  if (move.IsRun) {
    n->SetLocalPosition(move.Step(dt));
    if (LineRenderer* lr = objTail.Get()) lr->SetPosition(1, SignWorldPosition());
  }
  if (zoom.IsRun) n->SetLocalScale(zoom.Step(dt));
  if (rotate.IsRun) n->SetLocalEulerAngles(rotate.Step(dt));
  // Comes after the move step, so a tail on its way back heads for the place the sign has in this
  // frame.
  TailStep(dt);
  if (color.IsRun) SetRawColor(color.Step(dt));
  // Comes after the colour tween on purpose of order: while a fade runs, its white and alpha
  // overwrite the tint that the tween has just written.
  FadeStep(dt);
}

// --- the script -----------------------------------------------------------------------------

void Signboard::FireSlot(int i) {
  switch (batAct[i]) {
    case ACTION::MOVE:
      MoveTarget(batPos[i], batTerm[i], static_cast<SMOOTH_MODE>(batPara[i]));
      break;
    case ACTION::ZOOM:
      ZoomTarget(batPos[i], batTerm[i], static_cast<SMOOTH_MODE>(batPara[i]));
      break;
    case ACTION::ROTATE:
      RotateTarget(batPos[i], batTerm[i], static_cast<SMOOTH_MODE>(batPara[i]));
      break;
    case ACTION::COLOR:
      ColorChange(batCol[i], batTerm[i]);
      break;
    case ACTION::FADE_IN:
      FadeIn(batTerm[i]);
      break;
    case ACTION::FADE_OUT:
      FadeOut(batTerm[i]);
      break;
    case ACTION::SCREEN_FADE_IN:
      MUI::FadeIn(batTerm[i], batCol[i]);
      break;
    case ACTION::SCREEN_FADE_OUT:
      MUI::FadeOut(batTerm[i], batCol[i]);
      break;
    case ACTION::SCREEN_FLASH:
      MUI::FlashStart(batTerm[i], batCol[i]);
      break;
    case ACTION::SCREEN_FLASH_STOP:
      MUI::FlashStop();
      break;
    case ACTION::TAIL_MOVE:
      TailMove(batPos[i], batTerm[i], batParf[i], batCol[i], batCol2[i]);
      break;
    case ACTION::TAIL_BACK:
      TailBack(batTerm[i]);
      break;
    case ACTION::STACK:
      SetStack();
      break;
    case ACTION::TEXTURE:
      SetTexture(batName[i]);
      break;
    case ACTION::SOUND:
      Sound::Play(AudioTableId(batPara[i]));
      break;
    case ACTION::SYSTEM_SOUND:
      Sound::Play(static_cast<Sound::SE>(batPara[i]));
      break;
    case ACTION::MUSIC:
      Music::Cont(AudioTableId(batPara[i]));
      break;
    case ACTION::MUSIC_PITCH:
      // For this action batTerm carries the pitch, not a duration, and batParf the volume.
      Music::Cont(AudioTableId(batPara[i]), batTerm[i], batParf[i]);
      break;
    default:  // the table handles PERIOD, END, LABEL and LOOP
      break;
  }
}

// Hides the node and stops the component. Init with a position, or Cont, turns both on again.
void Signboard::OnEnd() {
  node()->SetActive(false);
  SetEnabled(false);
}

// The viewport point becomes canvas pixels now, not when the slot fires, which is why Refit has to
// rescale stored moves. A negative index means the table is full, and the return keeps it from
// being used on the arrays.
void Signboard::AddMove(float time, float term, const glm::vec3& pos, SMOOTH_MODE mode) {
  int i = AddAction(ACTION::MOVE, time);
  if (i < 0) return;
  batPos[i] = GuiPos(pos);
  batTerm[i] = term;
  batPara[i] = static_cast<int>(mode);
}

// The target is relative to defaultScale as it is at this call: with a defaultScale of 2, a zoom
// to 0.5 is stored as 1. Sizing the sign later does not change zooms already stored.
void Signboard::AddZoom(float time, float term, const glm::vec3& scl, SMOOTH_MODE mode) {
  int i = AddAction(ACTION::ZOOM, time);
  if (i < 0) return;
  batPos[i] = scl * defaultScale;
  batTerm[i] = term;
  batPara[i] = static_cast<int>(mode);
}

void Signboard::AddZoom(float time, float term, float scl, SMOOTH_MODE mode) {
  AddZoom(time, term, glm::vec3(scl), mode);
}

void Signboard::AddRotate(float time, float term, const glm::vec3& ang, SMOOTH_MODE mode) {
  int i = AddAction(ACTION::ROTATE, time);
  if (i < 0) return;
  batPos[i] = ang;
  batTerm[i] = term;
  batPara[i] = static_cast<int>(mode);
}

void Signboard::AddColor(float time, float term, const glm::vec4& col) {
  int i = AddAction(ACTION::COLOR, time);
  if (i < 0) return;
  batCol[i] = col;
  batTerm[i] = term;
}

void Signboard::AddFadeIn(float time, float term) {
  int i = AddAction(ACTION::FADE_IN, time);
  if (i >= 0) batTerm[i] = term;
}

void Signboard::AddFadeOut(float time, float term) {
  int i = AddAction(ACTION::FADE_OUT, time);
  if (i >= 0) batTerm[i] = term;
}

void Signboard::AddScreenFadeIn(float time, float term, const glm::vec4& col) {
  int i = AddAction(ACTION::SCREEN_FADE_IN, time);
  if (i < 0) return;
  batTerm[i] = term;
  batCol[i] = col;
}

void Signboard::AddScreenFadeOut(float time, float term, const glm::vec4& col) {
  int i = AddAction(ACTION::SCREEN_FADE_OUT, time);
  if (i < 0) return;
  batTerm[i] = term;
  batCol[i] = col;
}

void Signboard::AddScreenFlash(float time, float term, const glm::vec4& col) {
  int i = AddAction(ACTION::SCREEN_FLASH, time);
  if (i < 0) return;
  batTerm[i] = term;
  batCol[i] = col;
}

void Signboard::AddScreenFlash(float time) {
  AddAction(ACTION::SCREEN_FLASH_STOP, time);
}

// The point is stored as given, without GuiPos, because the tail is drawn in the scene and not on
// the canvas.
void Signboard::AddTailMove(float time, float term, const glm::vec3& pos, float wid,
                            const glm::vec4& colT, const glm::vec4& colB) {
  int i = AddAction(ACTION::TAIL_MOVE, time);
  if (i < 0) return;
  batPos[i] = pos;
  batTerm[i] = term;
  batParf[i] = wid;
  batCol[i] = colT;
  batCol2[i] = colB;
}

void Signboard::AddTailBack(float time, float term) {
  int i = AddAction(ACTION::TAIL_BACK, time);
  if (i >= 0) batTerm[i] = term;
}

void Signboard::AddStack(float time) {
  AddAction(ACTION::STACK, time);
}

void Signboard::AddTexture(float time, const std::string& textureName) {
  int i = AddAction(ACTION::TEXTURE, time);
  if (i >= 0) batName[i] = textureName;
}

void Signboard::AddSound(float time, AudioTableId clp) {
  int i = AddAction(ACTION::SOUND, time);
  if (i >= 0) batPara[i] = clp.index;
}

void Signboard::AddSound(float time, Sound::SE clp) {
  int i = AddAction(ACTION::SYSTEM_SOUND, time);
  if (i >= 0) batPara[i] = static_cast<int>(clp);
}

void Signboard::AddMusic(float time, AudioTableId clp) {
  int i = AddAction(ACTION::MUSIC, time);
  if (i >= 0) batPara[i] = clp.index;
}

void Signboard::AddMusicPitch(float time, AudioTableId clp, float pitch, float vol) {
  int i = AddAction(ACTION::MUSIC_PITCH, time);
  if (i < 0) return;
  batPara[i] = clp.index;
  batTerm[i] = pitch;
  batParf[i] = vol;
}

void Signboard::AddPeriod(float time) {
  AddAction(ACTION::PERIOD, time);
}

void Signboard::AddEnd(float time) {
  AddAction(ACTION::END, time);
}

void Signboard::AddLabel(float time, const std::string& label) {
  int i = AddAction(ACTION::LABEL, time);
  if (i >= 0) batName[i] = label;
}

void Signboard::AddLoop(float time, const std::string& label, int times) {
  // The label is resolved to a slot number now, so it must already be in the table. Texture names
  // share batName with labels, so a label should differ from any texture name added before it.
  int target = FindLabel(label);
  int i = AddAction(ACTION::LOOP, time);
  if (i < 0) return;
  batPara[i] = target;
  batLast[i] = times;
}

// Position, scale, rotation and picture colour are not written here, which is what lets Cont start
// a new script from the sign's present look.
void Signboard::BattiReset() {
  ClearScript();
  move.Stop();
  zoom.Stop();
  rotate.Stop();
  color.Stop();
  mode = MODE_NOP;
  modeTail = 0;
  DestroyTail();
}

// --- placement ------------------------------------------------------------------------------

void Signboard::Init(const glm::vec3& pos) {
  Node* n = node();
  n->SetLocalPosition(GuiPos(pos));
  n->SetLocalScale(glm::vec3(1.0f));
  n->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  SetRawColor(glm::vec4(0.0f));
  tailTargetObj.Reset();
  UpdateWorldRect();
  BattiReset();
  n->SetActive(true);
  SetEnabled(true);
}

// The two sizes are ignored; the size comes from the fit functions.
void Signboard::Init(const glm::vec3& pos, int, int) {
  Init(pos);
}

void Signboard::Init(int, int) {
  Init(glm::vec3(0.0f));
}

// Init with a position activates the node, so hiding it has to come last. The component itself
// stays enabled, unlike after Disable.
void Signboard::Init() {
  Init(glm::vec3(0.5f, 0.5f, 0.0f));
  node()->SetActive(false);
}

void Signboard::Disable() {
  Init();
  node()->SetActive(false);
  SetEnabled(false);
}

void Signboard::Cont() {
  BattiReset();
  node()->SetActive(true);
  SetEnabled(true);
}

// The texture has to be set before ApplyRawEnabled, which tests it. The wanted state is kept, so a
// picture that was asked for appears as soon as it has a texture. The rect is not refitted, so a
// texture of another aspect keeps the old size until the next fit.
void Signboard::SetTexture(const std::string& textureName) {
  auto tex = Resources::Load<Texture2D>("Texture/Signboard/" + textureName);
  if (RawImage* raw = cmpRaw.Get()) raw->texture = tex;
  texture = tex;
  ApplyRawEnabled();
  node()->name = "Signboard_" + textureName;
}

void Signboard::SetTexture(const std::shared_ptr<Texture2D>& tex) {
  if (RawImage* raw = cmpRaw.Get()) raw->texture = tex;
  texture = tex;
  ApplyRawEnabled();
}

// On a screen 1920 wide, a rate of 0.5 and a 400 by 100 texture give 960 by 240; without a texture
// the rect is a square of 960. Axis and rate are kept for Refit. defaultScale goes back to 1, so a
// SetScale made earlier is lost and has to follow the fit.
void Signboard::SetScaleFitX(float rate) {
  fitAxis_ = 0;
  fitRate_ = rate;
  RawImage* raw = cmpRaw.Get();
  auto tex = raw ? raw->texture : nullptr;
  float w = static_cast<float>(Screen::width) * rate;
  float h = w;
  if (tex && tex->width() > 0)
    h = w * static_cast<float>(tex->height()) / static_cast<float>(tex->width());
  else
    Debug::LogWarning("Signboard '{}': SetScaleFitX without a texture", node()->name);
  RectTransform(node()).SetSizeDelta({w, h});
  defaultScale = glm::vec3(1.0f);
  node()->SetLocalScale(defaultScale);
}

// The same with the height leading: 1080 high, a rate of 0.5 and a 400 by 100 texture give a
// height of 540 and a width of 2160.
void Signboard::SetScaleFitY(float rate) {
  fitAxis_ = 1;
  fitRate_ = rate;
  RawImage* raw = cmpRaw.Get();
  auto tex = raw ? raw->texture : nullptr;
  float h = static_cast<float>(Screen::height) * rate;
  float w = h;
  if (tex && tex->height() > 0)
    w = h * static_cast<float>(tex->width()) / static_cast<float>(tex->height());
  else
    Debug::LogWarning("Signboard '{}': SetScaleFitY without a texture", node()->name);
  RectTransform(node()).SetSizeDelta({w, h});
  defaultScale = glm::vec3(1.0f);
  node()->SetLocalScale(defaultScale);
}

void Signboard::Refit(const glm::vec2& ratio) {
  // Positions count from the canvas centre, so a plain product keeps the relative place: with a
  // ratio of (1.5, 2), (100, -50) becomes (150, -100).
  auto scaled = [&](glm::vec3 p) { return glm::vec3(p.x * ratio.x, p.y * ratio.y, p.z); };
  Node* n = node();
  n->SetLocalPosition(scaled(n->localPosition()));
  // Only MOVE slots hold canvas pixels in batPos. The other actions keep scales, angles or scene
  // points there, which a new screen size must not alter.
  for (int i = 0; i < MAX_BATTI; ++i)
    if (batAct[i] == ACTION::MOVE) batPos[i] = scaled(batPos[i]);
  // Both ends of the tween are scaled along with the node, so a running move goes on without a
  // jump.
  move.fr = scaled(move.fr);
  move.to = scaled(move.to);
  // The fit functions set the local scale to 1, so the current one is saved here and put back
  // after them.
  const glm::vec3 scale = n->localScale();  // a zoom in progress or held stays
  if (fitAxis_ == 0)
    SetScaleFitX(fitRate_);
  else if (fitAxis_ == 1)
    SetScaleFitY(fitRate_);
  n->SetLocalScale(scale);
  UpdateWorldRect();
}

// Factors accumulate: two calls with 2 give a scale of 4.
void Signboard::SetScale(const glm::vec3& scl) {
  defaultScale *= scl;
  node()->SetLocalScale(defaultScale);
}

// Shrinks a scale that reaches the visible world area to that area less a margin, carrying a
// second axis along in proportion. On the XZ plane with W 10, H 100, play.x 0.1 and scale (20, 1,
// 5), x becomes 9 and z becomes 5 * 9 / 20 = 2.25. The values are read again before each test so
// that the next ratio builds on the size already reduced.
void Signboard::SetScaleAdjustInScreen(const glm::vec2& play) {
  glm::vec3 s = defaultScale;
  float sx = s.x, sy = s.y, sz = s.z;
  float W = worldRect.width, H = worldRect.height;
  if (MUI::planeMode == MUI::XY && sz >= H && sy != 0.0f) {
    s.y = (1.0f - play.y) * H;
    s.x = sx * s.y / sy;
  }
  sx = s.x;
  sz = s.z;
  if (s.x >= W && sx != 0.0f) {
    s.x = (1.0f - play.x) * W;
    s.z = sz * s.x / sx;
  }
  sx = s.x;
  sz = s.z;
  if (s.z >= H && sz != 0.0f) {
    s.z = (1.0f - play.y) * H;
    s.x = sx * s.z / sz;
  }
  defaultScale = s;
  node()->SetLocalScale(s);
}

void Signboard::SetAnchor(int anc) {
  anchor = anc;
  RectTransform(node()).SetPivot(InsetAdjustByAnchor());
}

// Anchors number a 3 by 3 grid, column by remainder and row by quotient: 4 gives (0.5, 0.5), 2
// gives (1, 0) and 7 gives (0.5, 1). A number outside 0 to 8 falls back to the centre.
glm::vec2 Signboard::InsetAdjustByAnchor() const {
  if (anchor < 0 || anchor > 8) return {0.5f, 0.5f};
  static constexpr float STEP[3] = {0.0f, 0.5f, 1.0f};
  return {STEP[anchor % 3], STEP[anchor / 3]};
}

void Signboard::UpdateWorldRect() {
  Camera* cam = Camera::main();
  // Without a camera or a fixed plane the last rect stays in place.
  if (!cam || MUI::planeMode == MUI::FREE) return;
  glm::vec3 camPos = cam->node()->position();
  bool xy = MUI::planeMode == MUI::XY;
  float depth = xy ? camPos.z : camPos.y;
  glm::vec3 a = cam->ViewportToWorldPoint({0.0f, 0.0f, depth});
  glm::vec3 b = cam->ViewportToWorldPoint({1.0f, 1.0f, depth});
  // The absolute values keep both sizes positive whichever way the camera looks along the axes.
  worldRect = {a.x, a.y, std::fabs(b.x - a.x), xy ? std::fabs(b.y - a.y) : std::fabs(b.z - a.z)};
}

// --- interpolators --------------------------------------------------------------------------

void Signboard::MoveTarget(const glm::vec3& pos, float term, SMOOTH_MODE mode) {
  if (term <= 0.0f) {
    node()->SetLocalPosition(pos);
    return;
  }
  move.Start(node()->localPosition(), pos, term, mode);
}

void Signboard::ZoomTarget(const glm::vec3& scl, float term, SMOOTH_MODE mode) {
  if (term <= 0.0f) {
    node()->SetLocalScale(scl);
    return;
  }
  zoom.Start(node()->localScale(), scl, term, mode);
}

void Signboard::RotateTarget(const glm::vec3& ang, float term, SMOOTH_MODE mode) {
  if (term <= 0.0f) {
    node()->SetLocalEulerAngles(ang);
    return;
  }
  // The tween runs on the three Euler angles, not on a quaternion.
  rotate.Start(node()->localEulerAngles(), ang, term, mode);
}

void Signboard::ColorChange(const glm::vec4& col, float term) {
  if (term <= 0.0f) {
    SetRawColor(col);
    return;
  }
  // Right after Init the current colour is transparent black, so a tint with alpha also brings the
  // picture into view.
  color.Start(RawColor(), col, term, SMOOTH_MODE::LERP);
}

// --- fades ----------------------------------------------------------------------------------

void Signboard::FadeIn(float trm, float trmDisp) {
  if (trm != 0.0f) {
    count = 0.0f;
    term = trm;
    mode = MODE_FADE_IN;
    SetRawColor(glm::vec4(0.0f));
  } else {
    SetRawColor(glm::vec4(1.0f));
    mode = MODE_NOP;
    trmDisp = -1.0f;
  }
  // Brings back a picture that a finished fade-out switched off; writing a colour alone does not.
  SetRawEnabled(true);
  remainTime = trmDisp;
}

void Signboard::FadeOut(float trm) {
  // A fade-out replaces a pending automatic one, so the sign cannot come back by itself.
  remainTime = -1.0f;
  if (trm == 0.0f) {
    SetRawColor({1.0f, 1.0f, 1.0f, 0.0f});
    SetRawEnabled(false);
    mode = MODE_NOP;
    return;
  }
  count = 0.0f;
  term = trm;
  mode = MODE_FADE_OUT;
}

void Signboard::FadeStep(float dt) {
  switch (mode) {
    case MODE_FADE_IN:
      // The colour is written before the time advances, so the first step shows alpha 0. With a
      // term of 1 and steps of 0.25 the alphas are 0, 0.25 and 0.5, and the fourth step reaches
      // the term and ends on 1.
      SetRawColor({1.0f, 1.0f, 1.0f, count / term});
      count += dt;
      if (term <= count) {
        SetRawColor(glm::vec4(1.0f));
        mode = MODE_NOP;
      }
      break;
    case MODE_FADE_OUT:
      SetRawColor({1.0f, 1.0f, 1.0f, 1.0f - count / term});
      count += dt;
      if (term <= count) {
        SetRawColor({1.0f, 1.0f, 1.0f, 0.0f});
        mode = MODE_NOP;
        SetRawEnabled(false);
      }
      break;
    default:
      // The hold counts down only while no fade runs, so it begins after the fade-in has ended. A
      // hold of 0.5 with steps of 0.2 goes 0.3, 0.1, -0.1 and then starts a fade-out of one
      // second. FadeOut sets the time back to -1, so the countdown starts it once.
      if (remainTime != -1.0f) {
        remainTime -= dt;
        if (remainTime <= 0.0f) FadeOut(1.0f);
      }
      break;
  }
}

void Signboard::SetRawColor(const glm::vec4& col) {
  if (RawImage* raw = cmpRaw.Get()) raw->color = col;
}

glm::vec4 Signboard::RawColor() const {
  RawImage* raw = cmpRaw.Get();
  return raw ? raw->color : glm::vec4(0.0f);
}

void Signboard::SetRawEnabled(bool on) {
  rawWanted_ = on;
  ApplyRawEnabled();
}

// Every change of the wanted state or of the texture has to end here, as the picture is enabled
// only when both allow it.
void Signboard::ApplyRawEnabled() {
  if (RawImage* raw = cmpRaw.Get()) raw->SetEnabled(rawWanted_ && raw->texture != nullptr);
}

// --- tail -----------------------------------------------------------------------------------

glm::vec3 Signboard::PlaneOffset() const {
  switch (MUI::planeMode) {
    case MUI::XZ:
      return {0.0f, -1.0f, 0.0f};
    case MUI::XY:
      return {0.0f, 0.0f, 1.0f};
    default:
      return glm::vec3(0.0f);
  }
}

glm::vec3 Signboard::SignWorldPosition() const {
  // Under a screen-space canvas the node's world position is its screen point.
  glm::vec3 screen = node()->position();
  Camera* cam = Camera::main();
  // Without a camera there is nothing to convert with, and the screen point itself is returned.
  if (!cam) return screen;
  glm::vec3 camPos = cam->node()->position();
  // The camera's distance from the plane through the origin, so the result lies on that plane for
  // a camera looking straight at it.
  float depth = std::fabs(MUI::planeMode == MUI::XZ ? camPos.y : camPos.z);
  return cam->ScreenToWorldPoint({screen.x, screen.y, depth});
}

void Signboard::TailMove(const glm::vec3& posTail, float term, float wid, const glm::vec4& colT,
                         const glm::vec4& colB) {
  // Looks for a line in a fixed order: the tail in use, then a renderer on the sign's own node,
  // then a new node. DestroyTail relies on this difference to decide what to remove.
  LineRenderer* lr = objTail.Get();
  if (!lr) lr = GetComponent<LineRenderer>();
  if (!lr) {
    Node* tailNode = CreateNode("Tail");
    lr = tailNode->AddComponent<LineRenderer>();
    if (auto mat = Resources::Load<Material>("Material/BalloonTail")) lr->material = mat->Clone();
    // A newly made tail grows out of the sign, so its tip starts there.
    tailPos = SignWorldPosition();
  }
  objTail = lr;
  lr->SetPositionCount(2);
  // Point 0 is the tip, with no width and colT; point 1 is the end at the sign, with width wid and
  // colB.
  lr->SetWidth(0.0f, wid);
  lr->SetColors(colT, colB);
  lr->castShadows = false;
  lr->receiveShadows = false;
  if (MUI::planeMode != MUI::FREE) lr->SetPosition(1, tailPos + PlaneOffset());
  if (term <= 0.0f) {
    lr->SetPosition(0, posTail);
    return;
  }
  tailFr = tailPos;
  tailTo = posTail;
  lr->SetPosition(0, tailFr);
  tailTerm = term;
  tailCount = 0.0f;
  // Set only after the test for a term of 0 or less, as in TailBack, so TailStep divides by a
  // positive tailTerm.
  modeTail = MODE_TAIL_MOVE;
}

void Signboard::TailBack(float term) {
  LineRenderer* lr = objTail.Get();
  if (!lr) return;
  glm::vec3 sign = SignWorldPosition();
  lr->SetPosition(1, sign + PlaneOffset());
  if (term <= 0.0f) {
    DestroyTail();
    modeTail = 0;
    return;
  }
  tailFr = tailPos;
  tailTo = sign;
  lr->SetPosition(0, tailFr);
  tailTerm = term;
  tailCount = 0.0f;
  modeTail = MODE_TAIL_BACK;
}

void Signboard::TailStep(float dt) {
  LineRenderer* lr = objTail.Get();
  Node* target = tailTargetObj.Get();
  if (modeTail == 0) {
    // A tail at rest still follows its target object, if one is set.
    if (target && lr) lr->SetPosition(0, target->position());
    return;
  }
  tailCount += dt;
  // Eased progress: after 0.5 of 2 seconds, t is 0.25 and s is 3 * 0.0625 - 2 * 0.015625 =
  // 0.15625.
  float s = SmoothStep(tailCount / tailTerm);
  bool done = tailCount >= tailTerm;
  if (modeTail == MODE_TAIL_MOVE) {
    // The end point is read anew in each step, so the tip arrives at a moving target and not where
    // the target was at the start.
    if (target) tailTo = target->position();
    tailPos = done ? tailTo : tailFr * (1.0f - s) + tailTo * s;
    if (lr) lr->SetPosition(0, tailPos);
    if (done) modeTail = 0;
  } else {
    if (target) tailFr = target->position();
    // The sign's position is also read anew, so the tail returns to a sign that is moving itself.
    tailPos = tailFr * (1.0f - s) + SignWorldPosition() * s;
    if (lr) lr->SetPosition(0, tailPos);
    if (done) {
      DestroyTail();
      modeTail = 0;
    }
  }
}

void Signboard::DestroyTail() {
  LineRenderer* lr = objTail.Get();
  // The handle is cleared at once because Destroy only queues the removal; later steps of the same
  // frame then find no tail to draw.
  objTail.Reset();
  if (!lr) return;
  // A tail of our own making goes with its node; one on the sign's node alone.
  if (lr->node() != node())
    Destroy(lr->node());
  else
    Destroy(lr);
}

void Signboard::SetStack() {
  // Stores the world position but the local scale, so the two are not in the same space.
  basePosition = node()->position();
  baseSize = node()->localScale();
}

}  // namespace common

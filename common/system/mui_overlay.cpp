#include "engine/core/component.h"
#include "common/system/mui_overlay.h"

#include <algorithm>
#include <cmath>

#include "common/routine/mathm.h"
#include "common/system/localize.h"
#include "common/system/mui.h"
#include "common/system/mui_screen.h"
#include "common/system/popup.h"
#include "common/system/signboard.h"
#include "common/system/smoothing.h"
#include "common/ui/my_toast.h"
#include "engine/core/debug.h"
#include "engine/core/node_template.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/texture2d.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace ember;

namespace common {

namespace {

constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};

// 1 ÷ sec, with a zero or negative duration finishing in the first pass.
float SpeedOf(float sec) {
  return sec > 0.0f ? 1.0f / sec : INFINITY;
}

}  // namespace

void MuiOverlay::LoadOverlayResources() {
  fadeTexture = Resources::Load<Texture2D>("Texture/Fade/Fade");
  flashTexture = Resources::Load<Texture2D>("Texture/Fade/FadeEdge");
  PfToast = Resources::Load<NodeTemplate>("Menu/Toast");
}

// --- fade and flash ---------------------------------------------------------------------

void MuiOverlay::FadeIn(float sec, const glm::vec4& col) {
  fadeColor = col;
  // Counting restarts at zero, so a call during another fade replaces it at once instead of
  // blending with it.
  fadeCount = 0.0f;
  fadeSpeed = SpeedOf(sec);
  IsFade = true;
  IsFadeIn = true;
}

void MuiOverlay::FadeOut(float sec, const glm::vec4& col) {
  fadeColor = col;
  fadeCount = 0.0f;
  fadeSpeed = SpeedOf(sec);
  IsFade = true;
  IsFadeIn = false;
}

void MuiOverlay::FlashStart(float spd, const glm::vec4& col, int turn) {
  flashColor = col;
  flashSpeed = spd;
  flashCount = 0.0f;
  flashTurn = turn;
  IsFlash = true;
  // A stop request left over from an earlier flash would otherwise still be pending for this one.
  flashStop = false;
}

void MuiOverlay::FlashStop() {
  flashStop = true;
}

// --- telop --------------------------------------------------------------------------------

float MuiOverlay::TelopStartX() {
  float textWidth = txtTelop ? txtTelop->preferredWidth() : 0.0f;
  // The x at which centred text lies 50 units beyond the right screen edge. Text 400 wide on a
  // screen of 1000 gives 750: its left edge is at 550, the screen's at 500.
  return (textWidth + static_cast<float>(Screen::width)) * 0.5f + 50.0f;
}

void MuiOverlay::TelopSetBackground(float alpha) {
  if (graTelop) graTelop->color = glm::vec4(1.0f, 1.0f, 1.0f, alpha);
}

namespace {
// The telop's placement, kept so that a new screen size can place it again.
float telopY = 0.5f, telopHeight = 0.1f, telopRate = 0.0f;
}  // namespace

void MuiOverlay::RefitOverlays(const glm::ivec2& oldSize) {
  Node* canvas = Find("CanvasGUI");
  if (!canvas || oldSize.x <= 0 || oldSize.y <= 0) return;
  const glm::vec2 ratio(static_cast<float>(Screen::width) / static_cast<float>(oldSize.x),
                        static_cast<float>(Screen::height) / static_cast<float>(oldSize.y));
  const float unitRatio = MuiScreen::GetGuiUnit() / MuiScreen::GuiUnitFor(oldSize.x, oldSize.y);
  std::vector<Handle<Node>> children;
  for (const auto& c : canvas->Children()) children.emplace_back(c.get());
  for (const Handle<Node>& h : children) {
    Node* n = h.Get();
    if (!n) continue;
    if (n == objTelop.Get()) continue;  // placed again below
    if (auto* sign = n->GetComponent<Signboard>()) {
      sign->Refit(ratio);
    } else if (auto* popup = n->GetComponent<Popup>()) {
      popup->Refit(ratio, unitRatio);
    } else {
      glm::vec3 p = n->localPosition();
      n->SetLocalPosition({p.x * ratio.x, p.y * ratio.y, p.z});
    }
  }
  if (Node* band = objTelop.Get()) {
    Text* txt = txtTelop.Get();
    float x = txt ? txt->node()->localPosition().x * ratio.x : 0.0f;
    float oldSpeed = telopSpeed;
    PlaceTelop();
    telopSpeed = telopRate > 0.0f ? static_cast<float>(Screen::width) * telopRate : oldSpeed;
    if (txt) txt->node()->SetLocalPosition({x, 0.0f, 0.0f});
    band->SetActive(band->activeSelf());
  }
}

void MuiOverlay::PlaceTelop() {
  Node* band = objTelop.Get();
  if (!band) return;
  float sw = static_cast<float>(Screen::width);
  float sh = static_cast<float>(Screen::height);
  if (Node* canvas = Find("CanvasGUI")) band->SetParent(canvas, false);
  RectTransform rt(band);
  if (!rt.valid()) rt.MakeRect();
  glm::vec2 at = Mathm::GetNewGuiPos({0.5f, telopY});
  band->SetLocalPosition({at.x, at.y, 0.0f});
  band->SetLocalScale(glm::vec3(1.0f));
  rt.SetSizeDelta({sw, sh * telopHeight});
  float bandHeight = sh * telopHeight;
  if (Text* txt = txtTelop.Get()) {
    txt->fontSize = static_cast<int>(bandHeight * 0.7f);
    float d = bandHeight / 30.0f;
    for (auto& c : txt->node()->Components()) {
      // An outline is a shadow too: tell them apart by their exact type.
      if (auto* outline = ComponentCast<Outline>(c.get())) {
        outline->effectDistance = {d, d};
      } else if (auto* shadow = ComponentCast<Shadow>(c.get())) {
        shadow->effectDistance = {std::copysign(d, shadow->effectDistance.x),
                                  std::copysign(d, shadow->effectDistance.y)};
      }
    }
  }
}

void MuiOverlay::TelopSetup(const std::string& mes, float y, float hgt, float spd, bool flgLoop,
                            const std::string& res) {
  if (!objTelop) {
    Node* band = Instantiate("PreFab/" + res);
    if (!band) return;  // logged by the loader
    band->name = "Telop";
    objTelop = band;
    Node* textNode = band->FindDescendant("Text");
    txtTelop = textNode ? textNode->GetComponent<Text>() : nullptr;
    Graphic* bg = band->GetComponent<Image>();
    if (!bg) bg = band->GetComponent<RawImage>();
    graTelop = bg;
    band->SetActive(true);
  }
  telopY = y;
  telopHeight = hgt;
  telopRate = spd;
  PlaceTelop();
  float sw = static_cast<float>(Screen::width);
  if (graTelop) graTelop->color = glm::vec4(0.0f);
  if (Text* txt = txtTelop.Get()) {
    txt->text = mes;
    txt->node()->SetLocalPosition({TelopStartX(), 0.0f, 0.0f});
  }
  telopMode = TELOP_MODE::FADE_IN;
  telopLoop = flgLoop;
  telopCount = 0.0f;
  telopSpeed = sw * spd;
}

void MuiOverlay::TelopUpdate() {
  if (telopMode == TELOP_MODE::NOP) return;
  if (!objTelop) {  // removed behind our back
    // Clears the remaining handles and sets NOP, so later updates return at the first check.
    TelopClose();
    return;
  }
  float t = RealDeltaTime();
  switch (telopMode) {
    case TELOP_MODE::FADE_IN:
      telopCount += t;
      TelopSetBackground(std::min(telopCount, 1.0f));
      if (telopCount >= 1.0f) {
        telopMode = TELOP_MODE::SCROLL;
        telopCount = 0.0f;
      }
      break;
    case TELOP_MODE::SCROLL:
      if (Text* txt = txtTelop.Get()) {
        glm::vec3 p = txt->node()->localPosition();
        p.x -= telopSpeed * t;
        txt->node()->SetLocalPosition(p);
        // The mirror image of the start: the text's right edge is now 50 units past the left
        // screen edge.
        if (p.x < -TelopStartX()) {
          telopMode = TELOP_MODE::FADE_OUT;
          telopCount = 0.0f;
        }
      } else {
        // Without a text there is nothing to scroll, and moving on lets the band still close or
        // loop.
        telopMode = TELOP_MODE::FADE_OUT;
        telopCount = 0.0f;
      }
      break;
    case TELOP_MODE::FADE_OUT:
      telopCount += t;
      TelopSetBackground(std::max(0.0f, 1.0f - telopCount));
      if (telopCount >= 1.0f) {
        if (telopLoop) {
          // The text must be back on the right before the next round, or SCROLL would find it past
          // the end and finish in its first step.
          if (Text* txt = txtTelop.Get()) txt->node()->SetLocalPosition({TelopStartX(), 0, 0});
          telopMode = TELOP_MODE::FADE_IN;
          telopCount = 0.0f;
        } else {
          TelopClose();
        }
      }
      break;
    case TELOP_MODE::NOP:
      break;
  }
}

void MuiOverlay::TelopClose() {
  if (Node* band = objTelop.Get()) Destroy(band);
  // Dropping the handle here makes a TelopSetup in the same frame build a new band and not pick up
  // the one being destroyed.
  objTelop.Reset();
  txtTelop.Reset();
  graTelop.Reset();
  telopMode = TELOP_MODE::NOP;
  telopCount = 0.0f;
}

// --- toast ---------------------------------------------------------------------------------

void MuiOverlay::ShowToast(const std::string& mes) {
  // At once, so that a second toast in the same frame does not find the first one.
  if (Node* old = Find("Toast")) DestroyImmediate(old);
  // Covers a call made before LoadOverlayResources or after ResetOverlay. If the load fails no
  // toast appears, though the old one is already gone.
  if (!PfToast) PfToast = Resources::Load<NodeTemplate>("Menu/Toast");
  if (!PfToast) return;
  Node* toast = Instantiate(PfToast);
  if (!toast) return;
  toast->name = "Toast";
  if (auto* t = toast->GetComponent<MyToast>()) t->message = mes;
}

void MuiOverlay::ShowToast(const std::string& mes, const glm::vec3& pos) {
  ShowToast(mes);
  // Looked up by name because the plain overload returns nothing. Without a camera or the expected
  // children, the toast stays where its template puts it.
  Node* toast = Find("Toast");
  Camera* cam = Camera::main();
  if (!toast || !cam || toast->ChildCount() == 0 || toast->GetChild(0)->ChildCount() == 0) return;
  Node* box = toast->GetChild(0)->GetChild(0);
  glm::vec3 sp = cam->WorldToScreenPoint(pos);
  box->SetPosition({sp.x, sp.y, 0.0f});  // under a screen-space canvas, world = screen pixels
  RectTransform(box).SetSizeDelta({160.0f, 50.0f});
}

// --- balloons ------------------------------------------------------------------------------

namespace {

// Picks the side on which the tail tip is lifted off the target: a pitch of 30 gives z = -3, a
// pitch of 60 gives y = 3. No camera counts as facing XY.
bool CameraLooksAtXY() {
  Camera* cam = Camera::main();
  return !cam || cam->pitch() < 45.0f;
}

}  // namespace

void MuiOverlay::BalloonSetup(Signboard* scr, const std::string& materialName, const glm::vec3& pos,
                              float hgt) {
  if (!scr) return;
  Camera* cam = Camera::main();
  // A target at 0.3 puts the balloon at 0.75. Exactly 0.5, which is also the value without a
  // camera, puts it at 0.25.
  float v = cam ? cam->WorldToViewportPoint(pos).y : 0.5f;
  scr->BattiReset();
  scr->SetTexture("Balloon" + BalloonGetLanguageFooter() + "/" + materialName);
  // A target in the lower half gets its balloon in the upper quarter, and the reverse.
  scr->Init(glm::vec3(0.5f, v < 0.5f ? 0.75f : 0.25f, hgt));
  scr->SetScaleFitX(0.75f);
  glm::vec3 tip =
      CameraLooksAtXY() ? glm::vec3(pos.x, pos.y, -3.0f) : glm::vec3(pos.x, 3.0f, pos.z);
  scr->AddTailMove(0.1f, 0.2f, tip, 1.5f, WHITE, WHITE);
  BalloonSetFooter(scr);
}

void MuiOverlay::BalloonSetup(Signboard* scr, const std::string& materialName, Node* obj,
                              float hgt) {
  if (!scr) return;
  // The node's position decides the balloon's height and the first tip; a null node counts as the
  // origin. The tail is given the node afterwards.
  BalloonSetup(scr, materialName, obj ? obj->position() : glm::vec3(0.0f), hgt);
  scr->SetTailObject(obj);
}

void MuiOverlay::BalloonSetup(Signboard* scr, const std::string& materialName, const glm::vec2& bln,
                              const glm::vec3& pos, float hgt) {
  if (!scr) return;
  scr->BattiReset();
  scr->SetTexture("Balloon" + BalloonGetLanguageFooter() + "/" + materialName);
  scr->Init(glm::vec3(bln.x, bln.y, hgt));
  scr->SetScaleFitX(0.75f);
  // The tip is lifted along y here whatever the camera's pitch.
  scr->AddTailMove(0.1f, 0.2f, glm::vec3(pos.x, 3.0f, pos.z), 1.5f, WHITE, WHITE);
  BalloonSetFooter(scr);
}

void MuiOverlay::BalloonSetup(Signboard* scr, const std::string& materialName, const glm::vec2& bln,
                              Node* obj, float hgt) {
  if (!scr) return;
  // The origin serves as the tip until SetTailObject gives the tail its node.
  BalloonSetup(scr, materialName, bln, glm::vec3(0.0f), hgt);
  scr->SetTailObject(obj);
}

void MuiOverlay::BalloonSetFooter(Signboard* scr) {
  if (!scr) return;
  // The balloon grows to 1.2 by 0.5 s and settles at 1.0 by 1 s, where the label sits. It then
  // swells to 1.1 by 2 s and is back at 1.0 by 3 s, so the jump to "Loop" starts from the scale it
  // ended on.
  scr->AddFadeIn(0.0f, 0.0f);
  scr->AddZoom(0.0f, 0.5f, glm::vec3(1.2f, 1.2f, 1.0f));
  scr->AddZoom(0.5f, 0.5f, glm::vec3(1.0f, 1.0f, 1.0f));
  scr->AddLabel(1.0f, "Loop");
  scr->AddZoom(1.0f, 1.0f, glm::vec3(1.1f, 1.1f, 1.0f));
  scr->AddZoom(2.0f, 1.0f, glm::vec3(1.0f, 1.0f, 1.0f));
  scr->AddPeriod(3.0f);
  scr->AddLoop(3.0f, "Loop");
}

void MuiOverlay::BalloonSetLanguage(const std::string& lang) {
  balloonLanguage.clear();
  size_t start = 0;
  while (true) {
    size_t comma = lang.find(',', start);
    // For the last piece comma is npos; the count is then huge and substr stops at the end of the
    // string. Spaces are not trimmed, so entries must match a footer exactly, brackets included.
    balloonLanguage.push_back(lang.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

std::string MuiOverlay::BalloonGetLanguageFooter() {
  const std::string& footer = Localize::footerMulti;
  if (footer.empty()) return "";
  // With the list "(ES),(CN)", footer "(CN)" is returned as it is, while "(ID)" falls back to
  // "(Eng)" and so to the pictures under "Balloon(Eng)/".
  if (std::find(balloonLanguage.begin(), balloonLanguage.end(), footer) != balloonLanguage.end())
    return footer;
  return "(Eng)";
}

void MuiOverlay::ResetOverlay() {
  fadeTexture.reset();
  fadeSpeed = 1.0f;
  fadeCount = -1.0f;
  fadeColor = {0.0f, 0.0f, 0.0f, 1.0f};
  IsFade = IsFadeIn = false;
  flashTexture.reset();
  motionScale = 1.0f;
  flashSpeed = 1.0f;
  flashCount = -1.0f;
  flashColor = {0.0f, 0.0f, 0.0f, 1.0f};
  IsFlash = flashStop = false;
  flashTurn = 0;
  telopMode = TELOP_MODE::NOP;
  objTelop.Reset();
  txtTelop.Reset();
  graTelop.Reset();
  telopSpeed = 500.0f;
  telopCount = 0.0f;
  telopLoop = false;
  PfToast.reset();
  balloonLanguage.clear();
}

}  // namespace common

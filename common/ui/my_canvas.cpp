// The menu canvas: creation, the result protocol, modes and the group operations on its
// system buttons. Set-up from button spec strings is in my_canvas_setup.cpp, the
// per-frame fades and effects in my_canvas_anim.cpp.
#include "common/ui/my_canvas.h"

#include <charconv>

#include "common/routine/my_object.h"
#include "common/system/localize.h"
#include "common/system/mui_dialog.h"
#include "common/ui/my_button.h"
#include "common/ui/my_button_services.h"
#include "common/ui/my_selecter.h"
#include "engine/core/debug.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"

using namespace ember;

namespace common {

// The position of a name here is its slot in systemButtons and the index SystemButton takes, so a
// change of order shifts those indices. The member array repeats the length 30, and both must
// change together.
const std::array<const char*, 30> MyCanvas::SYSTEM_BUTTONS = {
    "LeaderBoard", "Achievements", "GooglePlus", "MyAdBanner", "MuteSound", "MuteMusic",
    "Help",        "Share",        "ShareSNS",   "ShareUnder", "ShareUnderSNS", "Review",
    "Rotate",      "Setting",      "Cancel",     "MuteNotification", "Pulldown", "Language",
    "InitSave",    "Brindle",      "BrindleHelp", "BrindleUL", "HelpUL", "HelpUR",
    "HelpDR",      "MenuUL",       "MenuDL",     "QuitUL",     "QuitUR", "QuitDL"};

void MyCanvas::Awake() { Create(); }

// Runs once, from Awake or from Setup, whichever comes first; the flag is set before the work, so
// a nested call returns at once.
void MyCanvas::Create() {
  if (created) return;
  created = true;
  // Looks at direct children and passes over one already marked for destruction, so a dying panel
  // is not picked up.
  for (auto& child : node()->Children())
    if (child->name == "Panel" && !child->IsDestroyRequested()) {
      panel = child.get();
      break;
    }
  if (Node* p = panel.Get()) {
    panelGroup = p->GetComponent<CanvasGroup>();
    if (!panelGroup) panelGroup = p->AddComponent<CanvasGroup>();
    // The panel starts invisible; the fade-in steps raise its alpha.
    panelGroup->alpha = 0.0f;
  } else {
    Debug::LogError("MyCanvas '{}': no child 'Panel'; nothing will show", node()->name);
  }
  selecter = GetComponent<MySelecter>();
  for (size_t i = 0; i < SYSTEM_BUTTONS.size(); ++i) {
    Node* n = MyObject::GetChildFromAll(node(), SYSTEM_BUTTONS[i]);
    // A name that is not found, or a node without a MyButton, leaves the slot null. The loops over
    // systemButtons therefore test each handle.
    systemButtons[i] = n ? n->GetComponent<MyButton>() : nullptr;
  }
  ReAwake();
  for (Node* n : MyObject::GetChildsFromTag(node(), "SwitchOnly")) n->SetActive(false);
}

void MyCanvas::Start() { TakeFirstFrameState(); }

Node* MyCanvas::Panel() const { return panel.Get(); }
MySelecter* MyCanvas::Selecter() const { return selecter.Get(); }
MyButton* MyCanvas::SystemButton(int index) const {
  return index >= 0 && index < static_cast<int>(systemButtons.size()) ? systemButtons[index].Get()
                                                                     : nullptr;
}

// --- the result protocol --------------------------------------------------------------

void MyCanvas::OnCLick(const std::string& mes) {
  // Clicks count in INPUT mode alone, so a press during a fade is dropped, not kept for later.
  if (mode != MODE::INPUT) return;
  // cancelCount restarts at 0 when the fade-in ends and is capped at 1.5 by Update. A tap 1.2
  // seconds after the fade-in is ignored; at the cap the comparison is false and the tap counts.
  if (mes == "ScreenCancel" && cancelCount < SCREEN_CANCEL_DELAY) return;
  lastPushButton = mes;
}

void MyCanvas::OnValueChanged(float val) {
  if (mode == MODE::INPUT) lastValue = val;
}

void MyCanvas::OnValueChanged(bool) {}

std::string MyCanvas::GetPushButton() {
  std::string result;
  // The swap reads and clears in one step, so a press is delivered to one caller once.
  result.swap(lastPushButton);
  MySelecter* sel = selecter.Get();
  // The selecter is asked when no click is pending; a click therefore wins over it, and the
  // selecter's own result is not read in that call.
  if (result.empty() && sel && sel->enabled()) {
    result = sel->GetLastPushButton();
    if (!result.empty()) Debug::Log("押したよ = {}", result);
  }
  // Reading a result closes a dialog. This stands before the back-key test, so "#Escape" by itself
  // does not start the fade-out and the owner has to decide what it means.
  if (dialogMode && !result.empty()) {
    FadeOut();
    if (sel && sel->befSelecter) sel->befSelecter->EnableOnlyMe();
  }
  if (result.empty() && !MuiDialog::IsDialog &&
      (Input::GetKeyDown(KeyCode::Home) || Input::GetKeyDown(KeyCode::Escape) ||
       Input::GetKeyDown(KeyCode::Menu)))
    return "#Escape";
  return result;
}

std::string MyCanvas::MenuUpdate() { return MenuUpdate(std::string(), nullptr, false); }

std::string MyCanvas::MenuUpdate(MyButton* cenBtn, bool flgSelCan) {
  return MenuUpdate(std::string(), cenBtn, flgSelCan);
}

std::string MyCanvas::MenuUpdate(const std::string& pushButton, MyButton* crnBtn, bool flgSelCan) {
  std::string result = GetPushButton();
  // The caller's pushButton is a fallback: a click, a selecter result or "#Escape" from
  // GetPushButton takes precedence.
  if (result.empty() && !pushButton.empty()) result = pushButton;
  if (crnBtn && !result.empty() && flgSelCan) crnBtn->Release();
  return result;
}

std::string MyCanvas::MenuUpdate(int& pul) { return MenuUpdate(std::string(), nullptr, false, pul); }

std::string MyCanvas::MenuUpdate(MyButton* cenBtn, bool flgSelCan, int& pul) {
  return MenuUpdate(std::string(), cenBtn, flgSelCan, pul);
}

// Splits a result of the form name:number. "Size:2" returns "Size" with idx 2, and "Size:2:x"
// gives the same, as the text after a second colon is dropped. Without a colon the result is
// returned whole and idx is 0.
std::string MyCanvas::MenuUpdate(const std::string& pushButton, MyButton* crnBtn, bool flgSelCan,
                                 int& idx) {
  std::string result = MenuUpdate(pushButton, crnBtn, flgSelCan);
  idx = 0;
  const size_t colon = result.find(':');
  if (result.empty() || colon == std::string::npos) return result;
  size_t end = result.find(':', colon + 1);
  if (end == std::string::npos) end = result.size();
  const char* first = result.data() + colon + 1;
  const char* last = result.data() + end;
  auto [ptr, ec] = std::from_chars(first, last, idx);
  // The number must fill the whole field. "Size:2x" parses 2 but stops before the end, so idx is
  // put back to 0; the name is still cut at the colon.
  if (ec != std::errc() || ptr != last) {
    Debug::LogWarning("MyCanvas '{}': result '{}' has no index number; index 0", node()->name,
                      result);
    idx = 0;
  }
  result.resize(colon);
  return result;
}

// --- modes ------------------------------------------------------------------------------

void MyCanvas::Fade(MODE fadeMode, float trm) {
  mode = fadeMode;
  // A zero term starts the clock at its end value, so the next fade step finds the fade complete.
  // The value of trm is otherwise not used: the steps read termFadeIn and termFadeOut.
  if (trm == 0.0f)
    count = fadeMode == MODE::FADE_IN ? termFadeIn : termFadeOut;
  else
    count = 0.0f;
  // The end of a fade-out switched the node off, so it has to be switched on again here.
  node()->SetActive(true);
  // A language change made while the canvas was hidden is caught up with here, before the texts
  // become visible.
  if (fadeMode == MODE::FADE_IN && Localize::language != lastLanguage) ReLocalize();
}

void MyCanvas::FadeIn() {
  Fade(MODE::FADE_IN, termFadeIn);
  SetPanelAlpha(0.0f);
  // Drops a result left from the last showing, so the owner does not read it as a new press.
  lastPushButton.clear();
  ButtonShowAll();
}

void MyCanvas::Display() {
  Fade(MODE::FADE_IN, 0.0f);
  SetPanelAlpha(0.0f);
  lastPushButton.clear();
  ButtonShowAll();
}

void MyCanvas::FadeOut() {
  // A canvas that is hidden or already fading out is left alone, so repeated calls do not restart
  // the clock or set the touch lock again.
  if (mode != MODE::FADE_IN && mode != MODE::INPUT) return;
  ButtonPullupAll();
  Fade(MODE::FADE_OUT, termFadeOut);
  ButtonFadeOutAll();
  if (dialogMode) MyButtonServices::Get().SetTouchLock(termFadeOut);
}

void MyCanvas::Disable() {
  // A canvas in STANDBY has no fade to finish, so its node is switched off at once.
  if (mode == MODE::STANDBY) {
    node()->SetActive(false);
    return;
  }
  ButtonPullupAll();
  Fade(MODE::FADE_OUT, 0.0f);
  ButtonHideAll();
}

void MyCanvas::ButtonShowAll() {
  for (auto& b : systemButtons)
    if (MyButton* btn = b.Get()) btn->Show();
}

void MyCanvas::ButtonHideAll() {
  for (auto& b : systemButtons)
    if (MyButton* btn = b.Get()) btn->Hide();
}

void MyCanvas::ButtonFadeOutAll() {
  for (auto& b : systemButtons)
    if (MyButton* btn = b.Get();
        btn && (btn->mode == MyButton::MODE::FADE_IN || btn->mode == MyButton::MODE::INPUT))
      btn->FadeOut();
}

void MyCanvas::ButtonPullupAll() {
  // An open pulldown is folded by sending it the click that toggles it; the isOn test keeps a
  // closed one from being opened instead.
  for (auto& b : systemButtons)
    if (MyButton* btn = b.Get(); btn && btn->type == MyButton::TYPE::PULLDOWN && btn->isOn)
      btn->OnCLick("MyPulldown");
}

void MyCanvas::SetupCursor(int sx, int sy) {
  if (MySelecter* sel = selecter.Get()) sel->SetCursor(sx, sy);
}

void MyCanvas::SetupPosition(const glm::vec2& pos) {
  if (Node* p = panel.Get()) p->SetLocalPosition({pos.x, pos.y, 0.0f});
}

void MyCanvas::SetPanelAlpha(float a) {
  if (CanvasGroup* g = panelGroup.Get()) g->alpha = a;
}

}  // namespace common

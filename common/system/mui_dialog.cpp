#include "common/system/mui_dialog.h"

#include "common/system/localize.h"
#include "common/system/mui.h"
#include "common/ui/my_button.h"
#include "common/ui/my_canvas.h"
#include "engine/core/debug.h"
#include "engine/core/node.h"
#include "engine/core/node_template.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/platform/screen.h"

using namespace ember;

namespace common {

namespace {
// A copy of "Menu/" + nam with its canvas, or none (logged).
MyCanvas* Build(const std::string& what, const std::string& nam) {
  const std::string path = "Menu/" + nam;
  auto tpl = Resources::Exists(path, NodeTemplate::Extensions()) ? Resources::Load<NodeTemplate>(path)
                                                                 : nullptr;
  if (!tpl) {
    Debug::LogError("MUI::{}: no menu template '{}'", what, path);
    return nullptr;
  }
  Node* n = Instantiate(tpl);
  if (!n) {
    Debug::LogError("MUI::{}: the menu template '{}' did not build", what, path);
    return nullptr;
  }
  MyCanvas* c = n->GetComponent<MyCanvas>();
  if (!c) {
    Debug::LogError("MUI::{}: '{}' has no MyCanvas on its root", what, path);
    DestroyImmediate(n);
  }
  return c;
}
}  // namespace

MyCanvas* MuiDialog::Open(const std::string& key, Node* node, const std::string&) {
  MyCanvas* c = node->GetComponent<MyCanvas>();
  node->name = "Dialog_" + key;
  scrDialog = c;
  IsDialog = true;
  dialogKey = key;
  return c;
}

void MuiDialog::DialogSetup(const std::string& key, const std::string& mes, const std::string& nam,
                            const std::vector<std::string>& btn) {
  MyCanvas* c = Build("DialogSetup", nam);
  if (!c) return;
  Open(key, c->node(), nam);
  c->Setup(mes, btn);
  c->withDestroy = true;
}

void MuiDialog::DialogSetup(const std::string& key, const std::string& mes, const std::string& nam,
                            int sx, int sy, const std::vector<std::string>& btn) {
  MyCanvas* c = Build("DialogSetup", nam);
  if (!c) return;
  Open(key, c->node(), nam);
  c->SetupCursor(sx, sy);
  c->Setup(mes, btn);
  c->withDestroy = true;
}

void MuiDialog::DialogSetup(const std::string& key, Handle<Node>& obj, const std::string& mes,
                            const std::string& nam, const std::vector<std::string>& btn) {
  MyCanvas* c = obj ? obj->GetComponent<MyCanvas>() : nullptr;
  if (obj && !c) {
    Debug::LogError("MUI::DialogSetup '{}': the kept node '{}' has no MyCanvas", key, obj->name);
    return;
  }
  if (!c) {
    c = Build("DialogSetup", nam);
    if (!c) return;
    obj = c->node();
  }
  Open(key, c->node(), nam);
  c->Setup(mes, btn);
  c->withDestroy = false;
}

std::string MuiDialog::DialogUpdate() { return DialogUpdate(std::string(), nullptr); }

std::string MuiDialog::DialogUpdate(MyButton* cenBtn) { return DialogUpdate(std::string(), cenBtn); }

std::string MuiDialog::DialogUpdate(const std::string& pushButton, MyButton* crnBtn) {
  MyCanvas* c = scrDialog.Get();
  if (!IsDialog || !c) return std::string();
  std::string result = c->GetPushButton();
  if (result.empty() && !pushButton.empty()) result = pushButton;
  if (!result.empty()) {
    IsDialog = false;
    if (crnBtn) crnBtn->Release();
  }
  return result;
}

void MuiDialog::DialogClose() {
  if (MyCanvas* c = scrDialog.Get()) c->FadeOut();
  IsDialog = false;
}

void MuiDialog::DialogDestroy() {
  if (MyCanvas* c = scrDialog.Get()) DestroyImmediate(c->node());
  IsDialog = false;
}

MyCanvas* MuiDialog::MenuSetup(const std::string& key, const std::string& nam) {
  MyCanvas* c = Build("MenuSetup", nam);
  if (!c) return nullptr;
  c->node()->name = nam;
  c->Setup(key, {});
  return c;
}

std::string MuiDialog::ReviewMessage(bool IsGame) {
  const std::string title = Localize::GetText("AppTitle");
  if (Localize::language == SystemLanguage::Japanese) {
    float aspect = MUI::aspectRatio;
    if (aspect <= 0.0f && Screen::height > 0)
      aspect = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
    return title + Localize::GetText(aspect < 1.0f ? "ReviewFooterPortrait" : "ReviewFooterLandscape");
  }
  const std::string footer = Localize::GetText("ReviewFooter");
  if (!footer.empty()) return title + " " + footer;
  return "If you enjoy " + std::string(IsGame ? "playing" : "using") + " " + title +
         ", would you mind taking a moment to rate it? It won't take more than a minute. Thanks "
         "for your support!";
}

void MuiDialog::DialogSetupReview(bool IsGame) {
  DialogSetup("Review", ReviewMessage(IsGame), "MyDialog",
              {"@Cancel", "@BrindleReview", "@No(120)|", "ReviewLater_", "ReviewRate_", "No_|"});
  if (IsDialog && dialogKey == "Review")
    if (MyCanvas* c = scrDialog.Get()) c->effect = MyCanvas::SWELL;
}

void MuiDialog::ResetDialogStatics() {
  scrDialog = nullptr;
  IsDialog = false;
  dialogKey.clear();
}

}  // namespace common

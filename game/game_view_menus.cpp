// Presentation of the screens: the four canvases, the playing screen's buttons, the
// dialogs and the title's panels, through the menu library.
#include <fmt/format.h>

#include "common/routine/my_object.h"
#include "common/system/localize.h"
#include "common/system/mui.h"
#include "common/ui/my_button.h"
#include "common/ui/my_canvas.h"
#include "engine/core/debug.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "game/game_view.h"

using namespace ember;

namespace game::game_view {

namespace {

void SetCanvasActive(const Handle<Node>& canvas, bool on) {
  if (Node* n = canvas.Get()) n->SetActive(on);
}
Node* TitleChild(const std::string& name) {
  Game* g = Game::Instance();
  Node* title = g ? g->TitleCanvas.Get() : nullptr;
  return title ? common::MyObject::GetChildFromAll(title, name) : nullptr;
}
// Takes a lookup's result as it is: a null node, or one without a Text, changes nothing.
void SetNodeText(Node* n, const std::string& text) {
  if (auto* t = n ? n->GetComponent<Text>() : nullptr) t->text = text;
}
}  // namespace

// An empty result from the lookup selects the fallback. It is shown as given, without repList
// applied, so callers format the numbers into it themselves.
std::string TextOr(const std::string& key, const std::string& fallback,
                   const std::string& repList) {
  std::string t = common::Localize::GetText(key, repList);
  return t.empty() ? fallback : t;
}

namespace {
// Null for an empty handle as well as for a node without a MyCanvas; the functions below choose
// their plain on/off branch by it.
common::MyCanvas* CanvasOf(const Handle<Node>& canvas) {
  return canvas ? canvas->GetComponent<common::MyCanvas>() : nullptr;
}
common::MyButton* ButtonOf(const Handle<Node>& button) {
  return button ? button->GetComponent<common::MyButton>() : nullptr;
}
}  // namespace

// A canvas without a MyCanvas (a layout not made yet) is switched on and off at once.
void CanvasFadeIn(const Handle<Node>& canvas) {
  if (auto* c = CanvasOf(canvas))
    c->FadeIn();
  else
    SetCanvasActive(canvas, true);
}
void CanvasFadeOut(const Handle<Node>& canvas) {
  if (auto* c = CanvasOf(canvas))
    c->FadeOut();
  else
    SetCanvasActive(canvas, false);
}
void CanvasDisable(const Handle<Node>& canvas) {
  if (auto* c = CanvasOf(canvas))
    c->Disable();
  else
    SetCanvasActive(canvas, false);
}
// Without a MyCanvas, a switched-off node counts as standby, and so does an empty handle, so code
// that waits for the canvas can go on.
bool CanvasIsStandby(const Handle<Node>& canvas) {
  if (auto* c = CanvasOf(canvas)) return c->mode == common::MyCanvas::MODE::STANDBY;
  return !canvas || !canvas->activeSelf();
}
std::string CanvasMenuUpdate(const Handle<Node>& canvas) {
  auto* c = CanvasOf(canvas);
  return c ? c->MenuUpdate() : "";
}
std::string CanvasMenuUpdate(const Handle<Node>& canvas, int& idx) {
  // Set before the canvas is looked up, so a call that finds no MyCanvas leaves -1 and not the
  // index of an earlier call.
  idx = -1;
  auto* c = CanvasOf(canvas);
  return c ? c->MenuUpdate(idx) : "";
}
std::string CanvasMenuUpdate(const Handle<Node>& canvas, const Handle<Node>& cornerButton) {
  auto* c = CanvasOf(canvas);
  return c ? c->MenuUpdate(ButtonOf(cornerButton), true) : "";
}

// Walks from the node itself up through its parents and lets the nearest MyCanvas decide; canvases
// further out are not asked. A node under no MyCanvas takes input.
bool MenuTakesInput(const Node& node) {
  for (const Node* n = &node; n; n = n->Parent())
    if (auto* c = n->GetComponent<common::MyCanvas>())
      return c->mode == common::MyCanvas::MODE::INPUT;
  return true;
}

// Both handles become null when there is no playing canvas, and the button functions below then do
// nothing.
void FindPlayButtons() {
  Game* g = Game::Instance();
  Node* playing = g ? g->PlayingCanvas.Get() : nullptr;
  Game::menuButton = playing ? common::MyObject::GetChildFromAll(playing, "MenuDL") : nullptr;
  Game::helpButton = playing ? common::MyObject::GetChildFromAll(playing, "HelpDR") : nullptr;
}
void FadeOutPlayButtons() {
  if (auto* b = ButtonOf(Game::menuButton)) b->FadeOut();
  if (auto* b = ButtonOf(Game::helpButton)) b->FadeOut();
}
// The menu button's mode decides for both: unless it is NOP neither is touched, so repeated calls
// leave a button in another mode alone.
void ShowPlayButtonsWhenIdle() {
  auto* menu = ButtonOf(Game::menuButton);
  if (!menu || menu->mode != common::MyButton::MODE::NOP) return;
  menu->Show();
  menu->Release();
  if (auto* help = ButtonOf(Game::helpButton)) {
    help->Show();
    help->Release();
  }
}
void ReleaseButton(const Handle<Node>& button) {
  if (auto* b = ButtonOf(button)) b->Release();
}
void PushButton(const Handle<Node>& button) {
  if (auto* b = ButtonOf(button)) b->Push();
}

void OpenDialog(Handle<Node>& keep, const std::string& key, const std::string& mes,
                const std::string& layout, const std::vector<std::string>& buttons) {
  common::MUI::DialogSetup(key, keep, mes, layout, buttons);
}
// With a name, the button is looked up in the scene on each call; a name that matches nothing
// passes on a null button.
std::string DialogResult(const std::string& cornerButton) {
  if (cornerButton.empty()) return common::MUI::DialogUpdate();
  Node* n = ember::Find(cornerButton);
  return common::MUI::DialogUpdate("", n ? n->GetComponent<common::MyButton>() : nullptr);
}
const std::string& DialogKey() {
  return common::MUI::dialogKey;
}
bool IsDialogOpen() {
  return common::MUI::IsDialog;
}
void DialogDestroy() {
  common::MUI::DialogDestroy();
}

void OpenStageClearDialog(int stage) {
  OpenDialog(Game::menuStageClear, "StageClear",
             stage == Game::MAX_STAGE ? "Texture:Signboard/Ending" : "Texture:Signboard/StageClear",
             "MyDialog", {"@Forward"});
}

void ShowPlayingScreen() {
  Game* g = Game::Instance();
  if (!g) return;
  CanvasDisable(g->TitleCanvas);
  CanvasFadeIn(g->PlayingCanvas);
}

// The other three canvases are disabled rather than faded out, before the title begins to fade in.
void ShowTitleScreen() {
  Game* g = Game::Instance();
  if (!g) return;
  CanvasDisable(g->PlayingCanvas);
  CanvasDisable(g->PauseCanvas);
  CanvasDisable(g->ResultCanvas);
  CanvasFadeIn(g->TitleCanvas);
  // The desktop shows no advert placeholder on the title.
  if (Node* ads = TitleChild("TitleAdsForPC")) ember::Destroy(ads);
}

void ShowTitleResume(bool suspended) {
  if (Node* m = TitleChild("Text_Message")) m->SetActive(!suspended);
  if (Node* b = TitleChild("Button_Suspend")) b->SetActive(suspended);
}

// The panel is found by its two-digit number, so stage 3 fills "Panel_03"; without that panel an
// error is logged and nothing is filled.
void FillStagePanel(int n, bool open, int highScore, int rescued) {
  Node* panel = TitleChild(fmt::format("Panel_{:02}", n));
  if (!panel) {
    Debug::LogError("Game: the title has no panel 'Panel_{:02}'", n);
    return;
  }
  // Stage 3 looks up "StageLabel" with "Stage,3" and falls back to "STAGE 3"; the last stage has a
  // label without a number.
  std::string label = n == Game::MAX_STAGE ? TextOr("FinalStage", "FINAL STAGE")
                                           : TextOr("StageLabel", fmt::format("STAGE {}", n),
                                                    fmt::format("Stage,{}", n));
  SetNodeText(common::MyObject::GetChildFromAll(panel, "Text_Stage"), label);
  Node* button = common::MyObject::GetChildFromAll(panel, "Button");
  if (auto* b = button ? button->GetComponent<Button>() : nullptr) b->SetInteractable(open);
  std::string score =
      open ? TextOr("Point", fmt::format("{} pt", highScore), fmt::format("Score,{}", highScore))
           : TextOr("Locked", "Locked!");
  // A locked stage gets an empty unit, which clears what an earlier fill may have left.
  std::string unit = open ? fmt::format("{}{}", rescued, common::Localize::GetText("Unit")) : "";
  SetNodeText(common::MyObject::GetChildFromAll(panel, "Text_Score"), score);
  SetNodeText(common::MyObject::GetChildFromAll(panel, "Text_Unit"), unit);
}

// gameSpeed counts from 0 and must be an index of gameSpeedTable, which is read even when the
// translated text exists. Index 0 looks up "Speedx1"; the fallback shows the table's factor with
// one decimal.
void ShowPauseSpeed(int gameSpeed) {
  SetNodeText(Game::textPauseSpeed.Get(),
              TextOr(fmt::format("Speedx{}", gameSpeed + 1),
                     fmt::format("Speed x{:.1f}", Game::gameSpeedTable[gameSpeed])));
}

}  // namespace game::game_view

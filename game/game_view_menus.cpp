// Presentation of the screens: the four canvases, the playing screen's buttons, the
// dialogs and the title's panels. The canvases, buttons and dialogs belong to the menu
// library; the functions marked "wired with ..." wait for it, and until then the
// canvases are switched on and off at once.
#include <fmt/format.h>

#include "common/routine/my_object.h"
#include "common/system/localize.h"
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
std::string noDialogKey;

void SetCanvasActive(const Handle<Node>& canvas, bool on) {
  if (Node* n = canvas.Get()) n->SetActive(on);
}
Node* TitleChild(const std::string& name) {
  Game* g = Game::Instance();
  Node* title = g ? g->TitleCanvas.Get() : nullptr;
  return title ? common::MyObject::GetChildFromAll(title, name) : nullptr;
}
void SetNodeText(Node* n, const std::string& text) {
  if (auto* t = n ? n->GetComponent<Text>() : nullptr) t->text = text;
}
}  // namespace

std::string TextOr(const std::string& key, const std::string& fallback,
                   const std::string& repList) {
  std::string t = common::Localize::GetText(key, repList);
  return t.empty() ? fallback : t;
}

void CanvasFadeIn(const Handle<Node>& canvas) {
  SetCanvasActive(canvas, true);
}
void CanvasFadeOut(const Handle<Node>& canvas) {
  SetCanvasActive(canvas, false);
}
void CanvasDisable(const Handle<Node>& canvas) {
  SetCanvasActive(canvas, false);
}
bool CanvasIsStandby(const Handle<Node>& canvas) {
  return !canvas || !canvas->activeSelf();
}
std::string CanvasMenuUpdate(const Handle<Node>&) {
  // Wired with MyCanvas: MenuUpdate().
  return "";
}
std::string CanvasMenuUpdate(const Handle<Node>&, int& idx) {
  // Wired with MyCanvas: MenuUpdate(idx).
  idx = -1;
  return "";
}
std::string CanvasMenuUpdate(const Handle<Node>&, const Handle<Node>&) {
  // Wired with MyCanvas: MenuUpdate(cornerButton, false).
  return "";
}

bool MenuTakesInput(const Node&) {
  // Wired with MyCanvas: mode INPUT of the canvas above.
  return true;
}

void FindPlayButtons() {
  Game* g = Game::Instance();
  Node* playing = g ? g->PlayingCanvas.Get() : nullptr;
  Game::menuButton = playing ? common::MyObject::GetChildFromAll(playing, "MenuDL") : nullptr;
  Game::helpButton = playing ? common::MyObject::GetChildFromAll(playing, "HelpDR") : nullptr;
}
void FadeOutPlayButtons() {
  // Wired with MyButton: FadeOut of both.
}
void ShowPlayButtonsWhenIdle() {
  // Wired with MyButton: Show and Release of both while the menu button is idle.
}
void ReleaseButton(const Handle<Node>&) {
  // Wired with MyButton: Release.
}
void PushButton(const Handle<Node>&) {
  // Wired with MyButton: Push.
}

void OpenDialog(Handle<Node>&, const std::string& key, const std::string&, const std::string&,
                const std::vector<std::string>&) {
  // Wired with the dialog service: MUI::DialogSetup(key, keep, mes, layout, buttons).
  Debug::Log("Game: dialog '{}' (no dialog service)", key);
}
std::string DialogResult(const std::string&) {
  // Wired with the dialog service: MUI::DialogUpdate(corner button).
  return "";
}
const std::string& DialogKey() {
  // Wired with the dialog service: MUI::dialogKey.
  return noDialogKey;
}
bool IsDialogOpen() {
  // Wired with the dialog service: MUI::IsDialog.
  return false;
}
void DialogDestroy() {
  // Wired with the dialog service: MUI::DialogDestroy.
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

void FillStagePanel(int n, bool open, int highScore, int rescued) {
  Node* panel = TitleChild(fmt::format("Panel_{:02}", n));
  if (!panel) {
    Debug::LogError("Game: the title has no panel 'Panel_{:02}'", n);
    return;
  }
  std::string label = n == Game::MAX_STAGE ? TextOr("FinalStage", "FINAL STAGE")
                                           : TextOr("StageLabel", fmt::format("STAGE {}", n),
                                                    fmt::format("Stage,{}", n));
  SetNodeText(common::MyObject::GetChildFromAll(panel, "Text_Stage"), label);
  Node* button = common::MyObject::GetChildFromAll(panel, "Button");
  if (auto* b = button ? button->GetComponent<Button>() : nullptr) b->SetInteractable(open);
  std::string score =
      open ? TextOr("Point", fmt::format("{} pt", highScore), fmt::format("Score,{}", highScore))
           : TextOr("Locked", "Locked!");
  std::string unit = open ? fmt::format("{}{}", rescued, common::Localize::GetText("Unit")) : "";
  SetNodeText(common::MyObject::GetChildFromAll(panel, "Text_Score"), score);
  SetNodeText(common::MyObject::GetChildFromAll(panel, "Text_Unit"), unit);
}

void ShowPauseSpeed(int gameSpeed) {
  SetNodeText(Game::textPauseSpeed.Get(),
              TextOr(fmt::format("Speedx{}", gameSpeed + 1),
                     fmt::format("Speed x{:.1f}", Game::gameSpeedTable[gameSpeed])));
}

}  // namespace game::game_view

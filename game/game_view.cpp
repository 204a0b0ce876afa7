// Presentation of the board's events. The texts are set here directly; the signs,
// fades, popups, sprite sheets, menu canvases and dialogs are the presentation and
// menu libraries' and are called from the functions marked "wired with ...", which do
// nothing until those libraries are in the build.
#include "game/game_view.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "game/game.h"

using namespace ember;

namespace game::game_view {

void SetText(const Handle<Node>& textNode, const std::string& text) {
  if (Node* n = textNode.Get())
    if (auto* t = n->GetComponent<Text>()) t->text = text;
}

glm::vec4 ExtremeColor(int extreme) {
  if (extreme >= 90) return {1.0f, 127.0f / 255.0f, 127.0f / 255.0f, 1.0f};
  if (extreme >= 80) return {1.0f, 1.0f, 63.0f / 255.0f, 1.0f};
  return {1.0f, 1.0f, 1.0f, 1.0f};
}

void ShowExtreme(int extreme) {
  SetText(Game::txtExtreme, fmt::format("{}%", extreme));
  if (Node* n = Game::txtExtreme.Get())
    if (auto* t = n->GetComponent<Text>()) t->color = ExtremeColor(extreme);
  // Wired with the Gradient effect: its topColor takes the same colour.
}

void ShowExtremeUnknown() {
  SetText(Game::txtExtreme, "---%");
}

void Bubble(const Handle<Node>&) {
  // Wired with MyGuiEffect: Bubble(term 1, speed 1, scales 1.05 and 1.025).
}

void ConsoleAddLine(const std::string& line) {
  // Wired with MyScroll.AddLine; the log keeps the line meanwhile.
  Debug::Log("{}", line);
}

void ConsoleClear() {
  // Wired with MyScroll.
}

void ShowCheckmateBanner() {
  // Wired with Signboard: scrDecal[1] and [2] slide in from the right and left edges.
}
void HideCheckmateBanner() {
  // Wired with Signboard: scrDecal[1] and [2] switched off.
}
void ShowFirePowerSign(int) {
  // Wired with Signboard: scrDecal[0] shows "Power/FirePower_0" + power for 4 s.
}
void HideDecorations() {
  // Wired with Signboard: the three decoration signs are hidden.
}
void ShowTitleLogo() {
  // Wired with Signboard: the title logo script on scrSignboard[0].
}
void ShowGameStartSign() {
  // Wired with Signboard: the "GameStart" script on scrSignboard[0], ending at 2.5 s.
}
void ShowGameOverSign(bool) {
  // Wired with Signboard: the "GameOver" / "NewRecord" script on scrSignboard[0].
}
bool IsCenterSignEnded() {
  // Until the signs are wired no opening sign holds the game speed back.
  return true;
}

void ShowScorePopup(const glm::vec3&, int) {
  // Wired with Popup: PfPopupCombo shows "+" and the points at the rescue (Set3D).
}
void StartSurvivorFace(Node&) {
  // Wired with MySprite: 4 x 1 frames, the first three back and forth, 0.5 to 1 s each.
}
void StartEscaperSprite(Node&) {
  // Wired with MySprite: 2 x 1 frames, looping two frames of 0.5 s.
}

void FadeInFromWhite(float) {
  // Wired with the screen fades.
}
void ShowPlayingScreen() {
  // Wired with MyCanvas: the title canvas off, the playing canvas faded in.
}
void ShowTitleScreen() {
  // Wired with MyCanvas: the playing, pause and result canvases off, the title faded in.
}
void FadeOutPlayButtons() {
  // Wired with MyButton: "MenuDL" and "HelpDR" faded out.
}
void ShowPlayButtonsWhenIdle() {
  // Wired with MyButton: "MenuDL" and "HelpDR" shown and released when idle.
}
void OpenStageClearDialog(int) {
  // Wired with the dialog service: "StageClear" with "@Forward".
}
bool IsDialogOpen() {
  // Wired with the dialog service (MUI.IsDialog).
  return false;
}

}  // namespace game::game_view

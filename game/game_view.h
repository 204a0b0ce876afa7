#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace ember {
class Node;
}

// The game's calls into presentation: texts, signs, fades, popups, canvases, sprites and
// the dialog service. Each event the board raises has one function here, so the board
// code reads as rules and the pictures are wired in one place.
namespace game::game_view {

// Creates the four shared signs (the centre sign and the three decorations).
void CreateSigns();

// --- texts of the playing canvas ---------------------------------------------------------
void SetText(const ember::Handle<ember::Node>& textNode, const std::string& text);
// The danger display: "N%" coloured by the danger (white, yellow from 80, red from 90).
void ShowExtreme(int extreme);
// The danger display before the first evaluation of a game.
void ShowExtremeUnknown();
// The colour of the danger display for a danger percentage.
glm::vec4 ExtremeColor(int extreme);
// Lets a text bubble (score and rescued count).
void Bubble(const ember::Handle<ember::Node>& textNode);
// The message console of the playing canvas.
void ConsoleAddLine(const std::string& line);
void ConsoleClear();

// --- signs ------------------------------------------------------------------------------
void ShowCheckmateBanner();
void HideCheckmateBanner();
void ShowFirePowerSign(int pow);
void HideDecorations();
void ShowTitleLogo();
void ShowGameStartSign();
void ShowGameOverSign(bool newRecord);
// The centre sign has played its whole action list (the game-start sign takes 2.5 s).
bool IsCenterSignEnded();

// --- board effects ----------------------------------------------------------------------
void ShowScorePopup(const glm::vec3& pos, int points);
void StartSurvivorFace(ember::Node& mesh);
void StartEscaperSprite(ember::Node& figure);

void ShowPauseSign();
// The "Complete" decoration of the title (all stages cleared).
void ShowCompleteSign();
void DisableCenterSign();
// The centre sign has reached its period action.
bool IsCenterSignPeriod();

// --- overlays ---------------------------------------------------------------------------
void FadeInFromWhite(float seconds);
void FadeOutToBlack(float seconds);
// One red full-screen flash.
void FlashRed();

// --- canvases (game_view_menus.cpp) -------------------------------------------------------
void CanvasFadeIn(const ember::Handle<ember::Node>& canvas);
void CanvasFadeOut(const ember::Handle<ember::Node>& canvas);
void CanvasDisable(const ember::Handle<ember::Node>& canvas);
// The canvas waits to be faded in (never shown, or gone again).
bool CanvasIsStandby(const ember::Handle<ember::Node>& canvas);
// The canvas's menu result of this frame ("" when nothing was pressed).
std::string CanvasMenuUpdate(const ember::Handle<ember::Node>& canvas);
// With the index of a "name:index" result (-1 without one).
std::string CanvasMenuUpdate(const ember::Handle<ember::Node>& canvas, int& idx);
// With a corner button shown as released once a result is read.
std::string CanvasMenuUpdate(const ember::Handle<ember::Node>& canvas,
                             const ember::Handle<ember::Node>& cornerButton);

// The menu canvas above the node takes input (true without one).
bool MenuTakesInput(const ember::Node& node);

// --- buttons ----------------------------------------------------------------------------
// Looks up "MenuDL" and "HelpDR" on the playing canvas.
void FindPlayButtons();
void FadeOutPlayButtons();
// Shows and releases the menu and help buttons while the menu button is idle.
void ShowPlayButtonsWhenIdle();
void ReleaseButton(const ember::Handle<ember::Node>& button);
void PushButton(const ember::Handle<ember::Node>& button);

// --- dialogs ----------------------------------------------------------------------------
// Opens the dialog `key` in the layout "Menu/" + layout; keep holds its node between
// openings. mes is shown as it stands (a text, or "Texture:..." for a picture).
void OpenDialog(ember::Handle<ember::Node>& keep, const std::string& key, const std::string& mes,
                const std::string& layout, const std::vector<std::string>& buttons);
// The open dialog's answer ("" while none); cornerButton names a scene button shown
// released once an answer is read.
std::string DialogResult(const std::string& cornerButton = "");
const std::string& DialogKey();
bool IsDialogOpen();
void DialogDestroy();
void OpenStageClearDialog(int stage);

// --- screens ----------------------------------------------------------------------------
void ShowPlayingScreen();
// Fades the title canvas in and the others off.
void ShowTitleScreen();
// Shows the plain message or the resume button of the title.
void ShowTitleResume(bool suspended);
// Fills the stage panel "Panel_0n" of the title.
void FillStagePanel(int n, bool open, int highScore, int rescued);
void ShowPauseSpeed(int gameSpeed);
// The text of key with its placeholders, or fallback when the key has no text.
std::string TextOr(const std::string& key, const std::string& fallback,
                   const std::string& repList = "");

}  // namespace game::game_view

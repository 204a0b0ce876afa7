#pragma once

#include <glm/glm.hpp>
#include <string>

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
// The danger display before the first evaluation of a game: empty.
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

// --- screens ----------------------------------------------------------------------------
void FadeInFromWhite(float seconds);
void ShowPlayingScreen();
void ShowTitleScreen();
void FadeOutPlayButtons();
// Shows the menu and help buttons once the opening sign has ended (only once a game).
void ShowPlayButtonsWhenIdle();
void OpenStageClearDialog(int stage);
bool IsDialogOpen();

}  // namespace game::game_view

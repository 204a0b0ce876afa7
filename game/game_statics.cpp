// The initial values of the game's static state.
#include "common/system/signboard.h"
#include "engine/core/statics.h"
#include "game/game.h"

using namespace ember;

namespace game {

// Puts the shared state back to its starting values; a static added to the game needs a line here,
// or its value survives the reset.
void Game::ResetStatics() {
  scene = INIT;
  mode = MODE_DEMO;
  touchLock = 0.0f;
  quitCount = 0.0f;
  gameSpeed = 0;
  befCursor.Reset();
  scrSignboard = {};
  scrDecal = {};
  // Zero until StageInit copies the size of the built grid, so column scans before that visit
  // nothing.
  sizeX = sizeY = 0;
  nowStage = 0;
  stockItem = {0, 0};
  lastMatchCount = 0;
  score = 0;
  escaper = 0;
  combo = 0;
  extreme = 0;
  firePower = DEFAULT_FIRE_POWER;
  WasPowerChangeUsed = false;
  clearedStage = 0;
  highScore = {};
  rescueNumber = {};
  // SetFirePower tests the gauge prefab before using it, so no pips are made while it is null.
  PfBomb = PfSurvivor = PfCorpse = PfItemD2 = PfItemD1 = PfEscaper = PfCursor = PfPopupCombo =
      PtGaugeFirePower = PtIgniteFire = PtTapSoil = PtItemAppear = nullptr;
  PfSoil.clear();
  PfWall.clear();
  PtTapEffect = {};
  txtScore.Reset();
  txtGoal.Reset();
  txtEscape.Reset();
  txtExtreme.Reset();
  scrollConsole.Reset();
}

}  // namespace game

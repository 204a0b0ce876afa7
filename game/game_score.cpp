// The counters of a game and their displays: score and goal, rescued count, combo and
// fire power.
#include <fmt/format.h>

#include <algorithm>

#include "common/audio/music.h"
#include "common/system/localize.h"
#include "engine/core/scene.h"
#include "game/game.h"
#include "game/game_audio_tables.h"
#include "game/game_trace.h"
#include "game/game_view.h"

using namespace ember;

namespace game {

// Runs before the first ComboAdd of a chain; a count left over would multiply the next points.
void Game::ComboStart() {
  combo = 0;
  mode = MODE_DEMO;
}

// The count rises before it multiplies, so with extreme at 50 three rescues in a chain give 50,
// 100 and 150.
void Game::ComboAdd(const glm::vec3& pos) {
  ++combo;
  int points = extreme * combo;
  game_view::ConsoleAddLine(fmt::format("+{} /{} x {} Escape!", points, extreme, combo));
  game_view::ShowScorePopup(pos, points);
  ScoreDisp(points);
  PlayCombo(combo);
  // Traced after ScoreDisp, so the score already includes these points; a stage clear they cause
  // is traced first.
  GameTrace::Rescue(combo, points, score);
}

void Game::ScoreDisp(int addSco) {
  int old = score;
  score = old + addSco;
  int goal = StageGoal();
  game_view::SetText(txtScore, fmt::format("{}", score));
  game_view::SetText(txtGoal, fmt::format("/{}", goal));
  game_view::Bubble(txtScore);
  if (ReachesGoal(old, score, goal)) StageClear();
}

void Game::EscapeDisp(int addNum) {
  escaper += addNum;
  game_view::SetText(txtEscape, fmt::format("{}{}", escaper, common::Localize::GetText("Unit")));
  game_view::Bubble(txtEscape);
}

void Game::SetFirePower(int pow) {
  // An unchanged power returns before the gauge is touched, so its pips are not rebuilt.
  if (pow == firePower) return;
  firePower = pow;
  Scene* scene = Scene::Current();
  if (!scene) return;
  for (Node* n : scene->FindGameObjectsWithTag(TAG_GAUGE)) scene->Destroy(n);
  // Pips stand one unit apart, centred on x = 0: power 3 gives -1, 0 and 1, power 2 gives -0.5 and
  // 0.5.
  for (int i = 0; i < pow && PtGaugeFirePower; ++i) {
    if (Node* pip = Instantiate(*PtGaugeFirePower))
      pip->SetPosition({static_cast<float>(i) - static_cast<float>(pow - 1) * 0.5f, 0.05f, -1.2f});
  }
  game_view::ShowFirePowerSign(pow);
}

}  // namespace game

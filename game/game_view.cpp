// Presentation of the board's events: texts, signs, fades, popups, sprite sheets and the
// canvases of the screens. The menu buttons and the dialog service are the menu
// library's and are called from the functions marked "wired with ...", which do nothing
// until that library is in the build.
#include "game/game_view.h"

#include <fmt/format.h>

#include "common/audio/audio_table_id.h"
#include "common/system/localize.h"
#include "common/system/mui.h"
#include "common/system/my_sprite.h"
#include "common/system/popup.h"
#include "common/system/signboard.h"
#include "common/ui/gradient.h"
#include "common/ui/my_gui_effect.h"
#include "common/ui/my_scroll.h"
#include "engine/core/debug.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "game/game_audio_tables.h"

using namespace ember;
using common::Signboard;

namespace game::game_view {

namespace {
constexpr int ANCHOR_MIDDLE_LEFT = 3;
constexpr int ANCHOR_MIDDLE_CENTER = 4;
constexpr int ANCHOR_MIDDLE_RIGHT = 5;
constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};

Signboard* Sign(const Handle<Signboard>& h) {
  return h.Get();
}
float SafeLeft() {
  return common::MUI::safeAreaViewport.xMin();
}
float SafeRight() {
  return common::MUI::safeAreaViewport.xMax();
}

// Gives null both for an empty handle and for a node without the component, so callers need a
// single test and a missing piece of the scene is skipped quietly.
template <typename T>
T* On(const Handle<Node>& n) {
  return n ? n->GetComponent<T>() : nullptr;
}
}  // namespace

// Fills the handles that the functions below draw with. Decoration 1 is the right half of the
// checkmate banner and 2 the left; decoration 0 serves both the fire power sign and the "Complete"
// sign, so showing one replaces the other. A prefab that fails is logged and leaves a null sign,
// which those functions skip.
void CreateSigns() {
  auto make = [](const char* path) -> Handle<Signboard> {
    Node* n = Instantiate(path);
    Signboard* s = n ? n->GetComponent<Signboard>() : nullptr;
    if (!s) Debug::LogError("Game: no sign in '{}'", path);
    return Handle<Signboard>(s);
  };
  Game::scrSignboard[0] = make("PreFab/Signboard/Signboard");
  Game::scrDecal[0] = make("PreFab/Signboard/Signboard_L");
  Game::scrDecal[1] = make("PreFab/Signboard/Signboard_R");
  Game::scrDecal[2] = make("PreFab/Signboard/Signboard_L");
}

void SetText(const Handle<Node>& textNode, const std::string& text) {
  if (auto* t = On<Text>(textNode)) t->text = text;
}

glm::vec4 ExtremeColor(int extreme) {
  // The higher limit is tested first: 95 would also pass the test for 80 and turn yellow if the
  // two were swapped.
  if (extreme >= 90) return {1.0f, 127.0f / 255.0f, 127.0f / 255.0f, 1.0f};
  if (extreme >= 80) return {1.0f, 1.0f, 63.0f / 255.0f, 1.0f};
  return WHITE;
}

void ShowExtreme(int extreme) {
  SetText(Game::txtExtreme, fmt::format("{}%", extreme));
  glm::vec4 col = ExtremeColor(extreme);
  if (auto* t = On<Text>(Game::txtExtreme)) t->color = col;
  if (auto* g = On<common::Gradient>(Game::txtExtreme)) g->topColor = col;
}

// Changes the text alone; the colour stays as the last ShowExtreme left it.
void ShowExtremeUnknown() {
  SetText(Game::txtExtreme, "---%");
}

void Bubble(const Handle<Node>& textNode) {
  if (auto* e = On<common::MyGuiEffect>(textNode)) e->Bubble(1.0f, 1.0f, 1.05f, 1.025f);
}

void ConsoleAddLine(const std::string& line) {
  if (auto* s = On<common::MyScroll>(Game::scrollConsole))
    s->AddLine(line);
  else
    Debug::Log("{}", line);
}

void ConsoleClear() {
  if (auto* s = On<common::MyScroll>(Game::scrollConsole)) s->Reset();
}

namespace {
// One half of the checkmate banner: slides in from off screen to a safe-area edge in 1 s
// and stays.
void BannerHalf(Signboard& s, const std::string& texture, float fromX, int anchor, float edgeX) {
  s.SetTexture(texture + common::Localize::footer);
  s.Init({fromX, 0.5f, 0.0f});
  s.SetScaleFitY(0.5f);
  s.SetAnchor(anchor);
  s.AddFadeIn(0.0f, 1.0f);
  s.AddMove(0.0f, 1.0f, {edgeX, 0.5f, 0.0f}, Signboard::SMOOTH_STEP);
  // Nothing is scheduled between the label at 1 s and the loop at 2 s, so the banner holds still
  // until HideCheckmateBanner or HideDecorations disables it.
  s.AddLabel(1.0f, "Loop");
  s.AddLoop(2.0f, "Loop", -1);
}
}  // namespace

void ShowCheckmateBanner() {
  Signboard* r = Sign(Game::scrDecal[1]);
  Signboard* l = Sign(Game::scrDecal[2]);
  if (!r || !l) return;
  // Without this test a repeated call would start the slide again. The right half speaks for both,
  // since the two are started and hidden together.
  if (r->enabled() && r->node()->activeInHierarchy()) return;  // already up
  // Positions are fractions of the screen, so 1.2 and -0.2 lie beyond its right and left edges.
  // Each half is anchored on the side of the edge it stops at.
  BannerHalf(*r, "Checkmated/Checkmated", 1.2f, ANCHOR_MIDDLE_RIGHT, SafeRight());
  BannerHalf(*l, "Checkmated/CheckmatedL", -0.2f, ANCHOR_MIDDLE_LEFT, SafeLeft());
}

void HideCheckmateBanner() {
  if (Signboard* r = Sign(Game::scrDecal[1])) r->Disable();
  if (Signboard* l = Sign(Game::scrDecal[2])) l->Disable();
}

void ShowFirePowerSign(int pow) {
  Signboard* s = Sign(Game::scrDecal[0]);
  if (!s) return;
  // The zero is part of the fixed text, so pow is expected to be one digit: 3 gives
  // "Power/FirePower_03".
  s->SetTexture("Power/FirePower_0" + std::to_string(pow));
  s->Init({-0.4f, 0.5f, 0.0f});
  s->SetScaleFitY(0.1f);
  s->SetAnchor(ANCHOR_MIDDLE_LEFT);
  s->AddFadeIn(0.0f, 1.0f);
  // Actions take a start time and a length in seconds. The sign is in place at 1 s, rests until 2
  // s, then rises by a tenth of the screen until 3.5 s while it fades from 2.5 s.
  s->AddMove(0.0f, 1.0f, {SafeLeft(), 0.5f, 0.0f}, Signboard::SMOOTH_STEP);
  s->AddMove(2.0f, 1.5f, {SafeLeft(), 0.6f, 0.0f}, Signboard::SMOOTH_STEP);
  s->AddFadeOut(2.5f, 1.0f);
  s->AddEnd(4.0f);
}

// Takes down the checkmate banner and the "Complete" sign as well, so ToTitle calls it before
// ShowCompleteSign.
void HideDecorations() {
  for (auto& d : Game::scrDecal)
    if (Signboard* s = Sign(d)) s->Disable();
}

void ShowTitleLogo() {
  Signboard* s = Sign(Game::scrSignboard[0]);
  if (!s) return;
  s->SetTexture("Title" + common::Localize::footer);
  s->Init({0.5f, 3.0f, 0.0f});
  s->SetScaleFitY(0.35f);
  s->AddFadeIn(0.0f, 1.0f);
  s->AddZoom(0.0f, 3.0f, 2.0f);
  s->AddMove(0.0f, 3.0f, {0.5f, 0.8f, 0.0f}, Signboard::SMOOTH_STEP);
  // The voice and the music come before the "Loop" label at 3 s, so they are played once and not
  // at each round.
  s->AddSound(1.5f, SE::TITLE_CALL);
  s->AddMusic(2.0f, BGM::TITLE);
  s->AddLabel(3.0f, "Loop");
  s->AddZoom(3.0f, 1.0f, 1.1f);
  // A length of zero sets yellow at once; the next action then fades it to white from 3 s to 5 s,
  // which makes a flash at the start of each round of 7 s.
  s->AddColor(3.0f, 0.0f, {1.0f, 1.0f, 0.0f, 1.0f});
  s->AddColor(3.0f, 2.0f, WHITE);
  s->AddZoom(7.0f, 3.0f, 1.0f);
  s->AddPeriod(10.0f);
  s->AddLoop(10.0f, "Loop", -1);
}

void ShowGameStartSign() {
  Signboard* s = Sign(Game::scrSignboard[0]);
  if (!s) return;
  s->SetTexture("GameStart");
  s->Init({0.5f, 0.5f, 0.0f});
  s->SetScaleFitX(0.5f);
  s->SetAnchor(ANCHOR_MIDDLE_CENTER);
  // The zero-length zoom sets the starting size of five times, from which the later zoom shrinks
  // the sign to its normal size by 1.5 s. The move ends where it began, so the sign stays in the
  // middle.
  s->AddZoom(0.0f, 0.0f, glm::vec3(5.0f, 5.0f, 1.0f));
  s->AddFadeIn(0.0f, 1.0f);
  s->AddMove(0.0f, 1.5f, {0.5f, 0.5f, 0.0f}, Signboard::SMOOTH_STEP);
  s->AddZoom(0.0f, 1.5f, glm::vec3(1.0f, 1.0f, 1.0f));
  s->AddFadeOut(2.0f, 0.5f);
  s->AddEnd(2.5f);
}

// Uses the centre sign, so it replaces a logo or start sign still showing. From 1 s on it swells
// to 1.1 and back every half second, with no end action, until the sign is disabled or reused.
void ShowPauseSign() {
  Signboard* s = Sign(Game::scrSignboard[0]);
  if (!s) return;
  s->SetTexture("Pause");
  s->Init({0.5f, 0.6f, 0.0f});
  s->SetScaleFitX(0.5f);
  s->AddFadeIn(0.0f, 0.5f);
  s->AddLabel(1.0f, "Loop");
  s->AddZoom(1.0f, 0.25f, 1.1f);
  s->AddZoom(1.25f, 0.25f, 1.0f);
  s->AddLoop(1.5f, "Loop", -1);
}

void ShowCompleteSign() {
  Signboard* s = Sign(Game::scrDecal[0]);
  if (!s) return;
  s->SetTexture("Complete");
  s->Init({0.1f, 0.9f, 0.0f});
  s->SetScaleFitY(0.1f);
  s->SetAnchor(ANCHOR_MIDDLE_CENTER);
  s->AddFadeIn(0.0f, 1.0f);
  s->AddMove(0.0f, 1.0f, {0.1f, 0.9f, 0.0f}, Signboard::SMOOTH_STEP);
  // The label stands just after time 0, where the fade and the move start, so the loop goes back
  // over the two zooms without starting those again.
  s->AddLabel(0.01f, "Loop");
  s->AddZoom(0.01f, 0.24f, 1.4f);
  s->AddZoom(0.25f, 0.25f, 1.25f);
  s->AddLoop(0.5f, "Loop", -1);
}

void ShowGameOverSign(bool newRecord) {
  Signboard* s = Sign(Game::scrSignboard[0]);
  if (!s) return;
  s->SetTexture(newRecord ? "NewRecord" : "GameOver");
  s->Init({0.5f, 0.5f, 0.0f});
  s->AddZoom(0.0f, 0.0f, glm::vec3(6.0f, 6.0f, 1.0f));
  s->SetScaleFitX(0.7f);
  s->AddFadeIn(2.0f, 1.0f);
  s->AddMove(2.0f, 2.5f, {0.5f, 0.75f, 0.0f}, Signboard::SMOOTH_STEP);
  s->AddZoom(2.0f, 2.5f, glm::vec3(1.0f, 1.0f, 1.0f));
  s->AddSound(4.0f, newRecord ? SE::NEW_RECORD : SE::GAME_OVER);
  s->AddMusic(5.0f, BGM::CHECK_MATE);
  s->AddMusic(5.0f, newRecord ? BGM::HIGH_SCORE : BGM::CHECK_MATE);
  // The move and zoom finish at 4.5 s (2.0 + 2.5); from 5 s IsCenterSignPeriod can tell the caller
  // that the sign has settled.
  s->AddPeriod(5.0f);
}

void DisableCenterSign() {
  if (Signboard* s = Sign(Game::scrSignboard[0])) s->Disable();
}

// A missing sign counts as finished, here and in IsCenterSignEnded, so code that waits for it is
// not held up for good.
bool IsCenterSignPeriod() {
  Signboard* s = Sign(Game::scrSignboard[0]);
  return !s || s->IsPeriod;
}

bool IsCenterSignEnded() {
  Signboard* s = Sign(Game::scrSignboard[0]);
  return !s || s->IsBattiEnd;
}

void ShowScorePopup(const glm::vec3& pos, int points) {
  if (!Game::PfPopupCombo) return;
  Node* n = Instantiate(*Game::PfPopupCombo);
  if (auto* p = n ? n->GetComponent<common::Popup>() : nullptr)
    p->Set3D(pos, fmt::format("+{}", points));
}

void StartSurvivorFace(Node& mesh) {
  auto* sprite = mesh.GetComponent<common::MySprite>();
  if (!sprite) return;
  sprite->setTableByGrid(4, 1);
  // The random value from 0.5 to 1.0 gives each face its own timing, so that several on the board
  // do not move in step.
  sprite->setPatternPingpong(3, Random::Range(0.5f, 1.0f));
  sprite->Play();
}

void StartEscaperSprite(Node& figure) {
  // Searches the children too, so the sprite may sit below the figure's root; StartSurvivorFace
  // looks on the mesh node alone.
  auto* sprite = figure.GetComponentInChildren<common::MySprite>();
  if (!sprite) return;
  sprite->setTableByGrid(2, 1);
  sprite->setPattern(2, 0.5f);
  sprite->Play();
}

void FadeInFromWhite(float seconds) {
  common::MUI::FadeIn(seconds, WHITE);
}

void FadeOutToBlack(float seconds) {
  common::MUI::FadeOut(seconds, {0.0f, 0.0f, 0.0f, 1.0f});
}

void FlashRed() {
  common::MUI::FlashStart(1.0f, {1.0f, 0.0f, 0.0f, 1.0f}, 1);
}

}  // namespace game::game_view

// Start-up, the resource cache and the frame of the game.
#include "game/game.h"

#include <algorithm>
#include <string>

#include "common/audio/music.h"
#include "common/audio/sound.h"
#include "common/input/my_touch.h"
#include "common/routine/my_object.h"
#include "common/system/localize.h"
#include "common/system/mui.h"
#include "common/system/screen_fit.h"
#include "engine/app/app.h"
#include "engine/core/component_registry.h"
#include "engine/core/debug.h"
#include "engine/core/fields.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/application.h"
#include "game/block.h"
#include "game/game_audio_tables.h"
#include "game/game_desktop.h"
#include "game/game_platform.h"
#include "game/game_trace.h"
#include "game/game_view.h"

using namespace ember;
using common::MyTouch;

namespace game {

namespace {

Game::TemplatePtr LoadTemplate(const std::string& path) {
  auto t = Resources::Load<NodeTemplate>(path);
  if (!t) Debug::LogError("Game: resource '{}' is missing", path);
  return t;
}
}  // namespace

void Game::SetScene(SCENE s) {
  if (scene == s) return;
  scene = s;
  GameTrace::Scene(s, nowStage);
}

Game* Game::Instance() {
  Scene* s = Scene::Current();
  return s ? s->FindObjectOfType<Game>() : nullptr;
}

void Game::Start() {
  common::MUI::planeMode = common::MUI::XY;
  common::MUI::defaultScreenSize = {800.0f, 480.0f};
  // White until the title replaces it with its own fade.
  game_view::FadeInFromWhite(1000.0f);
  common::Localize::LoadLanguageFile(false);
  desktop::SetWindowIcon();
  game_view::CreateSigns();
  TitleCanvas = Find(titleCanvasName);
  PlayingCanvas = Find(playingCanvasName);
  PauseCanvas = Find(pauseCanvasName);
  ResultCanvas = Find(resultCanvasName);
  if (Node* playing = PlayingCanvas.Get()) {
    txtScore = common::MyObject::GetChildFromAll(playing, "TextScore");
    txtGoal = common::MyObject::GetChildFromAll(playing, "TextGoal");
    txtEscape = common::MyObject::GetChildFromAll(playing, "TextEscape");
    txtExtreme = common::MyObject::GetChildFromAll(playing, "TextExtreme");
    scrollConsole = common::MyObject::GetChildFromAll(playing, "ScrollView");
  } else {
    Debug::LogError("Game: no playing canvas '{}'", playingCanvasName);
  }
  MakeResourceCache();
  if (App* app = App::Current()) {
    auto trace = app->options().extra.find("trace");
    if (trace != app->options().extra.end() && !trace->second.empty())
      GameTrace::Open(trace->second);
  }
  // On the desktop the window keeps the mode the player chose (no forced full screen).
  // The area the camera must show. The phone's portrait area (-4, -0.75)..(4, 7.8) is
  // bound by its width; a landscape window is bound by its height, and there that area
  // cuts the top row's front faces (they stand half a unit nearer the camera) and the
  // fire-power pips below the board. The top and bottom are widened to keep them.
  common::ScreenFit::Setup({-4.0f, -1.3f, 0.0f}, {4.0f, 8.7f, 0.0f}, "BG");
  LoadData();
  game_platform::FindAds();
  if (Node* debug = Find("GUI Debug")) ember::Destroy(debug);
  game_platform::Auth();
}

void Game::MakeResourceCache() {
  PfBomb = LoadTemplate("PreFab/Block/Bomb");
  PfSurvivor = LoadTemplate("PreFab/Block/Survivor");
  PfCorpse = LoadTemplate("PreFab/Block/Corpse");
  PfItemD2 = LoadTemplate("PreFab/Block/ItemDown2");
  PfItemD1 = LoadTemplate("PreFab/Block/ItemDown1");
  // One template per stage, named "_01" to "_05": sorted by name they are sorted by stage.
  PfSoil = Resources::LoadAll<NodeTemplate>("PreFab/Soil");
  PfWall = Resources::LoadAll<NodeTemplate>("PreFab/Wall");
  if (PfSoil.size() < MAX_STAGE || PfWall.size() < MAX_STAGE)
    Debug::LogError("Game: {} soil and {} wall templates for {} stages", PfSoil.size(),
                    PfWall.size(), MAX_STAGE);
  PfEscaper = LoadTemplate("PreFab/Escaper");
  PfCursor = LoadTemplate("Particle/Cursor");
  PfPopupCombo = Resources::Load<NodeTemplate>("PreFab/Popup/Escape");
  // Only the two items have a tap effect.
  for (int k : {TYPE_ITEM_D2, TYPE_ITEM_D1})
    PtTapEffect[k] = LoadTemplate("Particle/" + blockName[k]);
  PtGaugeFirePower = LoadTemplate("Prefab/GaugeFirePower");
  PtIgniteFire = LoadTemplate("Particle/Fire");
  PtTapSoil = LoadTemplate("Particle/Spark");
  PtItemAppear = LoadTemplate("Particle/ItemAppear");
}

bool Game::IsBoardMoving() {
  Scene* scene = Scene::Current();
  if (!scene) return false;
  static std::vector<Node*> falls;
  scene->FindGameObjectsWithTag(TAG_FALLS, falls);
  for (Node* n : falls) {
    auto* b = n->GetComponent<Block>();
    // A block that has not started yet has not found its body: look it up.
    Rigidbody* rb = b && b->body ? b->body.Get() : n->GetComponent<Rigidbody>();
    if (rb && !rb->IsSleeping()) return true;
    if (b && b->IsActive) return true;
  }
  return false;
}

bool Game::IsRemovalPending() {
  Scene* scene = Scene::Current();
  if (!scene) return false;
  static std::vector<Node*> falls;
  scene->FindGameObjectsWithTag(TAG_FALLS, falls);
  for (Node* n : falls)
    if (auto* b = n->GetComponent<Block>(); b && b->destroyCount >= 0.0f) return true;
  return false;
}

void Game::Update() {
  if (scene == QUIT) {
    // Game time: a faster game quits sooner in real time.
    quitCount += Time::deltaTime;
    if (quitCount >= 1.0f) {
      Application::Quit();
      return;
    }
  }
  bool backKey = Input::GetKeyDown(KeyCode::Home) || Input::GetKeyDown(KeyCode::Escape) ||
                 Input::GetKeyDown(KeyCode::Menu);
  if (backKey && !game_view::IsDialogOpen()) {
    ToSystemMenu();
    return;
  }
  int oldWarmUp = warmUpFrame--;
  if (oldWarmUp > 0) {
    if (oldWarmUp == 1) {
      ToTitle();
      StartRequestedStage();
    }
    return;
  }
  Update_GUI();
  if (game_view::IsDialogOpen()) return;
  // The lock only runs down while no finger is on the screen.
  if (!Input::GetMouseButton(0) && touchLock > 0.0f) {
    touchLock -= Time::deltaTime;
    if (touchLock <= 0.0f) {
      touchLock = 0.0f;
      befCursor.Reset();
      MyTouch::selectedNode.Reset();
    }
  }
  switch (scene) {
    case PLAY:
      Update_Play();
      break;
    case PAUSE:
      Update_Pause();
      return;
    case HELP:
      return;
    case GAMEOVER:
      Update_GameOver();
      return;
    case TITLE:
      Update_Title();
      break;  // the title's board is live like a game board
    default:
      break;
  }
  if (IsBoardMoving()) {
    flagAlreadyCheckMatch = false;
    mode = MODE_DEMO;
    return;
  }
  if (mode == MODE_DEMO) mode = MODE_INPUT;
  if (scene == PLAY && touchLock <= 0.0f && !MyTouch::IsPointerOverUiAll()) {
    // A finger that slid to where the ray hits nothing lets go of the marked block.
    if (Input::GetMouseButton(0) && !MyTouch::selectedNode) befCursor.Reset();
    if (mode == MODE_INPUT && Input::GetMouseButtonUp(0) && befCursor) {
      if (auto* b = befCursor->GetComponent<Block>()) b->Tap();
      befCursor.Reset();
    }
  }
  if (!flagAlreadyCheckMatch) {
    // The grid is rebuilt from the colliders, and a collapsed block keeps its collider
    // until its removal: evaluated now, the board would get the removed block back in
    // its cell (and the danger, matches and checkmate would be reckoned with it).
    if (IsRemovalPending()) return;
    EvaluateBoard();
  }
  flagAlreadyCheckMatch = true;
}

void Game::EvaluateBoard() {
  AdjustStage();
  bool matched = CheckMatchAll();
  // A lowered power lasts for one ignition.
  if (WasPowerChangeUsed) SetFirePower(DEFAULT_FIRE_POWER);
  bool checkmate = !matched && IsCheckmate();
  if (checkmate) {
    if (!common::Music::Check(BGM::CHECK_MATE)) common::Sound::Play(SE::CHECK_MATE);
    common::Music::Stop();
    common::Music::Play(BGM::CHECK_MATE);
  }
  GameTrace::Evaluation(checkmate, lastMatchCount);
}

void Game::Update_Play() {
  if (game_view::IsCenterSignEnded()) {
    // A new game runs at 1.0 until its opening sign has ended.
    if (Time::timeScale != SpeedScale()) Time::timeScale = SpeedScale();
    game_view::ShowPlayButtonsWhenIdle();
  }
  if (game_view::CanvasMenuUpdate(PlayingCanvas) == "MenuDL_ON") ToPause();
}

void Game::StartRequestedStage() {
  App* app = App::Current();
  if (!app) return;
  auto it = app->options().extra.find("stage");
  if (it == app->options().extra.end()) return;
  int stg = 0;
  try {
    stg = std::stoi(it->second);
  } catch (...) {
    stg = 0;
  }
  if (stg < 1 || stg > MAX_STAGE) {
    Debug::LogError("--stage '{}': expected a stage from 1 to {}", it->second, MAX_STAGE);
    return;
  }
  ToGameStart(stg, false);
}

void RegisterGame() {
  ComponentRegistry::Register<Game>([](Component& c, const nlohmann::json& j, ReadContext& ctx) {
    auto& g = static_cast<Game&>(c);
    fields::Get(j, "TitleCanvas", g.titleCanvasName, ctx);
    fields::Get(j, "PlayingCanvas", g.playingCanvasName, ctx);
    fields::Get(j, "PauseCanvas", g.pauseCanvasName, ctx);
    fields::Get(j, "ResultCanvas", g.resultCanvasName, ctx);
  });
}

}  // namespace game

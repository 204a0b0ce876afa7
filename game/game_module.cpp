#include "game/game_module.h"

#include <memory>

#include "common/ui/key_navigator.h"
#include "engine/app/app.h"
#include "engine/core/component_registry.h"
#include "engine/core/statics.h"
#include "game/block.h"
#include "game/escaper.h"
#include "game/game.h"
#include "game/game_audio_tables.h"
#include "game/game_button_services.h"
#include "game/game_script.h"
#include "game/replay.h"
#include "game/game_trace.h"
#include "game/screen_widgets.h"
#include "game/stage_constructer.h"

namespace game {

void RegisterGameModule(ember::App& app) {
  // The sound services read the game's tables when they start.
  InstallAudioTables();
  common::MyButtonServices::Install(std::make_unique<GameButtonServices>());
  RegisterStageConstructer();
  RegisterGame();
  RegisterBlock();
  RegisterEscaper();
  RegisterScreenWidgets();
  // The touch tracker runs first, then Game, then everything else: a picked block gets
  // its marker in the frame it is picked, and a release taps in the frame it is seen.
  ember::ComponentRegistry::SetExecutionOrder(Game::kTypeName, -900);
  // Return on a menu presses its button before Game reads the menus, as a click does.
  ember::ComponentRegistry::SetExecutionOrder(common::KeyNavigator::kTypeName, -950);
  ember::Statics::Register("Game", [] { Game::ResetStatics(); });
  ember::Statics::Register("StageConstructer", [] { StageConstructer::ResetStatics(); });
  ember::Statics::Register("GameTrace", [] { GameTrace::ResetStatics(); });
  // Every session keeps its replay, but not one being played back.
  if (!app.options().extra.count("replaying")) app.AddModule(std::make_unique<ReplayRecorder>());
  // Scripted play (app option "script"): taps on cells, waits for rest, screenshots.
  auto script = app.options().extra.find("script");
  if (script != app.options().extra.end() && !script->second.empty()) {
    std::string why;
    auto module = std::make_unique<GameScript>(GameScript::Load(script->second, &why));
    if (!why.empty()) module->FailAtStart();
    app.AddModule(std::move(module));
  }
}

}  // namespace game

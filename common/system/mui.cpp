#include "common/system/mui.h"

#include "common/system/localize.h"
#include "engine/app/app.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

using namespace ember;

namespace common {

void MUI::Awake() {
  // Taken at creation: a scene's roots are all present when the first of them wakes, so
  // components reading canvasGUI in their own Awake find it.
  if (Node* canvas = ember::Find("CanvasGUI")) canvasGUI = canvas->GetComponent<Canvas>();
  TakeScreenMetrics();

  // "--language NAME" fixes the language for the run, whatever the scene says.
  const App* app = App::Current();
  if (app && !app->options().language.empty()) {
    const std::string& name = app->options().language;
    SystemLanguage lang = Localize::LanguageFromName(name);
    if (lang == SystemLanguage::Unknown)
      Debug::LogWarning("MUI: --language '{}' is not a known language; ignored", name);
    else
      FixedLanguage = lang;
  }
}

void MUI::Update() {
  WatchScreen();
}

MUI* MUI::Find() {
  Node* system = ember::Find("System");
  return system ? system->GetComponent<MUI>() : nullptr;
}

void MUI::ResetStatics() {
  canvasGUI = nullptr;
  planeMode = FREE;
  canRotate = true;
  defaultScreenSize = {0.0f, 0.0f};
  aspectRatio = 0.0f;
  safeArea = {};
  safeAreaViewport = {};
  screenVersion = 0;
  seenSize_ = {0, 0};
  ResetDialogStatics();
}

}  // namespace common

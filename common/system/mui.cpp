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
  safeArea = Screen::safeArea();
  const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  if (w > 0 && h > 0)
    safeAreaViewport = {safeArea.x / w, safeArea.y / h, safeArea.width / w, safeArea.height / h};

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
  ResetDialogStatics();
}

}  // namespace common

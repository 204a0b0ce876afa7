#pragma once

#include <glm/glm.hpp>

#include "common/system/mui_dialog.h"
#include "common/system/mui_overlay.h"
#include "common/system/mui_screen.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"

namespace common {

// The screen service on the node "System". Its settings are component fields read from
// the scene; the metrics are static so every part of the system reads them directly.
class MUI : public ember::Component, public MuiScreen, public MuiOverlay,
            public MuiDialog {
  EMBER_COMPONENT(MUI)

 public:
  enum PLANE { FREE = -1, XY = 0, XZ = 1 };

  // --- settings (scene fields "tFrameRate", "TestLanguage", "FixedLanguage") ---------
  int tFrameRate = 60;
  // Language overrides for the language tables; Unknown means not set. TestLanguage
  // only counts in the editor. "--language NAME" sets FixedLanguage.
  ember::SystemLanguage TestLanguage = ember::SystemLanguage::Unknown;
  ember::SystemLanguage FixedLanguage = ember::SystemLanguage::Unknown;

  // --- static metrics --------------------------------------------------------------
  // The canvas component of the node "CanvasGUI" (signs, telops, popups).
  static inline ember::Handle<ember::Component> canvasGUI;
  static inline PLANE planeMode = FREE;
  static inline bool canRotate = true;
  static inline glm::vec2 defaultScreenSize{0.0f, 0.0f};
  static inline float aspectRatio = 0.0f;
  static inline ember::Rect safeArea;
  static inline ember::Rect safeAreaViewport;

  // Takes the screen's safe area, and FixedLanguage from the command line.
  void Awake() override;
  // The service start (mui_screen.cpp) and the fade and flash pass (mui_overlay_gui.cpp).
  void Start() override;
  void OnGUI() override;

  // The MUI of the node "System", or none.
  static MUI* Find();
  static void ResetStatics();
};

}  // namespace common

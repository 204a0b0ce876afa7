#include "engine/app/app.h"
#include "engine/core/statics.h"
#include "engine/render/gui.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_system.h"
#include "engine/ui/ui_readers.h"
#include "engine/ui/ui_system.h"

namespace ember {
namespace {

// Pointer events before Update; layout and geometry of the canvases in RenderUI (the
// render module, registered after this one, draws DrawLists::ui and clears it).
class UiModule : public EngineModule {
 public:
  explicit UiModule(App& app) : app_(app) {}
  const char* Name() const override { return "UI"; }
  void ProcessEvents() override { EventSystem::Process(app_.scene()); }
  void RenderUI() override { UiSystem::RenderFrame(app_.scene()); }

 private:
  App& app_;
};

}  // namespace

void RegisterUiModule(App& app) {
  RegisterUiComponents();
  Statics::Register("UI", [] {
    UiSystem::Reset();
    EventSystem::Reset();
    Sprite::ResetCache();
    TextSystem::Reset();
    Font::Reset();
  });
  // Immediate-mode labels are drawn by the same text layer (GUI keeps it across resets).
  GUI::SetTextRasterizer(&TextSystem::RasterizeLabel);
  app.AddModule(std::make_unique<UiModule>(app));
}

}  // namespace ember

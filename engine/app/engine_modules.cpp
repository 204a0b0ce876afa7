/*
 * Runs the register functions of the engine's subsystems on one App in a fixed order: core
 * components, window, physics, UI, audio and, last, render.
 */
#include "engine/app/app.h"

namespace ember {

// Each subsystem's registration lives with the subsystem.
void RegisterCoreComponents(App& app);
void RegisterPhysicsModule(App& app);
void RegisterRenderModule(App& app);
void RegisterUiModule(App& app);
void RegisterAudioModule(App& app);
void RegisterWindowModule(App& app);

void RegisterEngineModules(App& app) {
  RegisterCoreComponents(app);
  RegisterWindowModule(app);
  RegisterPhysicsModule(app);
  RegisterUiModule(app);
  RegisterAudioModule(app);
  RegisterRenderModule(app);
}

}  // namespace ember

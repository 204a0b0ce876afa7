/*
 * Runs the registration function of each library folder in one fixed order. They are declared by
 * hand here, so a parameter list that differs from the definition fails only at link time.
 */
#include "common/common_module.h"

#include "engine/app/app.h"

namespace common {

// Each folder of the library registers its own types.
void RegisterCommonUi(ember::App& app);
void RegisterCommonSystem(ember::App& app);
void RegisterCommonAudio(ember::App& app);
void RegisterCommonInput(ember::App& app);
void RegisterCommonRoutine(ember::App& app);
void RegisterCommonServices(ember::App& app);

void RegisterCommonModule(ember::App& app) {
  RegisterCommonRoutine(app);
  RegisterCommonSystem(app);
  RegisterCommonUi(app);
  RegisterCommonAudio(app);
  RegisterCommonInput(app);
  RegisterCommonServices(app);
}

}  // namespace common

/*
 * Registers the common UI's component types, presentation first, then the menu.
 */
#include "engine/app/app.h"

namespace common {

void RegisterPresentationUi();
void RegisterMenuUi();

void RegisterCommonUi(ember::App&) {
  RegisterPresentationUi();
  RegisterMenuUi();
}

}  // namespace common

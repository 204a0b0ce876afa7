/*
 * Restores the shared notification flags and empties the shared id list.
 */
#include "common/system/my_notify.h"

namespace common {

void MyNotify::ResetStatics() {
  listId.clear();
  locked = false;
  notify = true;
  dontAskAgain = false;
}

}  // namespace common

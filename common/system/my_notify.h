#pragma once

#include <vector>

#include "engine/core/component.h"

namespace common {

// Local notifications of the console layer: the wanted state is kept, nothing is sent.
class MyNotify : public ember::Component {
  EMBER_COMPONENT(MyNotify)

 public:
  std::vector<int> idList;
  static inline std::vector<int> listId;
  static inline bool locked = false;
  static inline bool notify = true;
  static inline bool dontAskAgain = false;

  static void SetEnabled() {}
  static void SetDisabled() {}
  static void ResetStatics();
};

}  // namespace common

#pragma once

#include <glm/glm.hpp>

#include <string>

#include "engine/core/component.h"
#include "engine/platform/screen.h"

namespace common {

// The debug log console. Inert here: the component removes itself when it starts and
// every operation does nothing, so calls left in the code cost nothing.
class Dbg : public ember::Component {
  EMBER_COMPONENT(Dbg)

 public:
  enum class MODE { OFF = 0, CONSOLE = 1, CONSOLE_MEM = 2, STATUS = 3, MAX = 4 };
  MODE mode = MODE::OFF;
  int anchor = 0;  // text anchor, upper left
  static inline bool IsVisible = false;

  void Start() override;

  static void AddLog(const std::string&, const std::string&) {}
  static void RemoveLog(const std::string&) {}
  static void ClearLog() {}
  static void Print(const std::string&) {}
  static void DrawRect(const ember::Rect&, const glm::vec4&) {}
};

}  // namespace common

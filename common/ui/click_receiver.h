#pragma once

#include <string>

namespace common {

// What a menu canvas offers to widgets that report button names to it (scroll views
// report their snaps). A component on a canvas's root node implements it.
class ClickReceiver {
 public:
  virtual ~ClickReceiver() = default;
  virtual void OnCLick(const std::string& mes) = 0;
};

}  // namespace common

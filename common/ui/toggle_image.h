#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ember {
class Graphic;
class Text;
}  // namespace ember

namespace common {

// Shows one of two pictures and a caption for the state of the toggle beside it.
class ToggleImage : public ember::Component {
  EMBER_COMPONENT(ToggleImage)
 public:
  ember::Handle<ember::Graphic> graphicOff, graphicOn;
  ember::Handle<ember::Text> cmpTxt;
  std::string textOff, textOn;  // text keys

  void Apply(bool v);
  void Start() override;
};

}  // namespace common

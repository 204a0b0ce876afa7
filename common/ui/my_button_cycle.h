#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ember {
class RawImage;
class RichText;
class Texture2D;
}  // namespace ember

namespace common {

// A button that steps through items: a picture and a caption each.
class MyButtonCycle : public ember::Component {
  EMBER_COMPONENT(MyButtonCycle)
 public:
  ember::Handle<ember::RawImage> targetImage;
  std::vector<std::shared_ptr<ember::Texture2D>> itemTexture;
  ember::Handle<ember::RichText> targetText;
  std::vector<std::string> itemText;  // text keys
  int index = 0;

  void SelectItem(int num);
  // The next item (wrapping); returns its index.
  int SelectNext();
  void Awake() override;
};

}  // namespace common

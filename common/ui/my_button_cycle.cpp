/*
 * Shows one picture and caption out of two parallel lists and steps through them. Awake finds the
 * two targets, SelectItem writes an entry to them and records it in index, and SelectNext works
 * out the next index and passes it to SelectItem.
 */
#include "common/ui/my_button_cycle.h"

#include "common/system/localize.h"
#include "engine/core/debug.h"
#include "engine/core/node.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

using namespace ember;

namespace common {

void MyButtonCycle::Awake() {
  // A target already set is kept; the child lookup by name fills in a missing one.
  if (!targetImage)
    if (Node* n = node()->FindChild("RawImage")) targetImage = n->GetComponent<RawImage>();
  if (!targetText)
    if (Node* n = node()->FindChild("Text")) targetText = n->GetComponent<RichText>();
}

void MyButtonCycle::SelectItem(int num) {
  if (num >= 0 && num < static_cast<int>(itemTexture.size()))
    if (RawImage* img = targetImage.Get()) img->texture = itemTexture[num];
  if (num >= 0 && num < static_cast<int>(itemText.size()))
    if (RichText* t = targetText.Get()) {
      std::string s = Localize::GetText(itemText[num]);
      // A key without a translation is shown as it stands.
      t->text = s.empty() ? itemText[num] : s;
    }
  index = num;
}

int MyButtonCycle::SelectNext() {
  if (itemText.empty()) {
    Debug::LogError("MyButtonCycle '{}': no items to cycle through", node()->name);
    return index;
  }
  // The caption list sets the length of the cycle: with three captions, index 2 goes to (2 + 1) %
  // 3 = 0. The empty check above keeps the modulo from dividing by zero.
  index = (index + 1) % static_cast<int>(itemText.size());
  SelectItem(index);
  return index;
}

}  // namespace common

/*
 * Flips the debug panel on a click message and points the console layer's text output at it.
 */
#include "common/system/dbg_npad.h"

#include "common/routine/my_object.h"
#include "common/system/nin.h"
#include "engine/ui/text.h"

using namespace ember;

namespace common {

void DbgNPad::OnCLick(const std::string& mes) {
  if (mes != "Toggle") return;
  Visible = !Visible;
  if (Node* panel = MyObject::GetChildFromAll(node(), "Panel")) panel->SetActive(Visible);
  Node* text = Visible ? MyObject::GetChildFromAll(node(), "Text") : nullptr;
  // Null while hidden or when no Text is found.
  NIN::DebugText = text ? text->GetComponent<Text>() : nullptr;
}

}  // namespace common

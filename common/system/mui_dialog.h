#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace ember {
class Node;
}

namespace common {

class MyButton;
class MyCanvas;

// The screen service's dialogs: one current dialog, opened from a template under a key,
// polled once a frame for its answer and closed. MUI inherits it, so callers write
// MUI::DialogSetup(...), MUI::IsDialog, MUI::dialogKey.
class MuiDialog {
 public:
  static inline ember::Handle<MyCanvas> scrDialog;
  static inline bool IsDialog = false;
  static inline std::string dialogKey;

  // A copy of "Menu/" + nam named "Dialog_" + key, destroyed when its fade-out ends.
  static void DialogSetup(const std::string& key, const std::string& mes, const std::string& nam,
                          const std::vector<std::string>& btn);
  // The same with the cursor placed at (sx, sy) first.
  static void DialogSetup(const std::string& key, const std::string& mes, const std::string& nam,
                          int sx, int sy, const std::vector<std::string>& btn);
  // A kept dialog: built once into obj and reused (it shows its first message and buttons).
  static void DialogSetup(const std::string& key, ember::Handle<ember::Node>& obj,
                          const std::string& mes, const std::string& nam,
                          const std::vector<std::string>& btn);
  // The answer once ("" until there is one); IsDialog goes false with it.
  static std::string DialogUpdate();
  // cenBtn / crnBtn, the corner button that opened the dialog, is released with the answer.
  static std::string DialogUpdate(MyButton* cenBtn);
  static std::string DialogUpdate(const std::string& pushButton, MyButton* crnBtn);
  static void DialogClose();
  static void DialogDestroy();
  // A copy of "Menu/" + nam named nam, set up with key as its message and no buttons.
  static MyCanvas* MenuSetup(const std::string& key, const std::string& nam);
  // The review prompt under the key "Review".
  static void DialogSetupReview(bool IsGame);
  // The review prompt's message for the current language and screen.
  static std::string ReviewMessage(bool IsGame);
  static void ResetDialogStatics();

 private:
  static MyCanvas* Open(const std::string& key, ember::Node* node, const std::string& nam);
};

}  // namespace common

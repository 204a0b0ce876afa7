#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"

namespace common {

// Scene-node lookups below a node. Searches visit the children of a node in order,
// each child before its own descendants, inactive nodes included; the start node
// itself is never a candidate. A null start finds nothing.
class MyObject {
 public:
  // The first descendant named nam.
  static ember::Node* GetChildFromAll(const ember::Node* obj, const std::string& nam);
  // The same below the node of a component (a menu canvas).
  static ember::Node* GetChildFromAll(const ember::Component* cmp, const std::string& nam);
  // The first descendant whose name contains nam (case-sensitive).
  static ember::Node* GetChildFromAllContain(const ember::Node* obj, const std::string& nam);
  // Every descendant named nam / whose name contains nam, in visiting order.
  static std::vector<ember::Node*> GetChildsFromAll(const ember::Node* obj, const std::string& nam);
  static std::vector<ember::Node*> GetChildsFromAllContain(const ember::Node* obj,
                                                           const std::string& nam);
  // Every descendant tagged tag, in visiting order.
  static std::vector<ember::Node*> GetChildsFromTag(const ember::Node* obj, const std::string& tag);
  static std::vector<ember::Node*> GetChildsFromTag(const ember::Component* cmp,
                                                    const std::string& tag);
  // Destroys (at the end of the frame) every node of the current scene with the tag,
  // inactive ones included.
  static void DestroyAllByTag(const std::string& tag);

  // Switches on the toggle of child number index of obj. A missing child or toggle is
  // logged and nothing changes.
  static void ToggleSet(const ember::Node* obj, int index);
  // Switches on the toggle of child 1 when flag is true, else of child 0.
  static void ToggleSet(const ember::Node* obj, bool flag);
};

}  // namespace common

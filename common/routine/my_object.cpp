/*
 * Finds nodes below a given node by name, part of a name or tag, and acts on nodes found by tag or
 * child index. The searches share one depth-first walk: a small predicate decides what matches,
 * and the walk either stops at the first match or collects them all. The start node itself is
 * never tested. Results are plain pointers into the tree and own nothing.
 */
#include "common/routine/my_object.h"

#include <functional>

#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/ui/toggle.h"

using namespace ember;

namespace common {

namespace {

// Visits the descendants of start, each child before its own descendants; stops early
// when visit returns true.
bool Visit(const Node* start, const std::function<bool(Node&)>& visit) {
  // A null start visits nothing, so the searches return null or an empty list. visit must not add
  // or remove children, as the loop runs over the live child list.
  if (!start) return false;
  for (const auto& child : start->Children()) {
    if (visit(*child)) return true;
    if (Visit(child.get(), visit)) return true;
  }
  return false;
}

Node* First(const Node* start, const std::function<bool(const Node&)>& match) {
  // Walk order decides, not depth: if the first child holds a match, that one is returned before a
  // matching second child.
  Node* found = nullptr;
  Visit(start, [&](Node& n) {
    if (!match(n)) return false;
    found = &n;
    return true;
  });
  return found;
}

std::vector<Node*> All(const Node* start, const std::function<bool(const Node&)>& match) {
  std::vector<Node*> found;
  Visit(start, [&](Node& n) {
    if (match(n)) found.push_back(&n);
    return false;
  });
  return found;
}

auto NameIs(const std::string& nam) {
  // nam is captured by reference, so the predicate must not outlive the caller's string. The
  // searches use it up within the call.
  return [&nam](const Node& n) { return n.name == nam; };
}
auto NameHas(const std::string& nam) {
  // An empty nam is found in every name, so all descendants match.
  return [&nam](const Node& n) { return n.name.find(nam) != std::string::npos; };
}
auto TagIs(const std::string& tag) {
  return [&tag](const Node& n) { return n.tag == tag; };
}

const Node* NodeOf(const Component* cmp) {
  // Lets the Component overloads accept null and give the same empty result as a null node.
  return cmp ? cmp->node() : nullptr;
}

}  // namespace

Node* MyObject::GetChildFromAll(const Node* obj, const std::string& nam) {
  return First(obj, NameIs(nam));
}

Node* MyObject::GetChildFromAll(const Component* cmp, const std::string& nam) {
  return GetChildFromAll(NodeOf(cmp), nam);
}

Node* MyObject::GetChildFromAllContain(const Node* obj, const std::string& nam) {
  return First(obj, NameHas(nam));
}

std::vector<Node*> MyObject::GetChildsFromAll(const Node* obj, const std::string& nam) {
  return All(obj, NameIs(nam));
}

std::vector<Node*> MyObject::GetChildsFromAllContain(const Node* obj, const std::string& nam) {
  return All(obj, NameHas(nam));
}

std::vector<Node*> MyObject::GetChildsFromTag(const Node* obj, const std::string& tag) {
  return All(obj, TagIs(tag));
}

std::vector<Node*> MyObject::GetChildsFromTag(const Component* cmp, const std::string& tag) {
  return GetChildsFromTag(NodeOf(cmp), tag);
}

void MyObject::DestroyAllByTag(const std::string& tag) {
  // Covers the whole current scene, not the descendants of one node.
  Scene* scene = Scene::Current();
  if (!scene) return;
  // Collect first: the tree must not change while it is visited.
  std::vector<Node*> tagged;
  scene->ForEachNode([&](Node& n) {
    if (n.tag == tag) tagged.push_back(&n);
  });
  for (Node* n : tagged) scene->Destroy(n);
}

void MyObject::ToggleSet(const Node* obj, int index) {
  // Only direct children count. The index is checked before GetChild, and a null obj ends in the
  // same warning as a bad index.
  Node* child = (obj && index >= 0 && index < obj->ChildCount()) ? obj->GetChild(index) : nullptr;
  if (!child) {
    Debug::LogWarning("MyObject::ToggleSet: '{}' has no child {}", obj ? obj->name : "(none)",
                      index);
    return;
  }
  auto* toggle = child->GetComponent<Toggle>();
  if (!toggle) {
    Debug::LogWarning("MyObject::ToggleSet: '{}' has no toggle", child->name);
    return;
  }
  // Only switches this toggle on; nothing here switches its siblings off.
  toggle->SetIsOn(true);
}

void MyObject::ToggleSet(const Node* obj, bool flag) {
  // The conditional yields an int, which selects the index overload; passing flag itself would
  // call this function again without end.
  ToggleSet(obj, flag ? 1 : 0);
}

}  // namespace common

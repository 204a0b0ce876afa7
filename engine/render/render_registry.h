#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace ember {

// The enabled components of one kind (cameras, renderers), kept by their OnEnable and
// OnDisable, so drawing and Camera::main() do not scan every component of the scene.
// Entries are handles: a component freed without OnDisable only leaves a dead entry.
template <typename T>
class RenderRegistry {
 public:
  static void Add(T* component) { List().push_back(Handle<T>(component)); }
  static void Remove(T* component) {
    auto& list = List();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Handle<T>& h) { return !h || h.Get() == component; }),
               list.end());
  }
  // Live members of the scene that are enabled on active nodes, in the order they were
  // enabled.
  static std::vector<T*> Collect(const Scene* scene) {
    std::vector<T*> out;
    Collect(scene, out);
    return out;
  }
  // The same into a list the caller keeps, so drawing a frame allocates nothing.
  static void Collect(const Scene* scene, std::vector<T*>& out) {
    out.clear();
    for (const auto& h : List()) {
      T* t = h.Get();
      if (t && !t->IsDestroyRequested() && t->isActiveAndEnabled() &&
          t->node()->GetScene() == scene)
        out.push_back(t);
    }
  }
  static void Clear() { List().clear(); }

 private:
  static std::vector<Handle<T>>& List() {
    static std::vector<Handle<T>> list;
    return list;
  }
};

}  // namespace ember

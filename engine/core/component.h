#pragma once

#include <glm/glm.hpp>

#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"

namespace ember {

class Collider;
class Rigidbody;

struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
};

// What OnCollisionEnter receives: the other party and where the two touch.
struct Collision {
  Node* node = nullptr;            // the other node
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other body (none for static colliders)
  glm::vec3 relativeVelocity{0.0f};
  std::vector<ContactPoint> contacts;
};

// Behaviour attached to a node. The scene calls the lifecycle methods below;
// each comment says what is true when it runs.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  Node* node() const { return node_; }
  // The registered type name ("Game", "MeshRenderer"), used by templates and for
  // the execution order.
  virtual const char* TypeName() const = 0;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled and on an active node. Inline: each phase of the frame asks it of every
  // component.
  bool isActiveAndEnabled() const {
    return enabled_ && node_ && node_->activeInHierarchy() && !destroyRequested_;
  }

  // Called once, when the node is first active: in Instantiate, AddComponent or the
  // first SetActive(true). Sibling components exist and template fields are read.
  virtual void Awake() {}
  // Called each time the component becomes enabled on an active node (after Awake).
  virtual void OnEnable() {}
  // Called once, at the start of the first frame the component is enabled and active;
  // every component instantiated in the same frame has had its Awake.
  virtual void Start() {}
  // Once per frame, in execution order, after physics and UI events.
  virtual void Update() {}
  // Once per frame, after every Update.
  virtual void LateUpdate() {}
  // Once per frame, in the immediate-mode GUI pass after the UI is drawn.
  virtual void OnGUI() {}
  // After a physics step, once for every new touching pair this node is part of.
  virtual void OnCollisionEnter(const Collision&) {}
  // When the component stops being enabled and active (also right before OnDestroy).
  virtual void OnDisable() {}
  // Right before the component is freed (only for components that were awoken).
  virtual void OnDestroy() {}

  template <typename T>
  T* GetComponent() const {
    return node_->GetComponent<T>();
  }
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    return node_->AddComponent<T>(std::forward<Args>(args)...);
  }

  int ExecutionOrder() const { return executionOrder_; }

 private:
  friend class Node;
  friend class Scene;

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not since
  bool registered_ = false;      // in the scene's update list
  int executionOrder_ = 0;
};

// Lookups by type (GetComponent, FindObjectOfType) run every frame over every node, and a
// failed dynamic_cast walks the class tree comparing type names. The answer depends only on
// the component's concrete class, so it is worked out once per class and remembered.
template <typename T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  static std::vector<std::pair<const std::type_info*, bool>> known;
  const std::type_info* type = &typeid(*c);
  for (const auto& [t, is] : known) {
    if (t != type) continue;
    if (!is) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);  // an interface beside Component (event handlers)
  }
  T* cast = dynamic_cast<T*>(c);
  known.emplace_back(type, cast != nullptr);
  return cast;
}

// Gives a component class its type name, for templates and the execution order.
#define EMBER_COMPONENT(Type)                                   \
 public:                                                        \
  static constexpr const char* kTypeName = #Type;              \
  const char* TypeName() const override { return kTypeName; } \
                                                                \
 private:

}  // namespace ember

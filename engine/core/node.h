#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

namespace ember {

class Component;
class Scene;

// dynamic_cast<T*> with the answer remembered per concrete type (engine/core/component.h).
template <typename T>
T* ComponentCast(Component* c);

// Layout data of a UI node. The UI layer turns it into rectangles.
struct RectData {
  bool isRect = false;
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};
};

// A scene node: name, tag, active flag, parent, ordered children, transform and
// components. Nodes are owned by their parent (or by the scene when at the root).
class Node : public Object {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;

  std::string name;
  std::string tag = "Untagged";
  RectData rect;
  // The template entry this node was built from (for Clone); none for code-made nodes.
  std::shared_ptr<const nlohmann::json> templateSource;

  // --- hierarchy -------------------------------------------------------------
  Node* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Node* GetChild(int index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Re-parents (nullptr = scene root). With worldPositionStays the world transform
  // is kept, otherwise the local one. Refused (logged) if it would make a cycle.
  void SetParent(Node* newParent, bool worldPositionStays = true);
  // Finds a descendant by name, or by a path "A/B/C" relative to this node.
  Node* FindChild(const std::string& pathOrName) const;
  // Depth-first search of all descendants by name.
  Node* FindDescendant(const std::string& name) const;
  bool IsChildOf(const Node* ancestor) const;
  Node* Root();
  Scene* GetScene() const { return scene_; }

  // --- activity ---------------------------------------------------------------
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(const std::string& t) const { return tag == t; }

  // --- transform ----------------------------------------------------------------
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& s);
  // Euler angles in degrees, each in [0, 360), applied Z, then X, then Y.
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  glm::vec3 eulerAngles() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  void SetEulerAngles(const glm::vec3& degrees);
  void Translate(const glm::vec3& delta);  // world space

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  // Bumped on every transform write of this node or any ancestor, so systems that
  // mirror transforms (physics) can spot moves made by code.
  uint64_t TransformVersion() const;

  // --- components ------------------------------------------------------------------
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  Component* AttachComponent(std::unique_ptr<Component> component);
  // Attaches without running Awake/OnEnable (template building, which runs them later).
  Component* AttachComponentSilently(std::unique_ptr<Component> component);

  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !t->IsDestroyRequested()) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !t->IsDestroyRequested()) out.push_back(t);
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;
  friend class Component;
  friend class TemplateBuilder;

  void UpdateActiveInHierarchy(bool parentActive);
  // The two halves of activation, for a scene whose roots must all be found before any
  // of them wakes: the flags of the whole tree first, then Awake/OnEnable.
  void MarkActiveInHierarchy(bool parentActive);
  void WakeActive();
  void MarkTransformChanged();
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<Node> DetachChild(Node* child);

  Scene* scene_ = nullptr;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // true once it is in a scene and all ancestors are active
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  uint64_t transformVersion_ = 0;
};

}  // namespace ember

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"

namespace ember {

class NodeTemplate;

// The live scene: root nodes, the ordered list of components to update, the
// pending Starts and the destroy queue. One scene is current at a time.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  static Scene* Current();
  static void SetCurrent(Scene* scene);

  // A new, active node (under parent, or at the root). Components added to it
  // run Awake/OnEnable at once.
  Node* CreateNode(const std::string& name, Node* parent = nullptr);
  // Adopts a built tree; activates it (Awake/OnEnable) when it is active.
  Node* Adopt(std::unique_ptr<Node> node, Node* parent = nullptr);
  // Adopts the roots of a loaded scene together: every root is in the scene (and found
  // by name) before the first Awake runs, so a component may look up any other root there.
  void AdoptRoots(std::vector<std::unique_ptr<Node>> roots);
  const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }

  // Queues the node (with its subtree) or component; it is freed at the end of the
  // frame and still found until then.
  void Destroy(Object* object);
  // Disables and detaches now; handles read none at once. Memory is released at the
  // end of the frame, so it is safe while the scene is being traversed.
  void DestroyImmediate(Object* object);
  // Destroys every node now (scene change, shutdown).
  void Clear();

  // Active nodes only. name may be a path "A/B/C" from a root.
  Node* Find(const std::string& name) const;
  Node* FindWithTag(const std::string& tag) const;
  // Clears out and fills it, so a caller can reuse one vector every frame.
  void FindGameObjectsWithTag(const std::string& tag, std::vector<Node*>& out) const;
  std::vector<Node*> FindGameObjectsWithTag(const std::string& tag) const;
  template <typename T>
  T* FindObjectOfType() const {
    for (auto* c : components_)
      if (auto* t = ComponentCast<T>(c); t && !c->IsDestroyRequested() && c->isActiveAndEnabled())
        return t;
    for (auto* c : added_)
      if (auto* t = ComponentCast<T>(c); t && !c->IsDestroyRequested() && c->isActiveAndEnabled())
        return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (const auto* list : {&components_, &added_})
      for (auto* c : *list)
        if (auto* t = ComponentCast<T>(c); t && !c->IsDestroyRequested() && c->isActiveAndEnabled())
          out.push_back(t);
    return out;
  }

  // --- the frame, called by App in this order ------------------------------------
  void BeginFrame();        // components created since last frame join the update list
  void RunPendingStarts();  // Start for components not yet started
  void RunUpdate();
  void RunLateUpdate();
  void RunOnGUI();
  void DispatchCollision(Node* node, const Collision& collision);
  // Runs once at the end of the current frame, after rendering (screen capture).
  void AddEndOfFrameCallback(std::function<void()> callback);
  void RunEndOfFrame();
  void FlushDestroyed();

  // Visits every node depth-first (inactive ones too). Do not change the tree in fn.
  void ForEachNode(const std::function<void(Node&)>& fn) const;
  size_t ComponentCount() const { return components_.size() + added_.size(); }
  bool InFramePhase() const { return phase_ != Phase::Idle; }

 private:
  friend class Node;
  friend class Component;
  enum class Phase { Idle, Start, Update, LateUpdate, GUI };

  void RegisterComponent(Component* c);
  void DestroyNodeNow(Node* node);
  void RunDestroyCallbacks(Node* node);
  void RunDestroyCallbacks(Component* c);
  void MarkDestroyed(Node* node);
  std::unique_ptr<Node> DetachFromParent(Node* node);

  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<Component*> components_;  // sorted by (execution order, creation)
  std::vector<Component*> added_;       // joined at the next BeginFrame
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startBatch_;
  std::vector<Object*> destroyQueue_;
  std::vector<std::unique_ptr<Node>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  std::vector<std::function<void()>> endOfFrame_;
  std::vector<std::function<void()>> endOfFrameRunning_;
  Phase phase_ = Phase::Idle;
};

// Shorthands on the current scene, in the engine's usual spelling.
Node* Find(const std::string& name);
Node* FindWithTag(const std::string& tag);
void Destroy(Object* object);
void DestroyImmediate(Object* object);
Node* CreateNode(const std::string& name, Node* parent = nullptr);

}  // namespace ember

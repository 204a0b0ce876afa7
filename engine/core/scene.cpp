/*
 * Owns the node tree and drives its components through each frame. Registered components wait in
 * added_ and pendingStart_; BeginFrame merges the first list into the sorted components_, which
 * the Run loops walk, and RunPendingStarts works through the second. Destroy only queues an
 * object, while FlushDestroyed runs its callbacks, detaches it and finally frees it. Nodes own
 * their components and the lists hold raw pointers, so entries must leave the lists before the
 * graveyards are emptied. The free functions at the end forward to the current scene.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/debug.h"

namespace ember {

namespace {
Scene* current = nullptr;

// Lower execution order goes first and the smaller id breaks ties: (-10, id 40) comes before (5,
// id 9), which comes before (5, id 12).
bool Before(const Component* a, const Component* b) {
  if (a->ExecutionOrder() != b->ExecutionOrder()) return a->ExecutionOrder() < b->ExecutionOrder();
  return a->InstanceId() < b->InstanceId();
}

void ForEachNodeImpl(const Node& node, const std::function<void(Node&)>& fn) {
  fn(const_cast<Node&>(node));
  for (auto& child : node.Children()) ForEachNodeImpl(*child, fn);
}

const Node* FindByName(const Node& node, const std::string& name) {
  // An inactive node hides its whole subtree, so the search does not descend into it.
  if (!node.activeInHierarchy()) return nullptr;
  if (node.name == name) return &node;
  for (auto& child : node.Children())
    if (const Node* found = FindByName(*child, name)) return found;
  return nullptr;
}

const Node* FindByTag(const Node& node, const std::string& tag) {
  if (!node.activeInHierarchy()) return nullptr;
  if (node.tag == tag) return &node;
  for (auto& child : node.Children())
    if (const Node* found = FindByTag(*child, tag)) return found;
  return nullptr;
}

void CollectByTag(const Node& node, const std::string& tag, std::vector<Node*>& out) {
  if (!node.activeInHierarchy()) return;
  // Unlike FindByTag, the walk continues below a match, so nested nodes with the same tag are
  // collected too.
  if (node.tag == tag) out.push_back(const_cast<Node*>(&node));
  for (auto& child : node.Children()) CollectByTag(*child, tag, out);
}
}  // namespace

Scene::Scene() {
  // Only fills an empty slot; a scene built while another is current needs SetCurrent.
  if (!current) current = this;
}

Scene::~Scene() {
  // Runs before current is reset, so OnDestroy callbacks of the current scene can still use the
  // free functions.
  Clear();
  graveyard_.clear();
  componentGraveyard_.clear();
  if (current == this) current = nullptr;
}

Scene* Scene::Current() { return current; }
void Scene::SetCurrent(Scene* scene) { current = scene; }

Node* Scene::CreateNode(const std::string& name, Node* parent) {
  return Adopt(std::make_unique<Node>(name), parent);
}

Node* Scene::Adopt(std::unique_ptr<Node> node, Node* parent) {
  Node* raw = node.get();
  raw->SetSceneRecursive(this);
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(node));
  } else {
    roots_.push_back(std::move(node));
  }
  // Comes last because activation can run component callbacks, which should find the node already
  // linked into the tree. A root counts as having an active parent.
  raw->UpdateActiveInHierarchy(parent ? parent->activeInHierarchy() : true);
  return raw;
}

void Scene::AdoptRoots(std::vector<std::unique_ptr<Node>> roots) {
  // Handles rather than pointers, because an Awake may destroy a root that is still waiting its
  // turn; its handle then reads none and is skipped.
  std::vector<Handle<Node>> added;
  added.reserve(roots.size());
  for (auto& root : roots) {
    root->SetSceneRecursive(this);
    added.emplace_back(root.get());
    roots_.push_back(std::move(root));
  }
  // Every root is marked active before one is woken, since Find passes over inactive nodes and the
  // first Awake may look up the last root.
  for (auto& h : added)
    if (Node* n = h.Get()) n->MarkActiveInHierarchy(true);
  for (auto& h : added)
    if (Node* n = h.Get()) n->WakeActive();
}

void Scene::RegisterComponent(Component* c) {
  // A second registration would list the component twice and update it twice a frame.
  if (c->registered_) return;
  c->registered_ = true;
  c->executionOrder_ = ComponentRegistry::ExecutionOrder(c->TypeName());
  added_.push_back(c);
  pendingStart_.push_back(c);
}

// Hands ownership to the caller; null means the node has no parent and is not among the roots, as
// when it was detached earlier.
std::unique_ptr<Node> Scene::DetachFromParent(Node* node) {
  if (node->parent_) return node->parent_->DetachChild(node);
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    if (it->get() == node) {
      auto owned = std::move(*it);
      roots_.erase(it);
      return owned;
    }
  }
  return nullptr;
}

// Marks the components as well, because FlushDestroyed filters its lists by this flag. A marked
// child also makes a later Destroy on it a no-op.
void Scene::MarkDestroyed(Node* node) {
  node->destroyRequested_ = true;
  for (auto& c : node->components_) c->destroyRequested_ = true;
  for (auto& child : node->children_) MarkDestroyed(child.get());
}

void Scene::RunDestroyCallbacks(Component* c) {
  if (c->onEnableCalled_) {
    // Cleared before the call, so a callback that destroys its own component again does not run
    // twice. The same holds for awoken_ below; a component that never awoke gets no OnDestroy.
    c->onEnableCalled_ = false;
    c->OnDisable();
  }
  if (c->awoken_) {
    c->awoken_ = false;
    c->OnDestroy();
  }
}

void Scene::RunDestroyCallbacks(Node* node) {
  // Children first, like a stack unwinding; then this node's components.
  for (size_t i = 0; i < node->children_.size(); ++i) RunDestroyCallbacks(node->children_[i].get());
  // Indexed, with the size read each time, because a callback may add or remove components and
  // invalidate iterators.
  for (size_t i = 0; i < node->components_.size(); ++i)
    RunDestroyCallbacks(node->components_[i].get());
  node->activeInHierarchy_ = false;
}

void Scene::Destroy(Object* object) {
  if (!object || object->destroyRequested_) return;
  if (auto* node = dynamic_cast<Node*>(object)) {
    MarkDestroyed(node);
  } else {
    object->destroyRequested_ = true;
  }
  destroyQueue_.push_back(object);
}

void Scene::DestroyNodeNow(Node* node) {
  MarkDestroyed(node);
  // Callbacks run while the node is still attached, so they can reach its parent and siblings.
  RunDestroyCallbacks(node);
  std::unique_ptr<Node> owned = DetachFromParent(node);
  // The node is parked, not freed, since its own code may be on the call stack. Null means a
  // callback has already detached it.
  if (owned) graveyard_.push_back(std::move(owned));
}

void Scene::DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* node = dynamic_cast<Node*>(object)) {
    if (node->scene_ != this) return;
    // Already detached (freed at the end of the frame): nothing more to do.
    for (auto& g : graveyard_)
      if (g.get() == node || node->IsChildOf(g.get())) return;
    DestroyNodeNow(node);
    // Handles read none from now on, even though memory lives to the frame's end.
    std::function<void(Node*)> kill = [&](Node* n) {
      // Handles keep only a weak reference to this token, so dropping it makes them read none.
      n->alive_.reset();
      for (auto& c : n->components_) c->alive_.reset();
      for (auto& child : n->children_) kill(child.get());
    };
    kill(node);
    return;
  }
  auto* c = static_cast<Component*>(object);
  Node* owner = c->node_;
  if (!owner) return;
  c->destroyRequested_ = true;
  RunDestroyCallbacks(c);
  // Searched for only after the callbacks, which may have changed the component list.
  for (auto it = owner->components_.begin(); it != owner->components_.end(); ++it) {
    if (it->get() == c) {
      c->alive_.reset();
      componentGraveyard_.push_back(std::move(*it));
      owner->components_.erase(it);
      break;
    }
  }
}

void Scene::FlushDestroyed() {
  // OnDestroy may queue more; keep going until the queue is empty.
  for (int round = 0; !destroyQueue_.empty() && round < 64; ++round) {
    std::vector<Object*> batch;
    // Callbacks add to the emptied queue, which the next round handles, so the batch does not
    // change while it is walked.
    batch.swap(destroyQueue_);
    for (Object* object : batch) {
      if (auto* node = dynamic_cast<Node*>(object)) {
        bool detached = false;
        for (auto& g : graveyard_)
          if (g.get() == node || node->IsChildOf(g.get())) detached = true;
        // If a parent and its child are both queued, the parent's turn takes the child along; the
        // child is then found below the parent in the graveyard and skipped. Parked objects are
        // not freed until the loop ends, so batch pointers stay readable.
        if (!detached) DestroyNodeNow(node);
      } else {
        auto* c = static_cast<Component*>(object);
        bool inGraveyard = false;
        for (auto& g : componentGraveyard_)
          if (g.get() == c) inGraveyard = true;
        if (!inGraveyard) DestroyImmediate(c);
      }
    }
  }
  auto gone = [](Component* c) { return c->destroyRequested_; };
  // The filter reads a flag inside each component, so it must run before the graveyards free them.
  std::erase_if(components_, gone);
  std::erase_if(added_, gone);
  std::erase_if(pendingStart_, gone);
  graveyard_.clear();
  componentGraveyard_.clear();
}

// Frees memory before returning, unlike DestroyImmediate, so it must not be called from a callback
// of a component in this scene.
void Scene::Clear() {
  // OnDestroy callbacks may make or queue more; everything goes, then the queue is
  // dropped (it can only point into what is freed below).
  for (int round = 0; round < 64 && !roots_.empty(); ++round)
    while (!roots_.empty()) DestroyNodeNow(roots_.back().get());
  destroyQueue_.clear();
  components_.clear();
  added_.clear();
  pendingStart_.clear();
  endOfFrame_.clear();
  graveyard_.clear();
  componentGraveyard_.clear();
}

Node* Scene::Find(const std::string& name) const {
  if (name.find('/') != std::string::npos) {
    // "A/B/C" splits into root "A" and the rest "B/C". If one root named "A" lacks the rest, later
    // roots of that name are tried.
    std::string rootName = name.substr(0, name.find('/'));
    std::string rest = name.substr(name.find('/') + 1);
    for (auto& root : roots_) {
      if (root->name != rootName || !root->activeInHierarchy()) continue;
      Node* n = root->FindChild(rest);
      if (n && n->activeInHierarchy()) return n;
    }
    return nullptr;
  }
  for (auto& root : roots_)
    if (const Node* found = FindByName(*root, name)) return const_cast<Node*>(found);
  return nullptr;
}

Node* Scene::FindWithTag(const std::string& tag) const {
  for (auto& root : roots_)
    if (const Node* found = FindByTag(*root, tag)) return const_cast<Node*>(found);
  return nullptr;
}

void Scene::FindGameObjectsWithTag(const std::string& tag, std::vector<Node*>& out) const {
  out.clear();
  for (auto& root : roots_) CollectByTag(*root, tag, out);
}

std::vector<Node*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<Node*> out;
  FindGameObjectsWithTag(tag, out);
  return out;
}

void Scene::ForEachNode(const std::function<void(Node&)>& fn) const {
  for (auto& root : roots_) ForEachNodeImpl(*root, fn);
}

void Scene::BeginFrame() {
  if (added_.empty()) return;
  for (Component* c : added_)
    if (!c->destroyRequested_) components_.push_back(c);
  added_.clear();
  // The whole list is sorted again because a newcomer may have a lower execution order than
  // components already in it.
  std::stable_sort(components_.begin(), components_.end(), Before);
}

void Scene::RunPendingStarts() {
  if (pendingStart_.empty()) return;
  phase_ = Phase::Start;
  // Components created by a Start wait for the next frame.
  startBatch_.clear();
  startBatch_.swap(pendingStart_);
  std::stable_sort(startBatch_.begin(), startBatch_.end(), Before);
  for (size_t i = 0; i < startBatch_.size(); ++i) {
    Component* c = startBatch_[i];
    if (c->destroyRequested_ || c->started_) continue;
    if (!c->isActiveAndEnabled()) {
      // Goes into the emptied pending list, not the batch being walked, so it is looked at again
      // next frame.
      pendingStart_.push_back(c);  // starts when it is first enabled
      continue;
    }
    // Set before the call, so the component already counts as started while its Start runs.
    c->started_ = true;
    c->Start();
  }
  startBatch_.clear();
  phase_ = Phase::Idle;
}

void Scene::RunUpdate() {
  phase_ = Phase::Update;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    // A component enabled during this loop but not yet started is passed over, so Start comes
    // before its first Update.
    if (c->started_ && c->isActiveAndEnabled()) c->Update();
  }
  phase_ = Phase::Idle;
}

void Scene::RunLateUpdate() {
  phase_ = Phase::LateUpdate;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
  }
  phase_ = Phase::Idle;
}

void Scene::RunOnGUI() {
  phase_ = Phase::GUI;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->started_ && c->isActiveAndEnabled()) c->OnGUI();
  }
  phase_ = Phase::Idle;
}

void Scene::DispatchCollision(Node* node, const Collision& collision) {
  if (!node || node->destroyRequested_) return;
  for (size_t i = 0; i < node->components_.size(); ++i) {
    Component* c = node->components_[i].get();
    // Does not test started_, unlike the Run loops, so a collision can reach a component before
    // its Start.
    if (c->isActiveAndEnabled()) c->OnCollisionEnter(collision);
  }
}

void Scene::AddEndOfFrameCallback(std::function<void()> callback) {
  endOfFrame_.push_back(std::move(callback));
}

void Scene::RunEndOfFrame() {
  endOfFrameRunning_.clear();
  // A callback that adds another puts it in the emptied list, so it runs at the next frame's end
  // and the loop's iterators stay valid.
  endOfFrameRunning_.swap(endOfFrame_);
  for (auto& fn : endOfFrameRunning_) fn();
  // Destroys the callbacks, releasing whatever they captured.
  endOfFrameRunning_.clear();
}

Node* Find(const std::string& name) { return current ? current->Find(name) : nullptr; }
Node* FindWithTag(const std::string& tag) { return current ? current->FindWithTag(tag) : nullptr; }
void Destroy(Object* object) {
  if (current) current->Destroy(object);
}
void DestroyImmediate(Object* object) {
  if (current) current->DestroyImmediate(object);
}
// Returns null when no scene is current, so callers must check the result.
Node* CreateNode(const std::string& name, Node* parent) {
  if (!current) {
    Debug::LogError("CreateNode('{}'): there is no current scene", name);
    return nullptr;
  }
  return current->CreateNode(name, parent);
}

}  // namespace ember

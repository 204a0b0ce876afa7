/*
 * Keeps a tree of owned nodes and turns changes to it into component callbacks. Ownership runs
 * downward through unique_ptr lists, in the parent or in the scene for roots, while parent_ and
 * scene_ are plain back pointers that must stay in step with those lists. Activity flows down from
 * a parent's activeInHierarchy_ and fires Awake, OnEnable and OnDisable on the way. Transforms are
 * stored in local form; world values are computed by walking parent_ to the root, and world
 * setters convert back to local.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/component.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"

namespace ember {

Node::Node(std::string n) : name(std::move(n)) {}

Node::~Node() {
  // Children and components go first, while this node is still whole.
  children_.clear();
  components_.clear();
}

Node* Node::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[index].get();
}

int Node::SiblingIndex() const {
  // A node with neither parent nor scene searches its own children, where it cannot be, and so
  // gets 0.
  const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list || list->empty()) return;
  int from = SiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  if (from == index) return;
  // Taking the node out first makes index its final place: moving A to 2 in [A, B, C] leaves [B,
  // C], and inserting at 2 gives [B, C, A].
  auto owned = std::move((*list)[from]);
  list->erase(list->begin() + from);
  list->insert(list->begin() + index, std::move(owned));
}

// SetSiblingIndex clamps the huge index to the last slot.
void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

// The walk starts at this node, so a node counts as its own child; SetParent relies on that to
// refuse a node as its own parent.
bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

Node* Node::Root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

// Passes ownership to the caller and clears parent_, but leaves scene_ and the active flags as
// they were.
std::unique_ptr<Node> Node::DetachChild(Node* child) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->get() == child) {
      auto owned = std::move(*it);
      children_.erase(it);
      owned->parent_ = nullptr;
      return owned;
    }
  }
  return nullptr;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) {
    Debug::LogError("Node::SetParent: '{}' cannot become a child of its own descendant '{}'",
                    name, newParent->name);
    return;
  }
  if (!scene_) {
    Debug::LogError("Node::SetParent: '{}' is not in a scene", name);
    return;
  }
  // Read while parent_ still points to the old parent, since each world value is computed by
  // walking up from here.
  glm::vec3 worldPos = position();
  glm::quat worldRot = rotation();
  glm::vec3 worldScale = lossyScale();
  std::unique_ptr<Node> owned = scene_->DetachFromParent(this);
  if (!owned) return;
  Node* self = owned.get();
  if (newParent) {
    self->parent_ = newParent;
    newParent->children_.push_back(std::move(owned));
  } else {
    scene_->roots_.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // Divides out the parent's scale per axis and keeps its sign: world 6 under parent -2 gives 6
    // / 2 * -1 = -3. The small terms avoid a division by zero and make the sign of a zero scale
    // +1.
    SetLocalScale(worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) *
                  glm::sign(parentScale + glm::vec3(1e-12f)));
  }
  MarkTransformChanged();
  // The old and new parents may differ in activity, so callbacks can fire here, once the transform
  // is settled.
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// Matches one path segment per pass against direct children only. The first child with the name is
// taken without backtracking: if two children are named A and only the second holds B, "A/B" finds
// nothing.
Node* Node::FindChild(const std::string& path) const {
  const Node* current = this;
  size_t start = 0;
  while (current && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos
                                                                     : slash - start);
    const Node* next = nullptr;
    for (auto& child : current->children_)
      if (child->name == part) {
        next = child.get();
        break;
      }
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Node*>(current == this ? nullptr : current);
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child beats a direct child further along.
Node* Node::FindDescendant(const std::string& n) const {
  for (auto& child : children_) {
    if (child->name == n) return child.get();
    if (Node* found = child->FindDescendant(n)) return found;
  }
  return nullptr;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

// An unchanged flag ends the descent, because nothing else from above affects the children.
// Otherwise this node's components are called before its children are updated.
void Node::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_ && scene_ != nullptr && !destroyRequested_;
  if (now == activeInHierarchy_) return;
  // Set before the callbacks, so that a SetActive made inside one compares with the new state and
  // can re-enter here.
  activeInHierarchy_ = now;
  // Callbacks may change this node's components or children, so walk snapshots and
  // skip what has gone since.
  std::vector<Handle<Component>> comps;
  comps.reserve(components_.size());
  for (auto& c : components_) comps.emplace_back(c.get());
  for (auto& h : comps) {
    Component* c = h.Get();
    if (!c || c->destroyRequested_ || activeInHierarchy_ != now) continue;
    if (now) {
      if (!c->awoken_) {
        // Set first so that re-entry from Awake cannot run it a second time.
        c->awoken_ = true;
        scene_->RegisterComponent(c);
        c->Awake();
      }
      // Awake may have disabled or destroyed the component or switched the node off, hence the
      // tests after it. onEnableCalled_ pairs the callbacks: OnDisable runs only after an
      // OnEnable.
      if (c->enabled_ && !c->onEnableCalled_ && activeInHierarchy_ && !c->destroyRequested_) {
        c->onEnableCalled_ = true;
        c->OnEnable();
      }
    } else if (c->onEnableCalled_) {
      c->onEnableCalled_ = false;
      c->OnDisable();
    }
  }
  if (activeInHierarchy_ != now) return;  // a callback toggled us again; it handled children
  std::vector<Handle<Node>> kids;
  kids.reserve(children_.size());
  for (auto& child : children_) kids.emplace_back(child.get());
  for (auto& h : kids)
    if (Node* child = h.Get(); child && child->parent_ == this)
      child->UpdateActiveInHierarchy(activeInHierarchy_);
}

// Leaves the flags already set, so UpdateActiveInHierarchy would see no change afterwards;
// WakeActive runs the callbacks instead.
void Node::MarkActiveInHierarchy(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_ && scene_ != nullptr && !destroyRequested_;
  for (auto& child : children_) child->MarkActiveInHierarchy(activeInHierarchy_);
}

void Node::WakeActive() {
  if (!activeInHierarchy_) return;
  // Callbacks may change the tree, deactivate or destroy: snapshots, and checks again.
  std::vector<Handle<Component>> comps;
  comps.reserve(components_.size());
  for (auto& c : components_) comps.emplace_back(c.get());
  for (auto& h : comps) {
    Component* c = h.Get();
    if (!c || c->destroyRequested_ || !activeInHierarchy_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      scene_->RegisterComponent(c);
      c->Awake();
    }
    if (c->enabled_ && !c->onEnableCalled_ && activeInHierarchy_ && !c->destroyRequested_) {
      c->onEnableCalled_ = true;
      c->OnEnable();
    }
  }
  if (!activeInHierarchy_) return;
  std::vector<Handle<Node>> kids;
  kids.reserve(children_.size());
  for (auto& child : children_) kids.emplace_back(child.get());
  for (auto& h : kids)
    if (Node* child = h.Get(); child && child->parent_ == this) child->WakeActive();
}

Component* Node::AttachComponentSilently(std::unique_ptr<Component> component) {
  component->node_ = this;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  return raw;
}

// On an inactive node the component is only stored, and its Awake comes when the node is first
// activated.
Component* Node::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = AttachComponentSilently(std::move(component));
  if (activeInHierarchy_ && scene_) {
    raw->awoken_ = true;
    scene_->RegisterComponent(raw);
    raw->Awake();
    if (raw->enabled_ && activeInHierarchy_ && !raw->destroyRequested_ && !raw->onEnableCalled_) {
      raw->onEnableCalled_ = true;
      raw->OnEnable();
    }
  }
  return raw;
}

// --- transform ---------------------------------------------------------------------

void Node::MarkTransformChanged() { ++transformVersion_; }

// Sums the counters up to the root, so a write needs no walk through descendants: with 3 here and
// 5 on the parent the result is 8, and moving the parent makes it 9.
uint64_t Node::TransformVersion() const {
  uint64_t v = 0;
  for (const Node* n = this; n; n = n->parent_) v += n->transformVersion_;
  return v;
}

void Node::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  MarkTransformChanged();
}
void Node::SetLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  MarkTransformChanged();
}
void Node::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  MarkTransformChanged();
}

namespace {
// Maps -90 to 270 and 725 to 5. Values within 1e-4 of 360 become 0, so a tiny negative angle does
// not read as a full turn.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}
glm::quat FromEuler(const glm::vec3& deg) {
  glm::vec3 r = glm::radians(deg);
  // Z first, then X, then Y (extrinsic), i.e. q = Y * X * Z.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}
// The YXZ extraction matches the product in FromEuler. Several angle triples describe one
// rotation, so the angles read back may differ from those that were set.
glm::vec3 ToEuler(const glm::quat& q) {
  glm::mat4 m = glm::mat4_cast(glm::normalize(q));
  float x, y, z;
  glm::extractEulerAngleYXZ(m, y, x, z);
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}
}  // namespace

glm::vec3 Node::localEulerAngles() const { return ToEuler(localRotation_); }
void Node::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }
glm::vec3 Node::eulerAngles() const { return ToEuler(rotation()); }
void Node::SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }

// A point is scaled first, then rotated, then moved.
glm::mat4 Node::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Node::LocalToWorldMatrix() const {
  glm::mat4 m = LocalMatrix();
  for (const Node* n = parent_; n; n = n->parent_) m = n->LocalMatrix() * m;
  return m;
}

glm::mat4 Node::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

// A node's own rotation and scale do not move its origin, so the parent's matrix is enough.
glm::vec3 Node::position() const {
  if (!parent_) return localPosition_;
  return glm::vec3(parent_->LocalToWorldMatrix() * glm::vec4(localPosition_, 1.0f));
}

glm::quat Node::rotation() const {
  glm::quat q = localRotation_;
  for (const Node* n = parent_; n; n = n->parent_) q = n->localRotation_ * q;
  return q;
}

glm::vec3 Node::lossyScale() const {
  glm::vec3 s = localScale_;
  for (const Node* n = parent_; n; n = n->parent_) s *= n->localScale_;
  return s;
}

void Node::SetPosition(const glm::vec3& p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  SetLocalPosition(glm::vec3(parent_->WorldToLocalMatrix() * glm::vec4(p, 1.0f)));
}

void Node::SetRotation(const glm::quat& q) {
  if (!parent_) {
    SetLocalRotation(q);
    return;
  }
  // World rotation is parent * local, so the parent's inverse goes on the left: a world yaw of 30
  // under a parent yaw of 90 gives a local yaw of -60.
  SetLocalRotation(glm::inverse(parent_->rotation()) * q);
}

void Node::Translate(const glm::vec3& delta) { SetPosition(position() + delta); }

glm::vec3 Node::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Node::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.0f));
}

}  // namespace ember

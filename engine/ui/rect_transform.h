#pragma once

#include <glm/glm.hpp>

#include "engine/core/node.h"
#include "engine/platform/screen.h"

namespace ember {

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

// The layout API over a node's RectData. A thin view, not a component: every node can
// be looked at through it (`RectTransform(node)` or `RectTransform::Of(node)`), and it
// keeps no state of its own, so copies are free and never dangle beyond the node.
//
// Coordinates: a rect lives in its node's local space with the pivot at the origin, so
// rect() = (-pivot * size, size). The node's localPosition is the pivot's position in
// pixels from the parent's pivot; the setters below keep localPosition and
// anchoredPosition consistent, and the UI pass re-derives localPosition when a parent's
// size changes (screen resize, layout groups). Code may move a UI node either way:
// Node::SetLocalPosition or SetAnchoredPosition.
class RectTransform {
 public:
  RectTransform() = default;
  explicit RectTransform(Node* node) : node_(node) {}
  static RectTransform Of(Node* node) { return RectTransform(node); }

  Node* node() const { return node_; }
  // A node with rect data.
  bool valid() const { return node_ && node_->rect.isRect; }
  explicit operator bool() const { return valid(); }

  // --- rect data --------------------------------------------------------------------
  glm::vec2 anchorMin() const;
  glm::vec2 anchorMax() const;
  glm::vec2 pivot() const;
  glm::vec2 sizeDelta() const;
  // The pivot's offset from the anchor reference point. Follows localPosition when
  // code moved the node by its local position.
  glm::vec2 anchoredPosition() const;
  glm::vec3 anchoredPosition3D() const;
  // Lower-left / upper-right corners relative to the lower-left / upper-right anchors.
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;

  void SetAnchorMin(const glm::vec2& v);
  void SetAnchorMax(const glm::vec2& v);
  void SetAnchors(const glm::vec2& min, const glm::vec2& max);
  // Changing the pivot keeps the rectangle's size and moves it around the new pivot,
  // as the anchored position is kept.
  void SetPivot(const glm::vec2& v);
  void SetSizeDelta(const glm::vec2& v);
  void SetAnchoredPosition(const glm::vec2& v);
  void SetOffsetMin(const glm::vec2& v);
  void SetOffsetMax(const glm::vec2& v);
  // Sets the rect's width or height, keeping anchors and pivot.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  // Anchors to one parent edge, inset from it, with a size along that axis.
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

  // --- results ----------------------------------------------------------------------
  // The rectangle in local space (pivot at the origin).
  Rect rect() const;
  glm::vec2 size() const { return rect().size(); }
  // The parent's rect in the parent's local space (a zero rect for a non-UI parent).
  Rect parentRect() const;
  // Where anchoredPosition (0, 0) sits in the parent's local space.
  glm::vec2 AnchorReferencePoint() const;
  // Corners in world space: bottom left, top left, top right, bottom right. For a node
  // under a screen-space canvas, world space is screen pixels (origin bottom left).
  void GetWorldCorners(glm::vec3 out[4]) const;
  void GetLocalCorners(glm::vec3 out[4]) const;
  // Screen-space bounding box of the world corners.
  Rect WorldRect() const;
  // A screen point inside the rect (in its local plane; handles rotation and scale).
  bool ContainsScreenPoint(const glm::vec2& screenPoint) const;
  // The screen point in the rect's local space (pivot at the origin).
  glm::vec2 ScreenToLocal(const glm::vec2& screenPoint) const;

  // Re-derives localPosition of this node and its rect descendants from their
  // anchored positions (the UI pass calls it every frame for each canvas).
  void SyncSubtree() const;
  // Makes the node a rect node with default data (anchors and pivot at the centre).
  void MakeRect() const;

 private:
  Node* node_ = nullptr;
};

}  // namespace ember

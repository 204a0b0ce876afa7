/*
 * Brings a scroll view to rest on grid cells. Set computes the snap positions, looks up the cell
 * nodes and wires the drag listeners; Start calls it unless it has already succeeded. During a
 * drag the nearest index per axis is selected, and at the end of the drag it becomes a target that
 * Update eases towards. The jump methods use the same targets and lerp flags, so a later request
 * replaces an earlier one on its axis. Update also zooms the cells by comparing their indices with
 * the selection.
 */
#include "engine/core/component.h"
#include "common/ui/my_scroll_rect.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "common/audio/sound.h"
#include "common/system/smoothing.h"
#include "common/ui/click_receiver.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

using namespace ember;

namespace common {

namespace {

// Normalized positions k ÷ (n − 1); a single cell sits at 0.
std::vector<float> SnapPositions(int n) {
  std::vector<float> out;
  // Five cells give 0, 0.25, 0.5, 0.75 and 1; the test avoids dividing by zero when n is 1.
  for (int k = 0; k < n; ++k) out.push_back(n > 1 ? static_cast<float>(k) / (n - 1) : 0.0f);
  return out;
}

}  // namespace

void MyScrollRect::Set(int divH, int divV) {
  ScrollRect* sr = GetComponent<ScrollRect>();
  scroll_ = sr;
  if (!sr) {
    Debug::LogError("MyScrollRect '{}': no scroll view on the node", node()->name);
    return;
  }
  sr->inertia = false;
  canvas_.Reset();
  // The loop has no break, so the last ClickReceiver on the root node is the one that gets the
  // messages.
  for (auto& c : node()->Root()->Components())
    if (ComponentCast<ClickReceiver>(c.get())) canvas_ = c.get();
  divideH = std::max(1, divH);
  divideV = std::max(1, divV);
  Initialized = true;
  snapH = SnapPositions(divideH);
  snapV = SnapPositions(divideV);
  befSelectedH = befSelectedV = 0;
  cmpRct.assign(static_cast<size_t>(divideH * divideV), Handle<Node>());
  vel.assign(cmpRct.size(), glm::vec3(0.0f));
  // A cell whose node isn't found keeps an empty handle, and Update skips it.
  if (Node* content = sr->content.Get())
    for (int i = 0; i < divideH; ++i)
      for (int j = 0; j < divideV; ++j)
        cmpRct[i * divideV + j] = content->FindChild(fmt::format("Item_{:02d}_{:02d}", i, j));
  // The listeners hold a handle, so a destroyed component is never called.
  Handle<MyScrollRect> self(this);
  // Set can run again with another grid size; dropping the earlier listeners keeps one drag from
  // being handled twice.
  if (dragListener_) sr->onDrag.RemoveListener(dragListener_);
  if (endListener_) sr->onEndDrag.RemoveListener(endListener_);
  dragListener_ = sr->onDrag.AddListener([self](PointerEventData&) {
    if (self) self->OnDrag();
  });
  endListener_ = sr->onEndDrag.AddListener([self](PointerEventData&) {
    if (self) self->DragEnd();
  });
}

void MyScrollRect::Start() {
  if (!Initialized) Set();
}

void MyScrollRect::Report(const std::string& mes) {
  if (auto* receiver = dynamic_cast<ClickReceiver*>(canvas_.Get())) receiver->OnCLick(mes);
}

// Returns 0 for an empty array, which is no valid index, so callers test for emptiness first.
int MyScrollRect::FindNearest(float f, const std::vector<float>& array) {
  int best = 0;
  for (int i = 1; i < static_cast<int>(array.size()); ++i)
    if (std::fabs(array[i] - f) < std::fabs(array[best] - f)) best = i;
  return best;
}

void MyScrollRect::OnDrag() {
  ScrollRect* sr = scroll();
  if (!sr) return;
  // A new drag cancels any easing, which would otherwise pull the content against the finger.
  lerpH = lerpV = false;
  if (snapInH && !snapH.empty()) {
    selectedH = FindNearest(sr->horizontalNormalizedPosition(), snapH);
    // Reports and clicks only when the nearest cell changes, not on each drag event.
    if (selectedH != befSelectedH) {
      Report(messageSnap);
      Sound::Play(Sound::SE::CURSOR);
    }
    befSelectedH = selectedH;
  }
  if (snapInV && !snapV.empty()) {
    selectedV = FindNearest(sr->verticalNormalizedPosition(), snapV);
    if (selectedV != befSelectedV) {
      Report(messageSnap);
      Sound::Play(Sound::SE::CURSOR);
    }
    befSelectedV = selectedV;
  }
}

// Snaps an axis only if the view scrolls along it and its snap flag is set. With both axes active,
// messageStop is sent once for each.
void MyScrollRect::DragEnd() {
  ScrollRect* sr = scroll();
  if (!sr) return;
  if (sr->horizontal && snapInH && !snapH.empty()) {
    selectedH = FindNearest(sr->horizontalNormalizedPosition(), snapH);
    targetH = snapH[selectedH];
    lerpH = true;
    Report(messageStop);
  }
  if (sr->vertical && snapInV && !snapV.empty()) {
    selectedV = FindNearest(sr->verticalNormalizedPosition(), snapV);
    targetV = snapV[selectedV];
    lerpV = true;
    Report(messageStop);
  }
}

void MyScrollRect::JumpH(int index, bool flgSmooth) {
  if (index < 0 || index >= static_cast<int>(snapH.size())) return;
  // Updating befSelectedH too keeps the next drag from reporting the jump itself as a change of
  // cell.
  selectedH = befSelectedH = index;
  if (flgSmooth) {
    targetH = snapH[index];
    lerpH = true;
  } else if (ScrollRect* sr = scroll()) {
    lerpH = false;
    sr->SetHorizontalNormalizedPosition(snapH[index]);
  }
}

void MyScrollRect::JumpV(int index, bool flgSmooth) {
  if (index < 0 || index >= static_cast<int>(snapV.size())) return;
  selectedV = befSelectedV = index;
  if (flgSmooth) {
    targetV = snapV[index];
    lerpV = true;
  } else if (ScrollRect* sr = scroll()) {
    lerpV = false;
    sr->SetVerticalNormalizedPosition(snapV[index]);
  }
}

// Moves the view without touching selectedV, so the zoomed cell stays the same.
void MyScrollRect::JumpTop(bool flgSmooth) {
  if (flgSmooth) {
    targetV = 1.0f;
    lerpV = true;
  } else if (ScrollRect* sr = scroll()) {
    lerpV = false;
    sr->SetVerticalNormalizedPosition(1.0f);
  }
}

void MyScrollRect::JumpTopNow() {
  if (Node* list = node()->FindDescendant("Content_List")) {
    RectTransform rt(list);
    glm::vec2 p = rt.anchoredPosition();
    rt.SetAnchoredPosition({p.x, 0.0f});
  }
}

// Gives the lower edge of n in its parent's space: the pivot position plus the rectangle's y
// offset.
float MyScrollRect::GetPosY(const Node* n) {
  if (!n) return 0.0f;
  return n->localPosition().y + RectTransform(const_cast<Node*>(n)).rect().y;
}

void MyScrollRect::ScrollToCore(Node* obj, float align, bool flgSmooth) {
  ScrollRect* sr = scroll();
  if (!obj || !sr || !sr->content) return;
  float C = RectTransform(sr->content.Get()).rect().height;
  Node* view = sr->viewport ? sr->viewport.Get() : node();
  float V = RectTransform(view).rect().height;
  // Content that fits the view has nowhere to scroll, and C − V would be zero or negative as a
  // divisor below.
  if (C <= V) return;
  float y = GetPosY(obj);
  float h = RectTransform(obj).rect().height;
  // Expects obj directly under content whose pivot is at its top, so that C + y is the height of
  // obj's lower edge above the content's bottom. With C 1000, V 400, y −500, h 100 and align 0.5
  // this gives 350 / 600, about 0.58, which centres obj.
  float target = std::clamp((C + y + h * align - V * align) / (C - V), 0.0f, 1.0f);
  if (flgSmooth) {
    targetV = target;
    lerpV = true;
  } else {
    lerpV = false;
    sr->SetVerticalNormalizedPosition(target);
  }
}

// Tests against this node's own rectangle, not the viewport's; a single corner outside is enough
// for false.
bool MyScrollRect::IsObjectInView(const Node* obj) const {
  if (!obj) return false;
  glm::vec3 corners[4];
  RectTransform(const_cast<Node*>(obj)).GetWorldCorners(corners);
  Rect view = RectTransform(node()).rect();
  for (const glm::vec3& c : corners)
    if (!view.Contains(glm::vec2(node()->InverseTransformPoint(c)))) return false;
  return true;
}

void MyScrollRect::Update() {
  ScrollRect* sr = scroll();
  if (!sr) return;
  float dt = Time::deltaTime;
  // The share of the remaining distance covered this frame: elasticity 0.1 at 60 frames per second
  // gives about 0.017. The upper limit of 1 prevents overshooting on a long frame.
  float step = std::clamp(sr->elasticity * 10.0f * dt, 0.0f, 1.0f);
  if (lerpH) {
    float p = sr->horizontalNormalizedPosition();
    p += (targetH - p) * step;
    // Easing by a fraction only creeps closer, so a small remainder is closed at once; that also
    // lets NowScrolling turn false.
    if (std::fabs(p - targetH) <= 0.0001f) {
      p = targetH;
      lerpH = false;
    }
    sr->SetHorizontalNormalizedPosition(p);
  }
  if (lerpV) {
    float p = sr->verticalNormalizedPosition();
    p += (targetV - p) * step;
    if (std::fabs(p - targetV) <= 0.0001f) {
      p = targetV;
      lerpV = false;
    }
    sr->SetVerticalNormalizedPosition(p);
  }
  for (int i = 0; i < divideH; ++i)
    for (int j = 0; j < divideV; ++j) {
      size_t k = static_cast<size_t>(i * divideV + j);
      // The grid sizes are public and may change after Set has sized the arrays.
      if (k >= cmpRct.size()) continue;
      Node* cell = cmpRct[k].Get();
      if (!cell) continue;
      const glm::vec3& to = (i == selectedH && j == selectedV) ? zoomUpScale : zoomOutScale;
      cell->SetLocalScale(SmoothDamp(cell->localScale(), to, vel[k], 0.01f, 10.0f, dt));
    }
}

}  // namespace common

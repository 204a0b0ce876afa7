/*
 * Moves a cell cursor over the buttons of the front menu canvas. Update finds that canvas,
 * rebuilds its grid, keeps the cursor inside it, applies the arrows and then Return, and OnGUI
 * draws a frame round the result. The grid holds raw node pointers and is used just within the
 * frame that built it; what lasts between frames is the cell, plus handles to the canvas and the
 * focused node.
 */
#include "common/ui/key_navigator.h"

#include <algorithm>
#include <cmath>

#include "common/routine/my_object.h"
#include "common/ui/my_canvas.h"
#include "common/ui/my_selecter.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/gui.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

using namespace ember;

namespace common {

namespace {

std::function<bool()>& YieldWhile() {
  static std::function<bool()> f;
  return f;
}

bool Usable(Node* n) {
  if (!n || !n->activeInHierarchy() || n->IsDestroyRequested()) return false;
  auto* b = n->GetComponent<Button>();
  return b && b->enabled() && b->IsInteractable();
}

bool AltHeld() { return Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt); }

}  // namespace

void KeyNavigator::SetYieldWhile(std::function<bool()> predicate) {
  YieldWhile() = std::move(predicate);
}

MyCanvas* KeyNavigator::FrontCanvas() {
  Scene* scene = Scene::Current();
  if (!scene) return nullptr;
  MyCanvas* best = nullptr;
  int bestOrder = 0;
  scene->ForEachNode([&](Node& n) {
    auto* c = n.GetComponent<MyCanvas>();
    if (!c || !c->enabled() || !n.activeInHierarchy() || c->mode == MyCanvas::MODE::STANDBY) return;
    auto* canvas = n.GetComponent<Canvas>();
    const int order = canvas ? canvas->sortingOrder : 0;
    // A canvas without a usable button is passed over and does not block those behind it. Update
    // also relies on this test when it reads grid[0].
    if (ButtonGrid(*c).empty()) return;
    // Later in the scene is in front on a tie, as the canvases draw.
    if (!best || order >= bestOrder) {
      best = c;
      bestOrder = order;
    }
  });
  // A canvas still fading in (or out) in front keeps the keys from those behind it.
  return best && best->mode == MyCanvas::MODE::INPUT ? best : nullptr;
}

KeyNavigator::Grid KeyNavigator::ButtonGrid(MyCanvas& canvas) {
  Grid grid;
  const auto& pad = canvas.PadMap();
  if (!pad.empty()) {
    for (const auto& column : pad) {
      std::vector<Node*> nodes;
      for (const auto& name : column) {
        Node* n = name.empty() ? nullptr : MyObject::GetChildFromAll(canvas.node(), name);
        // A null holds the place of a missing or unusable button, so the other cells keep their
        // pad map coordinates.
        nodes.push_back(Usable(n) ? n : nullptr);
      }
      grid.push_back(std::move(nodes));
    }
    bool any = false;
    for (const auto& c : grid)
      for (Node* n : c) any = any || n;
    // A pad map that yields no usable button at all falls through to the layout by screen
    // position.
    if (any) return grid;
    grid.clear();
  }
  // No rows: the buttons as they stand, in rows from the top, each row from the left.
  struct Item {
    Node* node;
    glm::vec2 centre;
    float height;
  };
  std::vector<Item> items;
  std::vector<Node*> stack{canvas.node()};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (!n->activeInHierarchy()) continue;
    if (n != canvas.node() && Usable(n)) {
      Rect r = RectTransform(n).WorldRect();
      if (r.width > 0 && r.height > 0) items.push_back({n, r.center(), r.height});
    }
    for (auto& child : n->Children()) stack.push_back(child.get());
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.centre.y != b.centre.y ? a.centre.y > b.centre.y : a.centre.x < b.centre.x;
  });
  std::vector<std::vector<Item>> rows;
  for (const Item& it : items) {
    // A button joins the row while its centre is within half the smaller height of the row's first
    // button. With heights 40 and 60 the limit is 20: centres 300 and 285 share a row, 300 and 275
    // do not. Measuring from the first button keeps a slanting series from drifting into one row.
    if (rows.empty() ||
        std::abs(rows.back().front().centre.y - it.centre.y) > 0.5f * std::min(rows.back().front().height, it.height))
      rows.push_back({});
    rows.back().push_back(it);
  }
  size_t width = 0;
  for (auto& row : rows) {
    std::sort(row.begin(), row.end(), [](const Item& a, const Item& b) { return a.centre.x < b.centre.x; });
    width = std::max(width, row.size());
  }
  // Columns come first, as in the pad map. With rows of three buttons and one, the single button
  // fills all three cells of its row, so moving down from any column reaches it.
  grid.assign(width, std::vector<Node*>(rows.size(), nullptr));
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < width; ++x)
      grid[x][y] = rows[y][std::min(x, rows[y].size() - 1)].node;  // a short row repeats its last
  return grid;
}

// Stops at the edges without wrapping, and leaves the cursor alone when no other button lies that
// way. In a row A, A, B a step right from the first cell meets A again, goes on and lands on B at
// x = 2.
void KeyNavigator::Move(const Grid& grid, int dx, int dy) {
  const int w = static_cast<int>(grid.size()), h = grid.empty() ? 0 : static_cast<int>(grid[0].size());
  auto at = [&](int x, int y) -> Node* {
    return x >= 0 && y >= 0 && x < w && y < static_cast<int>(grid[x].size()) ? grid[x][y] : nullptr;
  };
  Node* start = at(x_, y_);
  int a = x_, b = y_;
  // Step until another button: a wide button fills several cells, a gap none.
  for (int step = 0; step < std::max(w, h); ++step) {
    a = std::clamp(a + dx, 0, w - 1);
    b = std::clamp(b + dy, 0, h - 1);
    if (Node* n = at(a, b); n && n != start) {
      x_ = a;
      y_ = b;
      return;
    }
  }
}

void KeyNavigator::Update() {
  const glm::vec3 mouse = Input::mousePosition();
  // The initial -1 marks that there is no earlier position yet, so the first frame cannot count as
  // a mouse move.
  if (focusShown_ && lastMouse_.x >= 0.0f && glm::length(glm::vec2(mouse - lastMouse_)) > 0.5f)
    focusShown_ = false;
  lastMouse_ = mouse;
  // The mouse was recorded above, so movement during a yield is not taken as one big jump
  // afterwards.
  if (YieldWhile() && YieldWhile()()) return;

  MyCanvas* canvas = FrontCanvas();
  if (canvas != target_.Get()) {
    // A player on the keys keeps a visible focus from one menu to the next.
    target_ = canvas;
    x_ = y_ = 0;
    if (canvas)
      if (MySelecter* sel = canvas->Selecter()) {
        x_ = sel->nowX;
        y_ = sel->nowY;
      }
  }
  if (!canvas) return;
  const Grid grid = ButtonGrid(*canvas);
  const int w = static_cast<int>(grid.size()), h = static_cast<int>(grid[0].size());
  x_ = std::clamp(x_, 0, w - 1);
  y_ = std::clamp(y_, 0, h - 1);
  if (!grid[x_][y_]) {
    // The start cell may be a gap: take the first button.
    for (int y = 0; y < h && !grid[x_][y_]; ++y)
      for (int x = 0; x < w; ++x)
        if (grid[x][y]) {
          x_ = x;
          y_ = y;
          // This leaves just the inner loop; the outer one ends because its condition now finds a
          // button.
          break;
        }
  }

  int dx = 0, dy = 0;
  if (Input::GetKeyDown(KeyCode::LeftArrow)) dx = -1;
  if (Input::GetKeyDown(KeyCode::RightArrow)) dx = 1;
  if (Input::GetKeyDown(KeyCode::UpArrow)) dy = -1;  // rows count from the top
  if (Input::GetKeyDown(KeyCode::DownArrow)) dy = 1;
  if (dx != 0 || dy != 0) {
    if (focusShown_) Move(grid, dx, dy);
    focusShown_ = true;
  }
  focus_ = grid[x_][y_];
  if (MySelecter* sel = canvas->Selecter()) sel->SetCursor(x_, y_);

  // The focus was set after the arrows, so an arrow and Return in the same frame press the newly
  // reached button.
  if (focusShown_ && Input::GetKeyDown(KeyCode::Return) && !AltHeld())
    if (Node* n = focus_.Get())
      if (auto* b = n->GetComponent<Button>()) b->Press();
}

void KeyNavigator::OnGUI() {
  Node* n = Focused();
  // With no front canvas Update returns before renewing focus_, so the target test keeps the old
  // focus from being drawn.
  if (!n || !target_ || !n->activeInHierarchy()) return;
  const Rect r = RectTransform(n).WorldRect();
  const float h = static_cast<float>(Screen::height);
  const float t = std::max(3.0f, std::min(r.width, r.height) * 0.06f);
  const glm::vec4 colour{1.0f, 0.85f, 0.2f, 1.0f};
  // World rects count y upwards and the GUI counts it downwards: on a screen 720 high, a yMax of
  // 700 becomes a top of 20.
  const float top = h - r.yMax();
  // The four bars lie outside the button; the top and bottom ones are 2 * t longer to fill the
  // corners.
  for (const Rect& e : {Rect{r.x - t, top - t, r.width + 2 * t, t}, Rect{r.x - t, top + r.height, r.width + 2 * t, t},
                        Rect{r.x - t, top, t, r.height}, Rect{r.xMax(), top, t, r.height}})
    GUI::DrawTexture(e, nullptr, colour);
}

}  // namespace common

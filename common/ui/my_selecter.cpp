/*
 * Keeps a grid of nodes looked up by name, a cursor cell in it and the marks that show the cursor,
 * and hands the focus from one selecter to another. The SetMap methods turn tables of names into
 * handles, and lookups of single cells go through Cell, which answers null outside the grid.
 * Setting the map leaves the cursor where it was, and moving the cursor leaves the marks as they
 * were, so the caller has to switch those with Visible and VisibleRowHeader.
 */
#include "common/ui/my_selecter.h"

#include <charconv>

#include "common/routine/my_object.h"
#include "common/ui/my_canvas.h"
#include "engine/core/debug.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

using namespace ember;

namespace common {

void MySelecter::Awake() {
  for (Node* n : MyObject::GetChildsFromAll(node(), "ImageCursor")) n->SetActive(false);
  for (Node* n : MyObject::GetChildsFromAll(node(), "ImageCurrent")) n->SetActive(false);
  // The canvas on the root wins; one on this selecter's own node is used only when the root has
  // none.
  canvas = node()->Root()->GetComponent<MyCanvas>();
  if (!canvas) canvas = GetComponent<MyCanvas>();
}

void MySelecter::Setup(float RptStart, float RptInter, int x, int y) {
  AUTOREPEAT_START = RptStart;
  AUTOREPEAT_INTERVAL = RptInter;
  SetCursor(x, y);
  befAxis[0] = befAxis[1] = 0;
}

void MySelecter::SetCursor(int x, int y) {
  // With a row header, column 0 belongs to the header, so an x of 0 or less becomes 1. There is no
  // upper check: past the edge, Cell simply finds no node.
  nowX = (useRowHeader && x <= 0) ? 1 : x;
  nowY = y;
}

void MySelecter::SetMap(const MyArray::StringTable& NewMap) {
  mapNames = NewMap;
  Map.assign(NewMap.size(), {});
  Node* root = node()->Root();
  for (size_t x = 0; x < NewMap.size(); ++x) {
    Map[x].resize(NewMap[x].size());
    // A cell with an empty name keeps its default handle, so the grid has the same shape as the
    // table.
    for (size_t y = 0; y < NewMap[x].size(); ++y)
      if (!NewMap[x][y].empty()) Map[x][y] = MyObject::GetChildFromAll(root, NewMap[x][y]);
  }
}

void MySelecter::SetMapHorizontal(const std::vector<std::string>& list) {
  // One column per name, each one cell high: three names make a 3 x 1 grid.
  MyArray::StringTable m(list.size(), std::vector<std::string>(1));
  for (size_t x = 0; x < list.size(); ++x) m[x][0] = list[x];
  SetMap(m);
}

void MySelecter::SetMapVertical(const std::vector<std::string>& list) {
  SetMap(MyArray::StringTable{list});
}

// Swaps the two dimensions and pads short columns with empty names: {{a, b}, {c}} becomes {{a, c},
// {b, ""}}.
MyArray::StringTable MySelecter::ChangeArrayDimension(const MyArray::StringTable& a) {
  size_t h = 0;
  for (const auto& column : a) h = std::max(h, column.size());
  MyArray::StringTable out(h, std::vector<std::string>(a.size()));
  for (size_t x = 0; x < a.size(); ++x)
    for (size_t y = 0; y < a[x].size(); ++y) out[y][x] = a[x][y];
  return out;
}

std::string MySelecter::GetLastPushButton() {
  std::string result;
  // Reading also empties the field, so a push is handed out once.
  result.swap(LastPushButton);
  return result;
}

std::string MySelecter::GetLastPushButton(int& idx) {
  idx = -1;
  std::string result = GetLastPushButton();
  const size_t colon = result.find(':');
  if (colon == std::string::npos) return result;
  const char* first = result.data() + colon + 1;
  const char* last = result.data() + result.size();
  int v = -1;
  auto [ptr, ec] = std::from_chars(first, last, v);
  // The whole tail must be a number that fits an int: "item:12" gives 12, while "item:3x" and
  // "item:" leave idx at -1. The name is cut at the colon in either case.
  if (ec == std::errc() && ptr == last) idx = v;
  result.resize(colon);
  return result;
}

Node* MySelecter::Cell(int x, int y) const {
  // Columns may differ in length, so y is checked against its own column, and only after x is
  // known to be valid.
  if (x < 0 || y < 0 || x >= Width() || y >= static_cast<int>(Map[x].size())) return nullptr;
  return Map[x][y].Get();
}

Node* MySelecter::GetSelectedObject() const { return Cell(nowX, nowY); }

Node* MySelecter::GetRelativeObject(int dx, int dy) const {
  const int w = Width(), h = Height();
  if (w == 0 || h == 0) return nullptr;
  const Node* start = Cell(nowX, nowY);
  int a = nowX, b = nowY;
  // A node may fill several neighbouring cells, so the walk goes on until the node differs from
  // the starting one. It also ends back at the cursor cell, or after as many steps as the longer
  // side has cells.
  const int n = std::max(w, h);
  for (int step = 0; step < n; ++step) {
    a += dx;
    // Adding w before the second remainder keeps a negative a in range: with w = 4, -1 becomes 3.
    // Without looping, min(1, w - 1) keeps the clamp's bounds in order when the header is the only
    // column.
    if (loopLR)
      a = ((a % w) + w) % w;
    else
      a = std::clamp(a, useRowHeader ? std::min(1, w - 1) : 0, w - 1);
    b += dy;
    if (loopUD)
      b = ((b % h) + h) % h;
    else
      b = std::clamp(b, 0, h - 1);
    if (Cell(a, b) != start || (a == nowX && b == nowY)) break;
  }
  return Cell(a, b);
}

void MySelecter::Visible(int x, int y, bool Flg) {
  Node* n = Cell(x, y);
  if (!n) {
    Debug::Log("{},{} = NULL", x, y);
    return;
  }
  if (Node* c = MyObject::GetChildFromAll(n, "ImageCursor")) c->SetActive(Flg);
}

void MySelecter::VisibleRowHeader(int y, bool Flg) {
  Node* n = Cell(0, y);
  if (!n) {
    Debug::Log("NULL");
    return;
  }
  if (Node* c = MyObject::GetChildFromAll(n, "ImageCurrent")) c->SetActive(Flg);
}

MySelecter* MySelecter::EnableOnlyMe() {
  MySelecter* last = nullptr;
  if (Scene* scene = node()->GetScene()) {
    // The others are gathered first and switched off after the walk, so nothing changes state
    // while nodes and components are being iterated.
    std::vector<MySelecter*> others;
    scene->ForEachNode([&](Node& n) {
      for (auto& c : n.Components())
        if (auto* s = ComponentCast<MySelecter>(c.get()); s && s != this && s->enabled())
          others.push_back(s);
    });
    for (MySelecter* s : others) {
      s->Reset();
      s->SetEnabled(false);
      // If several were enabled, the last one visited is returned and remembered.
      last = s;
    }
  }
  SetEnabled(true);
  befSelecter = last;
  // Only these two flags are set again here. Unlike the selecters switched off above, this one
  // keeps its axis state, timers and any unread name.
  befDecide = true;
  befCancel = true;
  return last;
}

void MySelecter::Reset() {
  befDecide = true;
  befCancel = true;
  befAxis[0] = befAxis[1] = 0;
  autoRepeatCount[0] = autoRepeatCount[1] = 0;
  LastPushButton.clear();
  // The timers take the delay from the field, so a value given to Setup reaches them at the next
  // Reset.
  autoRepeatTimer[0] = autoRepeatTimer[1] = AUTOREPEAT_START;
  autoRepeatTimerDecide = AUTOREPEAT_START;
  Decided = false;
  Arrowed = false;
}

void MySelecter::ClearAllCursorInCanvas() {
  Node* root = node()->Root();
  for (Node* n : MyObject::GetChildsFromAll(root, "ImageCursor")) n->SetActive(false);
  for (Node* n : MyObject::GetChildsFromAll(root, "ImageCurrent")) n->SetActive(false);
}

}  // namespace common

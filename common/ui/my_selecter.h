#pragma once

#include <string>
#include <vector>

#include "common/routine/my_array.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace common {

class MyCanvas;

// The cursor over a grid of a menu canvas's buttons. It reads no input itself and never
// reports a pushed name on its own: it keeps the map, the cursor cell, the cursor marks
// and the focus hand-over between selecters, for a navigator (keyboard, pad) to drive.
class MySelecter : public ember::Component {
  EMBER_COMPONENT(MySelecter)
 public:
  using NodeGrid = std::vector<std::vector<ember::Handle<ember::Node>>>;  // [x][y]

  NodeGrid Map;
  int nowX = 0, nowY = 0;
  std::string LastPushButton;  // a pushed name waiting to be read (set by a navigator)
  float AUTOREPEAT_START = 1.0f;
  float AUTOREPEAT_INTERVAL = 0.25f;
  bool loopLR = false, loopUD = false;
  bool useRowHeader = false;
  ember::Handle<MySelecter> befSelecter;

  // Input-edge state for a navigator; Reset clears it.
  bool befDecide = true, befCancel = true;
  int befAxis[2] = {0, 0};
  int autoRepeatCount[2] = {0, 0};
  float autoRepeatTimer[2] = {1.0f, 1.0f};
  float autoRepeatTimerDecide = 1.0f;
  bool Arrowed = false, Decided = false;

  void Setup(float RptStart, float RptInter, int x = 0, int y = 0);
  void SetCursor(int x, int y);
  // Names of nodes under the root canvas, [x][y]; "" is an empty cell.
  void SetMap(const MyArray::StringTable& NewMap);
  void SetMapBoth(const MyArray::StringTable& NewMap) { SetMap(NewMap); }
  void SetMapHorizontal(const std::vector<std::string>& list);
  void SetMapVertical(const std::vector<std::string>& list);
  static MyArray::StringTable ChangeArrayDimension(const MyArray::StringTable& a);
  // The names the map was given ([x][y]), for navigators.
  const MyArray::StringTable& MapNames() const { return mapNames; }
  int Width() const { return static_cast<int>(Map.size()); }
  int Height() const { return Map.empty() ? 0 : static_cast<int>(Map[0].size()); }

  std::string GetLastPushButton();
  // idx −1 unless the name is "name:idx".
  std::string GetLastPushButton(int& idx);
  ember::Node* GetSelectedObject() const;
  ember::Node* GetRelativeObject(int dx = 0, int dy = 0) const;
  void Visible(int x, int y, bool Flg);
  void VisibleRowHeader(int y, bool Flg);
  // Takes the input focus from every other enabled selecter; returns the one that had it.
  MySelecter* EnableOnlyMe();
  void Reset();
  void ClearAllCursorInCanvas();
  MyCanvas* Canvas() const { return canvas.Get(); }

  void Awake() override;

 private:
  ember::Node* Cell(int x, int y) const;
  ember::Handle<MyCanvas> canvas;
  MyArray::StringTable mapNames;
};

}  // namespace common

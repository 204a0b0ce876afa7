#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

namespace ember {
class Button;
}

// Small helpers of the screens' layouts, so that the layouts stay data.
namespace game {

// Gives its node a second rectangle for windows taller than wide. The rectangle the
// template gives is the landscape one; "portrait" holds the other (any field left out
// keeps the landscape value). Switched whenever the window's shape changes.
class ScreenLayout : public ember::Component {
  EMBER_COMPONENT(ScreenLayout)
 public:
  ember::RectData landscape;
  ember::RectData portrait;
  bool hasPortrait = false;
  // Which fields "portrait" gave (bits: anchorMin, anchorMax, pivot, sizeDelta,
  // anchoredPosition); the others are taken from the landscape rectangle at Awake.
  int portraitFields = 0;

  static bool IsPortrait();
  // The rectangle in force for the current window.
  const ember::RectData& Current() const;

  void Awake() override;
  void LateUpdate() override;

 private:
  void Apply(bool portraitNow);
  int applied_ = -1;  // -1 none yet, 0 landscape, 1 portrait
};

// Shows the child `mark` of its node only while the UI button on the node cannot be
// pressed: the lock of a stage that is not open yet.
class LockMark : public ember::Component {
  EMBER_COMPONENT(LockMark)
 public:
  std::string mark = "Lock";

  void Awake() override { LateUpdate(); }
  void LateUpdate() override;
};

// Turns the pages of a snapping scroll view (a MyScrollRect) by `step` when the UI button
// on its node is clicked, for players with a mouse and no swipe. `pages` is the path of
// the scroll view's node from the root of the tree.
class PageTurn : public ember::Component {
  EMBER_COMPONENT(PageTurn)
 public:
  std::string pages;
  int step = 1;

  void Awake() override;
  void OnDestroy() override;
  void Turn();

 private:
  ember::Handle<ember::Button> button_;
  int listener_ = 0;
};

void RegisterScreenWidgets();

}  // namespace game

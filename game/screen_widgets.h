#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

namespace ember {
class Button;
}

// Two small helpers of the screens' layouts, so that the layouts stay data.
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

// Reports the clicks of the UI button on its node to the menu canvas at the root of its
// tree, as `message` (the node's name when empty): the stage panels send "Stage:N".
// `lockMark` names a child shown only while the button cannot be pressed (a locked stage).
class MenuClick : public ember::Component {
  EMBER_COMPONENT(MenuClick)
 public:
  std::string message;
  std::string lockMark;

  std::string ClickMessage() const;
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void Send();
  ember::Handle<ember::Button> button_;
  int listener_ = 0;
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

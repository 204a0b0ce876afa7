/*
 * Sends mouse and finger input through the test app and checks which UI element reacts to it. The
 * fixture puts two overlapping buttons on a canvas, and each click listener appends its button's
 * name to one shared list, so the list shows both who was clicked and how often. Press, Move,
 * Release and Touch take effect in the tests once Step has run a frame, while Tap is checked
 * straight away. Positions are screen pixels with the middle at (640, 360), whereas boxes are
 * placed relative to their parent's centre.
 */
#include "engine/ui/event_system.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "tests/unit/ui/ui_fixture.h"

namespace ember::test {
namespace {

// Two overlapping buttons on a canvas: Lower spans x 440..740, Upper (drawn later, so on
// top) spans x 640..940; both 100 high around the screen's middle.
class EventSystemTest : public UiFixture {
 protected:
  // The base fixture has to be ready before the canvas is made. Lower is created before Upper;
  // swapping the two would reverse the drawing order and with it the winner of a click in the
  // shared strip, x 640 to 740.
  void SetUp() override {
    UiFixture::SetUp();
    canvas = MakeCanvas();
    lower = MakeButton(canvas->node(), "Lower", {-50, 0});
    upper = MakeButton(canvas->node(), "Upper", {150, 0});
  }

  // The Image is what the pointer hits, and the Button on the same node receives the click. The
  // listener captures the name by value because it runs long after this call has returned.
  Button* MakeButton(Node* parent, const std::string& name, glm::vec2 pos) {
    Node* n = MakeBox(parent, name, {300, 100}, pos);
    n->AddComponent<Image>();
    auto* b = n->AddComponent<Button>();
    b->onClick.AddListener([this, name] { clicks.push_back(name); });
    return b;
  }

  Canvas* canvas = nullptr;
  Button* lower = nullptr;
  Button* upper = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, ClickGoesToTheTopMostElement) {
  app().Tap(700, 360);  // both overlap here
  EXPECT_EQ(clicks, std::vector<std::string>{"Upper"});
  app().Tap(500, 360);  // only the lower one
  EXPECT_EQ(clicks, (std::vector<std::string>{"Upper", "Lower"}));
  app().Tap(100, 100);  // nothing
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(EventSystemTest, AChildGraphicTriggersItsButton) {
  Node* icon = MakeBox(upper->node(), "Icon", {40, 40}, {100, 0});
  icon->AddComponent<Image>();
  // Upper's centre is at x 790, so the icon spans 870 to 910. The tap lands on the icon, which has
  // no Button of its own, and the click goes to the parent's.
  app().Tap(890, 360);
  EXPECT_EQ(clicks, std::vector<std::string>{"Upper"});
}

TEST_F(EventSystemTest, NonInteractableButtonsAndGroupsBlockButGroupsCanLetThrough) {
  upper->SetInteractable(false);
  app().Tap(700, 360);
  EXPECT_TRUE(clicks.empty()) << "a disabled button swallows the click";

  upper->SetInteractable(true);
  auto* group = upper->node()->AddComponent<CanvasGroup>();
  group->interactable = false;
  app().Tap(700, 360);
  EXPECT_TRUE(clicks.empty()) << "a non-interactable group disables its buttons";

  // The group is still non-interactable here. Interactable decides whether its buttons respond,
  // blocksRaycasts whether the pointer stops at them; only turning off the second lets Lower get
  // the click.
  group->blocksRaycasts = false;
  app().Tap(700, 360);
  EXPECT_EQ(clicks, std::vector<std::string>{"Lower"}) << "passed through to the one below";

  upper->node()->GetComponent<Image>()->raycastTarget = false;
  // With the group blocking again, only the image's own raycastTarget flag can let the tap
  // through.
  group->blocksRaycasts = true;
  app().Tap(700, 360);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Lower", "Lower"}))
      << "a graphic that is no raycast target is passed through";
}

// Only the elements under the press and the release matter, not the path between them. 500 is on
// Lower alone and 900 on Upper alone, so the first gesture clicks neither.
TEST_F(EventSystemTest, AClickNeedsPressAndReleaseOnTheSameElement) {
  app().Press(500, 360);
  app().Step();
  app().Move(900, 360);
  app().Step();
  app().Release(900, 360);
  app().Step();
  EXPECT_TRUE(clicks.empty());
  // Leaving and coming back before the release still clicks.
  app().Press(500, 360);
  app().Step();
  app().Move(100, 100);
  app().Step();
  app().Move(505, 360);
  app().Step();
  app().Release(505, 360);
  app().Step();
  EXPECT_EQ(clicks, std::vector<std::string>{"Lower"});
}

// The Overlay button covers the same area as Lower, so the sort order alone decides. The order is
// changed after both canvases exist: 10 beats 5, then 0 loses to it.
TEST_F(EventSystemTest, HigherSortOrderCanvasesAreOnTop) {
  Canvas* top = MakeCanvas("Overlay", 5);
  MakeButton(top->node(), "Overlay", {-50, 0});
  canvas->sortingOrder = 10;  // the first canvas now draws last
  app().Tap(500, 360);
  EXPECT_EQ(clicks, std::vector<std::string>{"Lower"});
  canvas->sortingOrder = 0;
  app().Tap(500, 360);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Lower", "Overlay"}));
}

// The move from 500 to 505 is too short to start a drag and raises no event. The move to 530
// raises begin and the first drag together, with a delta counted from the last position, 530 - 505
// = 25, not from the press. The end of the drag is reported after the click.
TEST_F(EventSystemTest, DownUpAndDragEventsInOrder) {
  auto* trigger = lower->node()->AddComponent<EventTrigger>();
  std::vector<std::string> events;
  trigger->onPointerDown.AddListener([&](PointerEventData&) { events.push_back("down"); });
  trigger->onPointerUp.AddListener([&](PointerEventData&) { events.push_back("up"); });
  trigger->onPointerClick.AddListener([&](PointerEventData&) { events.push_back("click"); });
  trigger->onBeginDrag.AddListener([&](PointerEventData&) { events.push_back("begin"); });
  trigger->onDrag.AddListener([&](PointerEventData& e) {
    events.push_back("drag " + std::to_string(static_cast<int>(e.delta.x)));
  });
  trigger->onEndDrag.AddListener([&](PointerEventData&) { events.push_back("end"); });

  app().Tap(500, 360);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));

  events.clear();
  app().Press(500, 360);
  app().Step();
  app().Move(505, 360);  // inside the drag threshold
  app().Step();
  app().Move(530, 360);
  app().Step();
  app().Move(540, 360);
  app().Step();
  app().Release(540, 360);
  app().Step();
  // The drag handler took the pointer from the press (the same node here, so the up
  // and click still come).
  EXPECT_EQ(events, (std::vector<std::string>{"down", "begin", "drag 25", "drag 10", "up", "click",
                                              "end"}));
}

// The mouse has the id -1, which is also what a call without an argument asks about here; fingers
// are asked for by their own ids. The two fingers then trade places, one leaving Lower as the
// other enters it, so each must be tracked separately.
TEST_F(EventSystemTest, PointerOverUiForTheMouseAndEachFinger) {
  app().Move(500, 360);
  app().Step();
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(-1));
  app().Move(100, 100);
  app().Step();
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());

  Touch(InputEvent::Type::TouchDown, {500, 360}, 3);
  Touch(InputEvent::Type::TouchDown, {100, 600}, 5);
  app().Step();
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(3));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(5));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(7));  // no such finger
  Touch(InputEvent::Type::TouchMove, {100, 600}, 3);
  Touch(InputEvent::Type::TouchMove, {600, 360}, 5);
  app().Step();
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(5));
  Touch(InputEvent::Type::TouchUp, {600, 360}, 5);
  app().Step();
  app().Step();
  // Finger 5 was lifted over Lower at x 600. After two frames its id is over nothing, although its
  // last position was on a button.
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(5));

  // A finger tap clicks like the mouse.
  Touch(InputEvent::Type::TouchDown, {900, 360}, 8);
  app().Step();
  Touch(InputEvent::Type::TouchUp, {900, 360}, 8);
  app().Step();
  EXPECT_EQ(clicks, std::vector<std::string>{"Upper"});
}

// Touch and mouse report the same press and release at the same spot in the same frames, and this
// must count as one click. The suppression must not outlast the touch, or the later tap would be
// lost.
TEST_F(EventSystemTest, TheMouseCopyOfATouchDoesNotClickAgain) {
  Touch(InputEvent::Type::TouchDown, {500, 360}, 0);
  app().Press(500, 360);
  app().Step();
  Touch(InputEvent::Type::TouchUp, {500, 360}, 0);
  app().Release(500, 360);
  app().Step();
  EXPECT_EQ(clicks, std::vector<std::string>{"Lower"});
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(-1));
  app().Tap(500, 360);  // a real mouse click afterwards still counts
  EXPECT_EQ(clicks.size(), 2u);
}

// The mask is centred on x 240 and spans 190 to 290, while the button spans 90 to 390. A tap at
// 320 is therefore within the button's rectangle but clipped away.
TEST_F(EventSystemTest, MasksHideWhatIsOutsideThemFromThePointer) {
  Node* view = MakeBox(canvas->node(), "View", {100, 100}, {-400, 0});
  view->AddComponent<RectMask2D>();
  MakeButton(view, "Clipped", {0, 0});  // 300 wide inside a 100 wide mask
  app().Tap(240, 360);
  EXPECT_EQ(clicks, std::vector<std::string>{"Clipped"});
  app().Tap(320, 360);  // on the button, outside the mask
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventSystemTest, ColourTintFollowsThePress) {
  // Without a fade the tint reaches its target in a single step; otherwise the colour read after
  // one frame could lie between two states.
  lower->colors.fadeDuration = 0.0f;
  lower->colors.pressedColor = {1, 0, 0, 1};
  auto colourOfLower = [&] {
    const DrawList& list = Draw();
    return list.vertices.at(0).color;  // Lower is drawn first
  };
  app().Step();
  EXPECT_EQ(colourOfLower(), glm::vec4(1));
  app().Press(500, 360);
  app().Step();
  EXPECT_EQ(colourOfLower(), glm::vec4(1, 0, 0, 1));
  app().Release(500, 360);
  app().Step();
  // The pointer still rests on the button after the release, so the test asks only that the
  // pressed colour is gone, not that the normal one is back.
  EXPECT_NE(colourOfLower(), glm::vec4(1, 0, 0, 1));
  lower->SetInteractable(false);
  app().Step();
  EXPECT_EQ(colourOfLower(), lower->colors.disabledColor);
}

TEST_F(EventSystemTest, SpriteSwapShowsTheStateSprites) {
  auto sprite = [](const char* name) {
    return Sprite::Create(std::make_shared<Texture2D>(2, 2), name);
  };
  Image* img = lower->node()->GetComponent<Image>();
  img->sprite = sprite("normal");
  lower->transition = Selectable::Transition::SpriteSwap;
  lower->spriteState.highlightedSprite = sprite("highlighted");
  lower->spriteState.pressedSprite = sprite("pressed");
  lower->spriteState.selectedSprite = sprite("selected");
  lower->spriteState.disabledSprite = sprite("disabled");
  auto shown = [&] { return img->activeSprite()->name; };
  app().Step();
  EXPECT_EQ(shown(), "normal");
  app().Move(500, 360);
  app().Step();
  EXPECT_EQ(shown(), "highlighted");
  app().Press(500, 360);
  app().Step();
  EXPECT_EQ(shown(), "pressed");
  app().Release(500, 360);
  // The pointer leaves in the same frame as the release, so the highlighted state does not hide
  // the selection that the press left behind.
  app().Move(100, 100);
  app().Step();
  EXPECT_EQ(shown(), "selected");
  app().Tap(100, 100);  // a press elsewhere deselects
  EXPECT_EQ(shown(), "normal");
  lower->SetInteractable(false);
  // No step comes between the call and this check, so SetInteractable has to change the sprite at
  // once.
  EXPECT_EQ(shown(), "disabled");
}

TEST_F(EventSystemTest, ListenersCanRemoveThemselvesAndDestroyTheirButton) {
  int calls = 0;
  int id = 0;
  // The id is known only after AddListener returns, so the lambda captures it by reference. The
  // listener removes itself while it is running and then still uses its captures, so the event has
  // to keep the callback alive until it returns.
  id = lower->onClick.AddListener([&] {
    ++calls;
    lower->onClick.RemoveListener(id);
    Destroy(lower->node());
  });
  app().Tap(500, 360);
  app().Tap(500, 360);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(scene().Find("Lower"), nullptr);
}

}  // namespace
}  // namespace ember::test

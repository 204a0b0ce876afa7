/*
 * Turns a queue of posted device events into the per-frame input state that game code polls.
 * Posting only queues; ApplyPosted later plays the queue in order into one shared InputState,
 * which the getters read. BeginFrame has to run before ApplyPosted in a frame, because it wipes
 * the edges that ApplyPosted sets. When a control would change twice within a frame, the rest of
 * the queue is carried over to the next ApplyPosted.
 */
#include "engine/input/input.h"

#include <functional>

#include <algorithm>
#include <array>
#include <cctype>

namespace ember {

namespace {
constexpr int kButtons = 5;
constexpr int kKeys = static_cast<int>(KeyCode::Count);

struct InputState {
  // held lasts until the release is applied; down and up last until the next BeginFrame.
  std::array<bool, kButtons> held{}, down{}, up{};
  glm::vec2 mouse{0.0f};
  float scroll = 0.0f;
  std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
  std::vector<Touch> touches;
  std::vector<InputEvent> posted;
  // Events held back to the next frame, in their order, ahead of the ones posted then.
  std::vector<InputEvent> carried;
  std::vector<InputEvent> applying;
  // Controls that went down or up in this frame (the second edge waits a frame).
  std::array<bool, kButtons> buttonEdge{};
  std::array<bool, kKeys> keyEdge{};
  // A list, not a flag array like the two above, because finger ids have no upper bound here.
  std::vector<int> fingerEdge;
  std::function<void(const InputEvent&)> observer;
};

// Built on the first call, so it can be used whatever the order of static initialisation.
InputState& S() {
  static InputState s;
  return s;
}

// The pointer leads into the touches vector, so it is good only until a touch is added or erased.
Touch* FindTouch(int id) {
  for (auto& t : S().touches)
    if (t.fingerId == id) return &t;
  return nullptr;
}

int K(KeyCode k) { return static_cast<int>(k); }
bool ValidButton(int b) { return b >= 0 && b < kButtons; }
}  // namespace

bool Input::GetMouseButton(int b) { return ValidButton(b) && S().held[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().down[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().up[b]; }
glm::vec3 Input::mousePosition() { return {S().mouse, 0.0f}; }
float Input::mouseScrollDelta() { return S().scroll; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
const Touch& Input::GetTouch(int index) {
  // Stands in for an index out of range. It looks like a touch of finger 0 that just began, so
  // callers must go by touchCount, not by the result.
  static const Touch none{};
  if (index < 0 || index >= touchCount()) return none;
  return S().touches[index];
}
const std::vector<Touch>& Input::touches() { return S().touches; }

// Index 0 is KeyCode::None, which is never held; the range test must come before the array access.
bool Input::GetKey(KeyCode k) { return K(k) > 0 && K(k) < kKeys && S().keyHeld[K(k)]; }
bool Input::GetKeyDown(KeyCode k) { return K(k) > 0 && K(k) < kKeys && S().keyDown[K(k)]; }
bool Input::GetKeyUp(KeyCode k) { return K(k) > 0 && K(k) < kKeys && S().keyUp[K(k)]; }
// Mouse buttons count as keys here, touches do not.
bool Input::anyKeyDown() {
  auto& s = S();
  return std::any_of(s.keyDown.begin(), s.keyDown.end(), [](bool b) { return b; }) ||
         std::any_of(s.down.begin(), s.down.end(), [](bool b) { return b; });
}

void Input::Post(const InputEvent& event) {
  S().posted.push_back(event);
  // Runs inside Post, before the event takes effect. Events carried to a later frame do not pass
  // through Post again, so the observer gets each one once.
  if (S().observer) S().observer(event);
}

void Input::PostPointer(InputEvent::Type type, glm::vec2 position) {
  InputEvent e;
  e.type = type;
  e.position = position;
  e.button = 0;
  Post(e);
}

void Input::SetPostObserver(std::function<void(const InputEvent&)> observer) {
  S().observer = std::move(observer);
}

void Input::BeginFrame() {
  auto& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.keyDown.fill(false);
  s.keyUp.fill(false);
  s.scroll = 0.0f;
  // A finished touch stays listed for the frame that reports its end. It must go before the loop
  // below, which would turn it back into a Stationary touch that nobody lifts.
  std::erase_if(s.touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
}

namespace {

bool FingerChanged(int id) {
  auto& f = S().fingerEdge;
  return std::find(f.begin(), f.end(), id) != f.end();
}

// Whether the event would give a control its second edge in this frame: a press and a
// release inside one frame must be seen as a press, then a release a frame later, or a
// reader that acts on a held button (picking under the pointer) never sees it held.
bool IsSecondEdge(const InputEvent& e) {
  auto& s = S();
  using T = InputEvent::Type;
  switch (e.type) {
    case T::MouseDown:
    case T::MouseUp:
      // The held comparison lets repeats through: a second MouseDown on a held button changes
      // nothing, so it need not wait.
      return ValidButton(e.button) && s.buttonEdge[e.button] &&
             s.held[e.button] != (e.type == T::MouseDown);
    case T::KeyDown:
    case T::KeyUp:
      return K(e.key) > 0 && K(e.key) < kKeys && s.keyEdge[K(e.key)] &&
             s.keyHeld[K(e.key)] != (e.type == T::KeyDown);
    case T::TouchDown:
    case T::TouchUp:
    case T::TouchCancel:
      // Stricter than buttons: after an end, the old touch is still listed, and a new TouchDown
      // with its id would merely move it. Waiting a frame lets BeginFrame remove it first.
      return FingerChanged(e.button);
    default:
      return false;
  }
}

void Apply(const InputEvent& e) {
  auto& s = S();
  switch (e.type) {
    case InputEvent::Type::MouseMove: s.mouse = e.position; break;
    case InputEvent::Type::MouseDown:
      s.mouse = e.position;
      // A repeated press of a held button moves the pointer but raises no new edge.
      if (ValidButton(e.button) && !s.held[e.button]) {
        s.down[e.button] = true;
        s.held[e.button] = true;
        s.buttonEdge[e.button] = true;
      }
      break;
    case InputEvent::Type::MouseUp:
      s.mouse = e.position;
      if (ValidButton(e.button) && s.held[e.button]) {
        s.held[e.button] = false;
        s.up[e.button] = true;
        s.buttonEdge[e.button] = true;
      }
      break;
    case InputEvent::Type::Scroll: s.scroll += e.scroll; break;
    case InputEvent::Type::TouchDown: {
      // The extra finger is never listed, so its later move and release find no touch and do
      // nothing.
      if (!Input::multiTouchEnabled && !s.touches.empty()) break;
      if (Touch* t = FindTouch(e.button)) {
        t->position = e.position;
        break;
      }
      Touch t;
      t.fingerId = e.button;
      t.position = e.position;
      t.phase = TouchPhase::Began;
      s.touches.push_back(t);
      s.fingerEdge.push_back(e.button);
      break;
    }
    case InputEvent::Type::TouchMove:
      if (Touch* t = FindTouch(e.button)) {
        // Sums all moves of the frame: x going 10, 14, 19 gives a delta of 4 + 5 = 9.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // A touch that begins and moves in the same frame keeps Began, so readers do not miss its
        // start.
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
      }
      break;
    case InputEvent::Type::TouchUp:
    case InputEvent::Type::TouchCancel:
      if (Touch* t = FindTouch(e.button)) {
        // A position of exactly (0, 0) counts as not given, and the touch ends where it last was.
        t->position = e.position == glm::vec2(0.0f) ? t->position : e.position;
        t->phase =
            e.type == InputEvent::Type::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        s.fingerEdge.push_back(e.button);
      }
      break;
    case InputEvent::Type::KeyDown:
      if (K(e.key) > 0 && K(e.key) < kKeys && !s.keyHeld[K(e.key)]) {
        s.keyDown[K(e.key)] = true;
        s.keyHeld[K(e.key)] = true;
        s.keyEdge[K(e.key)] = true;
      }
      break;
    case InputEvent::Type::KeyUp:
      if (K(e.key) > 0 && K(e.key) < kKeys && s.keyHeld[K(e.key)]) {
        s.keyHeld[K(e.key)] = false;
        s.keyUp[K(e.key)] = true;
        s.keyEdge[K(e.key)] = true;
      }
      break;
  }
}

}  // namespace

void Input::ApplyPosted() {
  auto& s = S();
  s.applying.clear();
  // The swap puts the held-back events first and leaves carried empty, which relies on the clear
  // above.
  s.applying.swap(s.carried);
  s.applying.insert(s.applying.end(), s.posted.begin(), s.posted.end());
  s.posted.clear();
  // Edge marks cover a single call. With them cleared, the first event can't be a second edge, so
  // each call with events applies at least one and the queue always moves on.
  s.buttonEdge.fill(false);
  s.keyEdge.fill(false);
  s.fingerEdge.clear();
  for (size_t i = 0; i < s.applying.size(); ++i) {
    // Down, up, down of button 0 posted together take three calls: the first applies the press and
    // carries two events, the second applies the release and carries one, the third applies the
    // last press.
    if (IsSecondEdge(s.applying[i])) {
      // This event and every later one wait for the next frame, so the order between
      // devices is kept too (a key pressed after the click still comes after it).
      s.carried.assign(s.applying.begin() + static_cast<std::ptrdiff_t>(i), s.applying.end());
      break;
    }
    Apply(s.applying[i]);
  }
  s.applying.clear();
}

KeyCode Input::KeyFromName(const std::string& name) {
  // Must stay in the order of KeyCode, since the index becomes the enum value; the assertion below
  // checks only the count.
  static const char* names[] = {
      "None", "Escape", "Home", "Menu", "Return", "Space", "Backspace", "Tab", "LeftShift",
      "RightShift", "LeftAlt", "RightAlt", "LeftControl", "RightControl", "UpArrow", "DownArrow",
      "LeftArrow", "RightArrow", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
      "F11", "F12", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
      "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2",
      "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
  static_assert(sizeof(names) / sizeof(names[0]) == kKeys);
  for (int i = 0; i < kKeys; ++i) {
    std::string a = names[i], b = name;
    if (a.size() == b.size() &&
        std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
          // tolower is undefined for negative values other than EOF, which a plain char can hold,
          // hence the casts.
          return std::tolower(static_cast<unsigned char>(x)) ==
                 std::tolower(static_cast<unsigned char>(y));
        }))
      return static_cast<KeyCode>(i);
  }
  // An unknown name and the name "None" give the same result.
  return KeyCode::None;
}

void Input::Reset() {
  // Also drops events still queued or carried. The two flags below live outside InputState and
  // need their own reset.
  S() = InputState{};
  multiTouchEnabled = true;
  touchSupported = true;
}

}  // namespace ember

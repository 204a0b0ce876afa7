#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace ember {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};  // screen points, origin bottom left
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

enum class KeyCode {
  None, Escape, Home, Menu, Return, Space, Backspace, Tab, LeftShift, RightShift, LeftAlt,
  RightAlt, LeftControl, RightControl, UpArrow, DownArrow, LeftArrow, RightArrow, F1, F2, F3, F4,
  F5, F6, F7, F8, F9, F10, F11, F12, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U,
  V, W, X, Y, Z, Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Count
};

// One thing that happened at the input devices, posted by the window or a script and
// applied at the start of the next frame.
struct InputEvent {
  enum class Type { MouseMove, MouseDown, MouseUp, Scroll, TouchDown, TouchMove, TouchUp,
                    TouchCancel, KeyDown, KeyUp };
  Type type = Type::MouseMove;
  glm::vec2 position{0.0f};  // screen points, origin bottom left
  int button = 0;            // mouse button or finger id
  KeyCode key = KeyCode::None;
  float scroll = 0.0f;
};

// The input state seen by one frame: the primary pointer (the mouse), touches with
// phases, and keys, with "went down / went up this frame" edges.
class Input {
 public:
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec3 mousePosition();
  static float mouseScrollDelta();

  static int touchCount();
  static const Touch& GetTouch(int index);
  static const std::vector<Touch>& touches();
  static inline bool multiTouchEnabled = true;
  static inline bool touchSupported = true;

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();

  // --- feeding ---------------------------------------------------------------------
  static void Post(const InputEvent& event);
  // A left-button pointer event (a move, press or release) at a screen point, as the
  // mouse would post it.
  static void PostPointer(InputEvent::Type type, glm::vec2 position);
  // Sees every posted event as it is posted (a replay being recorded); none by default,
  // cleared by Reset.
  static void SetPostObserver(std::function<void(const InputEvent&)> observer);
  // Frame start: clears last frame's edges and ages touch phases.
  static void BeginFrame();
  // Applies the events posted since the last frame.
  static void ApplyPosted();
  static KeyCode KeyFromName(const std::string& name);
  static void Reset();
};

}  // namespace ember

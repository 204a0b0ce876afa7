#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/input/input.h"

namespace ember {
class ParticleSystem;
}

namespace common {

// One finger slot of the multi-finger tracker.
struct TouchStatus {
  int fingerId = -1;  // -1 while the slot is free; 0 for the mouse
  ember::Touch touch;
  ember::TouchPhase phase = ember::TouchPhase::Canceled;
  glm::vec2 position{0.0f};
  ember::Handle<ember::Node> selectedNode;
  ember::Handle<ember::Node> selectedNodeDown;
  glm::vec3 selectedHit{0.0f};
};

// Publishes, once per frame, the scene node under the pointer (a ray from the main camera
// through the pointer), optionally per finger, and can draw a particle trail under it.
// Runs before every other component, so that readers see this frame's pick.
class MyTouch : public ember::Component {
  EMBER_COMPONENT(MyTouch)

 public:
  static constexpr float RAY_LENGTH = 100.0f;

  // --- fields set in the scene --------------------------------------------------------
  bool useMultiTouch = false;
  bool useEffect = false;
  float fixedPosition = 5.0f;
  int maxFingers = 5;

  // --- published state ----------------------------------------------------------------
  static inline ember::Handle<ember::Node> selectedNode;
  static inline ember::Handle<ember::Node> selectedNodeDown;
  static inline glm::vec3 selectedHit{0.0f};
  static inline int max = 5;
  static inline std::vector<TouchStatus> status;

  void Awake() override;
  void Update() override;

  // Whether any current touch, or the mouse pointer, is over a UI element.
  static bool IsPointerOverUiAll();
  // Whether the first current touch, or the mouse pointer, is over a UI element.
  static bool IsPointerOverUiSingle();
  // The first slot whose selectedNode is node, or -1.
  static int GetTouchNodeIndex(const ember::Node* node);

  static void ResetStatics();

 private:
  void UpdateSingle();
  void UpdateMulti();
  void UpdateTrail();
  // Casts through a screen point; fills node and hit (none and zero on a miss).
  static void Pick(const glm::vec2& screen, ember::Node*& node, glm::vec3& hit);
  static void PickSlot(TouchStatus& slot);
  static void FreeSlot(TouchStatus& slot);

  ember::ParticleSystem* particle_ = nullptr;
};

void RegisterMyTouch();

}  // namespace common

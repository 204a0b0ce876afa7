#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ember {
class Material;
class Rigidbody;
}  // namespace ember

namespace common {

// Draws a body at half brightness and half opacity while it is awake, at its own colours
// while it sleeps (a view of what the physics is doing).
class SleepView : public ember::Component {
  EMBER_COMPONENT(SleepView)

 public:
  ember::Handle<ember::Node> target;  // none: this node
  bool befSleep = false;
  glm::vec4 defaultColor{1.0f};
  glm::vec4 defaultTintColor{1.0f};

  void Awake() override;
  void Update() override;

 private:
  ember::Handle<ember::Rigidbody> rigidbody_;
  ember::Material* material_ = nullptr;  // the renderer's own instance
  ember::Handle<ember::Component> renderer_;
};

}  // namespace common

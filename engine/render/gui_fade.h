#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/component.h"

namespace ember {

class Texture2D;

// A full-screen colour drawn in the immediate-mode pass, its alpha running from `from`
// to `to` over `duration` seconds of real time after `delay`. With pingPong it runs
// back to `from` over the same time and repeats, delay included.
//   "GuiFade": { "color": [r,g,b,a], "from": 1, "to": 0, "duration": 1, "delay": 0,
//                "pingPong": false, "texture": "Texture/..." (none = plain colour) }
class GuiFade : public Component {
  EMBER_COMPONENT(GuiFade)

 public:
  glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
  float from = 1.0f;
  float to = 0.0f;
  float duration = 1.0f;
  float delay = 0.0f;
  bool pingPong = false;
  std::shared_ptr<Texture2D> texture;

  float Alpha() const;
  bool Finished() const { return !pingPong && elapsed_ >= delay + duration; }
  void Finish() { elapsed_ = delay + duration; }
  void Restart() { elapsed_ = 0.0f; }

  void Update() override;
  void OnGUI() override;

 private:
  float elapsed_ = 0.0f;
};

}  // namespace ember

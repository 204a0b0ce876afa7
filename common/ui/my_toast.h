#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ember {
class CanvasGroup;
}

namespace common {

// A short notice that fades in, stays and fades out by itself (3.5 s in all, game
// time), then destroys its node. Layout: root → panel (canvas group) → box → text.
class MyToast : public ember::Component {
  EMBER_COMPONENT(MyToast)
 public:
  enum class MODE { STANDBY = 0, FADE_IN = 1, STAY = 2, FADE_OUT = 3 };
  static constexpr float TERM_FADE = 0.5f;
  static constexpr float TERM_STAY = 3.0f;

  std::string message;
  MODE mode = MODE::STANDBY;
  float count = 0.0f;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SetAlpha(float alpha);

  ember::Handle<ember::Node> panel_;
  ember::Handle<ember::CanvasGroup> group_;
};

}  // namespace common

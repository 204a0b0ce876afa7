/*
 * Draws a full-screen rectangle whose alpha follows unscaled time: Update advances the clock, and
 * OnGUI turns it into alpha.
 */
#include "engine/render/gui_fade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/render/gui.h"

using namespace ember;

float GuiFade::Alpha() const {
  float d = std::max(duration, 1e-4f);
  float e = elapsed_;
  if (pingPong) {
    // With delay 0.5 and duration 1 the cycle lasts 2.5; at 2.0 the time folds back to 1.0,
    // halfway.
    e = std::fmod(e, delay + 2.0f * d);
    // The way back mirrors the way there.
    if (e > delay + d) e = delay + d - (e - delay - d);
  }
  return glm::mix(from, to, std::clamp((e - delay) / d, 0.0f, 1.0f));
}

void GuiFade::Update() {
  elapsed_ += Time::unscaledDeltaTime;
}

void GuiFade::OnGUI() {
  float alpha = Alpha() * color.a;
  if (alpha <= 0.0f) return;
  GUI::DrawTexture({0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)},
                   texture, glm::vec4(glm::vec3(color), alpha));
}

#include "engine/render/gui_fade.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/render/gui.h"

using namespace ember;

float GuiFade::Alpha() const {
  float t = duration > 0.0f ? std::clamp((elapsed_ - delay) / duration, 0.0f, 1.0f)
                            : (elapsed_ >= delay ? 1.0f : 0.0f);
  return glm::mix(from, to, t);
}

void GuiFade::Update() { elapsed_ += Time::unscaledDeltaTime; }

void GuiFade::OnGUI() {
  float alpha = Alpha() * color.a;
  if (alpha <= 0.0f) return;
  GUI::DrawTexture({0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)},
                   texture, glm::vec4(glm::vec3(color), alpha));
}

#include <algorithm>
#include <cmath>

#include "common/system/mui.h"
#include "common/system/mui_overlay.h"
#include "common/system/mui_screen.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/render/gui.h"

// The immediate-mode half of the overlays. Kept apart from the telop and toast code:
// the GUI pass and the UI text layer each declare their own TextAnchor.

using namespace ember;

namespace common {

namespace {

Rect FullScreen() {
  return {0.0f, 0.0f, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

}  // namespace

void MuiOverlay::DrawOverlays() {
  // Fades and flashes run on game time, like the quit timer they go with.
  float dt = Time::deltaTime;
  if (IsFade) {
    fadeCount = std::isinf(fadeSpeed) ? 1.0f : std::min(1.0f, fadeCount + dt * fadeSpeed);
    glm::vec4 col = fadeColor;
    col.a = (IsFadeIn ? 1.0f - fadeCount : fadeCount) * fadeColor.a;
    if (IsFadeIn && fadeCount >= 1.0f) IsFade = false;
    GUI::DrawTexture(FullScreen(), fadeTexture, col);
  }
  if (IsFlash) {
    flashCount += dt * flashSpeed;
    if (flashCount >= 2.0f) {
      if (flashStop) IsFlash = false;
      if (flashTurn >= 0 && --flashTurn <= 0) IsFlash = false;
      flashCount = std::fmod(flashCount, 2.0f);
      if (!std::isfinite(flashCount) || flashCount < 0.0f) flashCount = 0.0f;
    }
    glm::vec4 col(glm::vec3(flashColor), (1.0f - std::fabs(flashCount - 1.0f)) * motionScale);
    GUI::DrawTexture(FullScreen(), flashTexture, col);
  }
}

// --- immediate-mode rows -------------------------------------------------------------------

void MuiOverlay::GuiBatchTowColumns(const std::string& txt1, const std::string& txt2,
                                    const std::string& sty1, const std::string& sty2,
                                    int subjectWidth) {
  const GUIStyle& a = GUI::GetStyle(sty1);
  const GUIStyle& b = GUI::GetStyle(sty2);
  // The row is as tall as the taller label's line, as the GUI's own rows are.
  float height =
      std::max(a.fontSize * 1.5f + 2.0f * a.padding, b.fontSize * 1.5f + 2.0f * b.padding);
  GUI::BeginHorizontal(height);
  GUI::RowLabel(txt1, sty1, static_cast<float>(MuiScreen::GetGuiPixelW(subjectWidth)));
  GUI::RowLabel(txt2, sty2, -1.0f);
  GUI::EndHorizontal();
}

void MUI::OnGUI() {
  DrawOverlays();
}

}  // namespace common

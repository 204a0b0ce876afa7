#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ember {
class Graphic;
class RawImage;
class Text;
class Texture2D;
}  // namespace ember

namespace common {

// A short-lived text or picture on the overlay canvas: it appears at a screen or world
// point, drifts, shows an entry, a life and an exit effect, and destroys itself after
// limitTime (game time). Its motion and effects come from its template.
class Popup : public ember::Component {
  EMBER_COMPONENT(Popup)
 public:
  enum EFFECT : int {
    NOP = 0,
    INSTANT = 1,
    ZOOM = 2,
    SWELL = 4,
    BUBBLE = 8,
    FADE = 16,
    BLINK = 32,
    FADE_ZOOM = 18,
    FADE_SWELL = 20,
    BUBBLE_SWELL = 12,
    BUBBLE_BLINK = 40,
    SWELL_BLINK = 36,
    BUBBLE_SWELL_BLINK = 44,
    _SCALE_ZERO = 6,
  };
  enum MOVE : int { STRAIGHT = 0, SMOOTH = 1 };

  // --- template settings --------------------------------------------------------------
  bool useEdit = true;
  float limitTime = 5.0f;
  float holdTime = 1.0f;
  MOVE moveModeX = SMOOTH;
  MOVE moveModeY = SMOOTH;
  glm::vec2 sizeRate{0.2f, 0.1f};
  glm::vec2 moveDistance{0.0f, 0.05f};
  EFFECT effectStart = NOP;
  EFFECT effectMove = NOP;
  EFFECT effectFinal = FADE;
  glm::vec2 effectParam[3] = {{1, 1}, {1, 1}, {1, 1}};
  glm::vec4 colA{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 colB{0.5f, 0.5f, 0.5f, 1.0f};
  float blinkSpeed = 1.0f;

  // --- run-time state ---------------------------------------------------------------------
  glm::vec2 startPos{0.0f};
  glm::vec2 finalPos{0.0f};
  glm::vec2 defaultScale{1.0f};
  float zOrder = 0.0f;
  float count = 0.0f;
  float blinkCount = 0.0f;

  // Starts the popup at a viewport point. With an id, a popup "Popup_<id>" already on
  // screen wins (this one is destroyed and none returned) unless flgFrc removes it.
  Popup* Set(const glm::vec2& pos, const std::string& txt,
             const std::shared_ptr<ember::Texture2D>& tex, int id, bool flgFrc);
  Popup* Set(const glm::vec2& pos, const std::string& txt) {
    return Set(pos, txt, nullptr, -1, false);
  }
  Popup* Set(const glm::vec2& pos, const std::shared_ptr<ember::Texture2D>& tex) {
    return Set(pos, "", tex, -1, false);
  }
  // The same at the screen point of a world point (main camera).
  Popup* Set3D(const glm::vec3& vec, const std::string& txt, int id, bool flgFrc);
  Popup* Set3D(const glm::vec3& vec, const std::string& txt) { return Set3D(vec, txt, -1, false); }
  Popup* Set3D(const glm::vec3& vec, const std::shared_ptr<ember::Texture2D>& tex, int id,
               bool flgFrc);
  Popup* Set3D(const glm::vec3& vec, const std::shared_ptr<ember::Texture2D>& tex) {
    return Set3D(vec, tex, -1, false);
  }
  void SetTime(float lim, float hld);
  void SetDistance(const glm::vec2& vec, MOVE mx, MOVE my);
  void SetEffect(EFFECT start, EFFECT move, EFFECT final, const glm::vec2& par0,
                 const glm::vec2& par1, const glm::vec2& par2);
  void SetEffect(EFFECT start, EFFECT move, EFFECT final) {
    SetEffect(start, move, final, {1, 1}, {1, 1}, {1, 1});
  }
  void SetBlink(const glm::vec4& ca, const glm::vec4& cb, float spd);

  ember::Graphic* graphic() const { return graphic_.Get(); }

  // After the screen's size changed by ratio (new / old, per axis): the same place
  // relative to the screen, the size scaled by unitRatio (the GUI unit's change).
  void Refit(const glm::vec2& ratio, float unitRatio);

  void Awake() override;
  void Update() override;

 private:
  void SetAlpha(float alpha);
  void SetScale2(const glm::vec2& s);
  glm::vec2 ViewportOf(const glm::vec3& world) const;

  ember::Handle<ember::Text> text_;
  ember::Handle<ember::RawImage> raw_;
  ember::Handle<ember::Graphic> graphic_;
};

}  // namespace common

#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace ember {
class Graphic;
class Node;
class NodeTemplate;
class Text;
class Texture2D;
}  // namespace ember

namespace common {

class Signboard;

// The screen service's overlays: the full-screen fade and flash drawn in the
// immediate-mode GUI, the scrolling telop band, toasts and speech balloons. MUI
// inherits them, so callers write MUI::FadeOut(...).
class MuiOverlay {
 public:
  enum class TELOP_MODE { NOP = -1, FADE_IN = 0, SCROLL = 1, FADE_OUT = 2 };

  static inline std::shared_ptr<ember::Texture2D> fadeTexture;
  static inline float fadeSpeed = 1.0f;
  static inline float fadeCount = -1.0f;
  static inline glm::vec4 fadeColor{0.0f, 0.0f, 0.0f, 1.0f};
  static inline bool IsFade = false;
  static inline bool IsFadeIn = false;

  static inline std::shared_ptr<ember::Texture2D> flashTexture;
  // 1, or less when the player asked for less motion: flashes and shakes are scaled by it.
  static inline float motionScale = 1.0f;
  static inline float flashSpeed = 1.0f;
  static inline float flashCount = -1.0f;
  static inline glm::vec4 flashColor{0.0f, 0.0f, 0.0f, 1.0f};
  static inline bool IsFlash = false;
  static inline bool flashStop = false;
  static inline int flashTurn = 0;

  // After a change of the screen's size from oldSize: the signs, popups and telop on
  // the overlay canvas keep their places relative to the screen, and their sizes follow
  // the screen (signs) or the GUI unit (popups).
  static void RefitOverlays(const glm::ivec2& oldSize);
  // Places the telop band for the current screen from its last set-up.
  static void PlaceTelop();
  static inline TELOP_MODE telopMode = TELOP_MODE::NOP;
  static inline ember::Handle<ember::Node> objTelop;
  static inline ember::Handle<ember::Text> txtTelop;
  static inline ember::Handle<ember::Graphic> graTelop;
  static inline float telopSpeed = 500.0f;
  static inline float telopCount = 0.0f;
  static inline bool telopLoop = false;

  static inline std::shared_ptr<ember::NodeTemplate> PfToast;
  static inline std::vector<std::string> balloonLanguage;

  // Textures and the toast template, loaded when the service starts.
  static void LoadOverlayResources();

  // Uncovers the screen from col over sec seconds.
  static void FadeIn(float sec, const glm::vec4& col);
  // Covers the screen with col over sec seconds; it stays covered until the next fade.
  static void FadeOut(float sec, const glm::vec4& col);
  // Pulses col (0 → 1 → 0 over 2 ÷ spd seconds) turn times; −1 = until FlashStop.
  static void FlashStart(float spd, const glm::vec4& col, int turn);
  static void FlashStart(float spd, const glm::vec4& col) { FlashStart(spd, col, -1); }
  // Ends the flash when its current cycle completes.
  static void FlashStop();
  // One immediate-mode pass: advances and draws the fade and the flash.
  static void DrawOverlays();

  // A text band at viewport height y, hgt of the screen tall, scrolling spd screen
  // widths per second; its owner calls TelopUpdate every frame (real time).
  static void TelopSetup(const std::string& mes, float y, float hgt, float spd, bool flgLoop,
                         const std::string& res = "Telop/Telop");
  static void TelopUpdate();
  static void TelopClose();

  // One toast at a time: a new one replaces the old at once.
  static void ShowToast(const std::string& mes);
  // The same with its box at the screen point of a world point.
  static void ShowToast(const std::string& mes, const glm::vec3& pos);

  // A speech balloon on the sign scr pointing at a world point or following a node;
  // bln places it at a viewport point instead of above or below the target. hgt is
  // passed to the sign's placement, which ignores it.
  static void BalloonSetup(Signboard* scr, const std::string& materialName, const glm::vec3& pos,
                           float hgt);
  static void BalloonSetup(Signboard* scr, const std::string& materialName, ember::Node* obj,
                           float hgt);
  static void BalloonSetup(Signboard* scr, const std::string& materialName, const glm::vec2& bln,
                           const glm::vec3& pos, float hgt);
  static void BalloonSetup(Signboard* scr, const std::string& materialName, const glm::vec2& bln,
                           ember::Node* obj, float hgt);
  // The balloon's pop-up and breathing loop.
  static void BalloonSetFooter(Signboard* scr);
  // Language footers with their own balloon pictures, comma separated.
  static void BalloonSetLanguage(const std::string& lang);
  static std::string BalloonGetLanguageFooter();

  // One row of the current GUI pass: txt1 exactly GetGuiPixelW(subjectWidth) wide in
  // style sty1, then txt2 in style sty2 over the rest.
  static void GuiBatchTowColumns(const std::string& txt1, const std::string& txt2,
                                 const std::string& sty1, const std::string& sty2,
                                 int subjectWidth);

  static void ResetOverlay();

 private:
  static void TelopSetBackground(float alpha);
  static float TelopStartX();
};

}  // namespace common

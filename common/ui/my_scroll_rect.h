#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ember {
class ScrollRect;
}

namespace common {

// Page snapping, selection messages and a zoom of the selected cell for a scroll view
// laid out as a grid of cells "Item_<i>_<j>" (two digits each) under its content.
class MyScrollRect : public ember::Component {
  EMBER_COMPONENT(MyScrollRect)
 public:
  int divideH = 1;
  int divideV = 1;
  bool snapInH = true;
  bool snapInV = true;
  std::string messageSnap = "ScrollSnap";
  std::string messageStop = "ScrollStop";
  glm::vec3 zoomUpScale{1.2f, 1.2f, 1.2f};
  glm::vec3 zoomOutScale{0.8f, 0.8f, 0.8f};
  int selectedH = 0;
  int selectedV = 0;
  int befSelectedH = -1;
  int befSelectedV = -1;
  std::vector<float> snapH;
  std::vector<float> snapV;
  bool lerpH = false;
  bool lerpV = false;
  float targetH = 0.0f;
  float targetV = 0.0f;
  std::vector<glm::vec3> vel;
  std::vector<ember::Handle<ember::Node>> cmpRct;  // cell (i, j) at i × divideV + j
  bool Initialized = false;

  void Set(int divH, int divV);
  void Set() { Set(divideH, divideV); }

  // The scroll view's drag and end-of-drag events (wired by Set).
  void OnDrag();
  void DragEnd();

  // The entry closest to f; the lower index on a tie.
  static int FindNearest(float f, const std::vector<float>& array);
  void JumpH(int index, bool flgSmooth = false);
  void JumpV(int index, bool flgSmooth = false);
  void JumpTop(bool flgSmooth);
  void JumpTopNow();
  // Scrolls so that obj sits at the fraction align of the view.
  void ScrollToCore(ember::Node* obj, float align, bool flgSmooth);
  static float GetPosY(const ember::Node* node);
  bool IsObjectInView(const ember::Node* obj) const;
  bool NowScrolling() const { return lerpH || lerpV; }

  void Start() override;
  void Update() override;

 private:
  ember::ScrollRect* scroll() const { return scroll_.Get(); }
  void Report(const std::string& mes);

  ember::Handle<ember::ScrollRect> scroll_;
  ember::Handle<ember::Component> canvas_;
  int dragListener_ = 0;
  int endListener_ = 0;
};

}  // namespace common

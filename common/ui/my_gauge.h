#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ember {
class Image;
class Text;
}  // namespace ember

namespace common {

// A bar with a number: "ImageValue" shows a new value at once, "ImageAnime" follows it
// after prewait seconds over animationTime seconds (game time), "Text" shows the
// number. The three are found anywhere below the node by name.
class MyGauge : public ember::Component {
  EMBER_COMPONENT(MyGauge)
 public:
  int max = 100;
  int value = 100;
  // "" plain, "000" zero-padded to the width, "N0" with thousands separators.
  std::string format;
  std::string unit;
  float prewait = 0.5f;
  float animationTime = 1.0f;

  float countStart = -1.0f;
  float count = -1.0f;
  float moveFr = 0.0f;
  float moveTo = 0.0f;

  // Shows vl of mx at once, without animation.
  void Setup(int vl, int mx);
  // Shows val (clamped to [0, max]); the animated bar follows.
  void Change(int val);
  // Change(value + dmg).
  void Damage(int dmg);

  // The number as the text shows it.
  std::string FormatValue() const;

  void Awake() override;
  void Update() override;

 private:
  float Fill() const;
  void SetText();

  ember::Handle<ember::Text> text_;
  ember::Handle<ember::Image> imageValue_;
  ember::Handle<ember::Image> imageAnime_;
};

}  // namespace common

/*
 * Drives a gauge whose main bar jumps to a new value while a second bar catches up. Change records
 * where the second bar starts and ends and arms the counters; Update then waits out prewait and
 * slides the bar. A negative countStart means nothing is pending. Child widgets that Awake doesn't
 * find are skipped.
 */
#include "common/ui/my_gauge.h"

#include <algorithm>
#include <cstdlib>

#include "common/routine/my_object.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using namespace ember;

namespace common {

void MyGauge::Awake() {
  Node* t = MyObject::GetChildFromAll(node(), "Text");
  Node* v = MyObject::GetChildFromAll(node(), "ImageValue");
  Node* a = MyObject::GetChildFromAll(node(), "ImageAnime");
  text_ = t ? t->GetComponent<Text>() : nullptr;
  imageValue_ = v ? v->GetComponent<Image>() : nullptr;
  imageAnime_ = a ? a->GetComponent<Image>() : nullptr;
}

float MyGauge::Fill() const {
  return max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.0f;
}

std::string MyGauge::FormatValue() const {
  if (format.empty()) return std::to_string(value);
  // Widened first, so the lowest int has a magnitude too.
  const std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
  const std::string sign = value < 0 ? "-" : "";
  // Zeros give a minimum digit count without the sign: "000" shows 7 as 007, −7 as -007 and 1234
  // in full.
  if (std::all_of(format.begin(), format.end(), [](char c) { return c == '0'; })) {
    const size_t pad = format.size() > digits.size() ? format.size() - digits.size() : 0;
    return sign + std::string(pad, '0') + digits;
  }
  if (format == "N0" || format == "#,0" || format == "#,##0") {
    std::string grouped = sign;
    for (size_t i = 0; i < digits.size(); ++i) {
      // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one before
      // the 2 and one before the 5.
      if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
      grouped += digits[i];
    }
    return grouped;
  }
  // Shared by all gauges, so only the first unsupported format is logged.
  static bool warned = false;
  if (!warned) {
    Debug::LogWarning("MyGauge: number format '{}' is not supported; shown plain", format);
    warned = true;
  }
  return std::to_string(value);
}

void MyGauge::SetText() {
  if (Text* t = text_.Get()) t->text = FormatValue() + " " + unit;
}

void MyGauge::Setup(int vl, int mx) {
  value = vl;
  max = mx;
  if (Image* i = imageValue_.Get()) i->fillAmount = Fill();
  if (Image* i = imageAnime_.Get()) i->fillAmount = Fill();
  SetText();
}

void MyGauge::Change(int val) {
  value = std::clamp(val, 0, std::max(0, max));
  SetText();
  if (Image* i = imageValue_.Get()) i->fillAmount = Fill();
  Image* anime = imageAnime_.Get();
  // Starts from the fill on screen, so a change during a slide carries on from there without a
  // jump.
  moveFr = anime ? anime->fillAmount : Fill();
  moveTo = Fill();
  countStart = 0.0f;
  count = 0.0f;
}

void MyGauge::Damage(int dmg) {
  // The amount is added, so a loss is passed as a negative dmg.
  Change(std::clamp(value + dmg, 0, std::max(0, max)));
}

void MyGauge::Update() {
  if (countStart < 0.0f) return;
  float dt = Time::deltaTime;
  if (countStart < prewait) {
    countStart += dt;
    return;
  }
  // Capped at the animation's own length, so a bar slower than a second still arrives.
  count = std::min(count + dt, std::max(animationTime, 0.0f));
  float t = animationTime > 0.0f ? std::clamp(count / animationTime, 0.0f, 1.0f) : 1.0f;
  // Going from 100 to 40 of 100 moves the fill from 1.0 to 0.4, with 0.7 at half time.
  if (Image* i = imageAnime_.Get()) i->fillAmount = moveFr + (moveTo - moveFr) * t;
  // The cap above makes count land exactly on animationTime, which ends the slide and returns both
  // counters to idle.
  if (animationTime <= count) countStart = count = -1.0f;
}

}  // namespace common

// Component types of the UI effects, gauges, gradients, scrolls and toasts.
#include <nlohmann/json.hpp>

#include "engine/core/fields.h"
#include "common/ui/gradient.h"
#include "common/ui/gradient_side.h"
#include "common/ui/my_gauge.h"
#include "common/ui/my_gui_effect.h"
#include "common/ui/my_pinch.h"
#include "common/ui/my_scroll.h"
#include "common/ui/my_scroll_rect.h"
#include "common/ui/my_toast.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/node_template.h"
#include "engine/core/resources.h"

using namespace ember;

namespace common {

namespace {

using E = MyGuiEffect;
// The names accepted in scene data. All five effect fields of ReadGuiEffect share this table, so a
// new enumerator needs an entry here before data can name it.
const std::pair<const char*, E::EFFECT> EFFECTS[] = {{"NOP", E::NOP},
                                                     {"VIBRATE", E::VIBRATE},
                                                     {"SWAY", E::SWAY},
                                                     {"SWING", E::SWING},
                                                     {"ROTATE", E::ROTATE},
                                                     {"BUBBLE", E::BUBBLE},
                                                     {"SWELL", E::SWELL},
                                                     {"BLINK", E::BLINK},
                                                     {"SHINE", E::SHINE},
                                                     {"FADE_IN", E::FADE_IN},
                                                     {"FADE_OUT", E::FADE_OUT},
                                                     {"FADE_IN_ZOOM", E::FADE_IN_ZOOM},
                                                     {"FADE_IN_POPUP", E::FADE_IN_POPUP},
                                                     {"FADE_OUT_ZOOM", E::FADE_OUT_ZOOM},
                                                     {"FADE_OUT_POPUP", E::FADE_OUT_POPUP}};

// Fills the component's members straight from JSON. The cast holds because the reader is
// registered for MyGuiEffect alone; registering it for another type would make the cast invalid.
void ReadGuiEffect(Component& c, const nlohmann::json& j, ReadContext& ctx) {
  auto& e = static_cast<MyGuiEffect&>(c);
  // Effects are stored as names rather than numbers, so reordering the enumeration leaves existing
  // data valid as long as the names stay.
  ember::fields::GetEnum(j, "posEffect", EFFECTS, e.posEffect, ctx);
  ember::fields::GetEnum(j, "angEffect", EFFECTS, e.angEffect, ctx);
  ember::fields::GetEnum(j, "sclEffect", EFFECTS, e.sclEffect, ctx);
  ember::fields::GetEnum(j, "colEffect", EFFECTS, e.colEffect, ctx);
  ember::fields::GetEnum(j, "fadEffect", EFFECTS, e.fadEffect, ctx);
  fields::Get(j, "autoStart", e.autoStart, ctx);
  fields::Get(j, "posTerm", e.posTerm, ctx);
  fields::Get(j, "posSpeed", e.posSpeed, ctx);
  fields::Get(j, "posParam", e.posParam, ctx);
  fields::Get(j, "angTerm", e.angTerm, ctx);
  fields::Get(j, "angSpeed", e.angSpeed, ctx);
  fields::Get(j, "angParam", e.angParam, ctx);
  fields::Get(j, "sclTerm", e.sclTerm, ctx);
  fields::Get(j, "sclSpeed", e.sclSpeed, ctx);
  fields::Get(j, "sclParam", e.sclParam, ctx);
  // Colours go through GetColor, unlike the plain numbers and flags around them.
  fields::GetColor(j, "colA", e.colA, ctx);
  fields::GetColor(j, "colB", e.colB, ctx);
  fields::Get(j, "colTerm", e.colTerm, ctx);
  fields::Get(j, "colSpeed", e.colSpeed, ctx);
  fields::Get(j, "fadTerm", e.fadTerm, ctx);
  fields::Get(j, "fadeInScale", e.fadeInScale, ctx);
  fields::Get(j, "fadeOutScale", e.fadeOutScale, ctx);
  fields::Get(j, "autoButtonAnime", e.autoButtonAnime, ctx);
  fields::Get(j, "autoAnimeInterval", e.autoAnimeInterval, ctx);
  fields::Get(j, "autoAnimeMargin", e.autoAnimeMargin, ctx);
}

// Writes plain members without calling a gauge method, so the order of these reads doesn't matter
// and nothing is redrawn from here.
void ReadGauge(Component& c, const nlohmann::json& j, ReadContext& ctx) {
  auto& g = static_cast<MyGauge&>(c);
  fields::Get(j, "max", g.max, ctx);
  fields::Get(j, "value", g.value, ctx);
  fields::Get(j, "format", g.format, ctx);
  fields::Get(j, "unit", g.unit, ctx);
  fields::Get(j, "prewait", g.prewait, ctx);
  fields::Get(j, "animationTime", g.animationTime, ctx);
}

void ReadScroll(Component& c, const nlohmann::json& j, ReadContext& ctx) {
  auto& s = static_cast<MyScroll&>(c);
  std::string line;
  // The JSON holds the template's name, while the component needs the loaded template, hence the
  // local string. Without a name PfLin keeps its null default: AddOne then creates no nodes, and
  // Awake falls back to a row height of 30.
  if (fields::Get(j, "PfLin", line, ctx)) {
    s.PfLin = Resources::Load<NodeTemplate>(line);
    // The error names both the field and the requested template, so a misspelt name can be found
    // in the data.
    if (!s.PfLin) ctx.Error("PfLin", "no line template '" + line + "'");
  }
  // Must be read before Awake, which sizes the ring from it and raises values below 1 to 1. A
  // later change would not resize the ring.
  fields::Get(j, "maxLine", s.maxLine, ctx);
  fields::Get(j, "smoothTime", s.smoothTime, ctx);
  fields::Get(j, "maxSpeed", s.maxSpeed, ctx);
  // scrollTerm and stopTime affect movement only while autoScroll is on; otherwise lines move just
  // when text is added or ScrollLine is called.
  fields::Get(j, "autoScroll", s.autoScroll, ctx);
  fields::Get(j, "scrollTerm", s.scrollTerm, ctx);
  fields::Get(j, "stopTime", s.stopTime, ctx);
}

void ReadScrollRect(Component& c, const nlohmann::json& j, ReadContext& ctx) {
  auto& s = static_cast<MyScrollRect&>(c);
  // Start passes these two to Set, which raises values below 1 to 1. An earlier call of Set with
  // its own sizes overwrites them.
  fields::Get(j, "divideH", s.divideH, ctx);
  fields::Get(j, "divideV", s.divideV, ctx);
  // These flags permit snapping, but DragEnd also requires the scroll view to move along the same
  // axis.
  fields::Get(j, "snapInH", s.snapInH, ctx);
  fields::Get(j, "snapInV", s.snapInV, ctx);
  // Sent as they are to the ClickReceiver on the root node, so they must match the strings it
  // expects.
  fields::Get(j, "messageSnap", s.messageSnap, ctx);
  fields::Get(j, "messageStop", s.messageStop, ctx);
  // Giving both scales the same value removes the visible zoom of the selected cell.
  fields::Get(j, "zoomUpScale", s.zoomUpScale, ctx);
  fields::Get(j, "zoomOutScale", s.zoomOutScale, ctx);
}

}  // namespace

// Pairs each component type with the function that fills it from JSON. It must run before a scene
// using these types is loaded. Short readers are written in place, longer ones stand above.
void RegisterPresentationUi() {
  ComponentRegistry::Register<MyToast>([](Component& c, const nlohmann::json& j, ReadContext& ctx) {
    // Read before the toast's Start, which copies it into the text once; later changes to message
    // don't show.
    fields::Get(j, "message", static_cast<MyToast&>(c).message, ctx);
  });
  ComponentRegistry::Register<MyGuiEffect>(ReadGuiEffect);
  ComponentRegistry::Register<MyGauge>(ReadGauge);
  ComponentRegistry::Register<Gradient>(
      [](Component& c, const nlohmann::json& j, ReadContext& ctx) {
        auto& g = static_cast<Gradient&>(c);
        fields::GetColor(j, "topColor", g.topColor, ctx);
        fields::GetColor(j, "bottomColor", g.bottomColor, ctx);
      });
  ComponentRegistry::Register<GradientSide>(
      [](Component& c, const nlohmann::json& j, ReadContext& ctx) {
        auto& g = static_cast<GradientSide&>(c);
        fields::GetColor(j, "leftColor", g.leftColor, ctx);
        fields::GetColor(j, "rightColor", g.rightColor, ctx);
      });
  ComponentRegistry::Register<MyScroll>(ReadScroll);
  ComponentRegistry::Register<MyScrollRect>(ReadScrollRect);
  ComponentRegistry::Register<MyPinch>([](Component& c, const nlohmann::json& j, ReadContext& ctx) {
    auto& p = static_cast<MyPinch&>(c);
    // Only the limits come from data, as Start resets scale to 1 anyway. minValue must not exceed
    // maxValue, because std::clamp requires ordered bounds.
    fields::Get(j, "minValue", p.minValue, ctx);
    fields::Get(j, "maxValue", p.maxValue, ctx);
  });
}

}  // namespace common

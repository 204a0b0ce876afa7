// Component types and static services of the screen, overlay and presentation code.
#include <nlohmann/json.hpp>

#include "common/system/auto_destruct.h"
#include "common/system/mui.h"
#include "common/system/my_raw_anime.h"
#include "common/system/my_sprite.h"
#include "engine/core/fields.h"
#include "common/system/popup.h"
#include "common/system/safe_area_fit.h"
#include "common/system/screen_fit.h"
#include "common/system/signboard.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/statics.h"

using namespace ember;

namespace common {

namespace {

void ReadSignboard(Component& c, const nlohmann::json& j, ReadContext& ctx) {
  fields::Get(j, "anchor", static_cast<Signboard&>(c).anchor, ctx);
}

void ReadSafeAreaFit(Component& c, const nlohmann::json& j, ReadContext& ctx) {
  auto& s = static_cast<SafeAreaFit&>(c);
  // An absent key leaves SafeArea alone, and a malformed one is reported without changing it.
  if (j.contains("SafeArea")) {
    glm::vec4 r;
    if (fields::ToVec4(j["SafeArea"], r))
      s.SafeArea = {r.x, r.y, r.z, r.w};
    else
      ctx.Error("SafeArea", "expected [x, y, width, height]");
  }
  fields::Get(j, "EnableOrientationChange", s.EnableOrientationChange, ctx);
}

// The sheet of a sprite animation: "grid": [columns, rows], "pattern": n or
// "pingpong": n with "interval" seconds, or an explicit "animePattern"; "play".
void ReadSpriteSheet(SpriteSheet& s, const nlohmann::json& j, ReadContext& ctx) {
  // The grid is read as floats and truncated, so [4, 2] means four columns and two rows.
  glm::vec2 grid(0.0f);
  if (fields::Get(j, "grid", grid, ctx))
    s.setTableByGrid(static_cast<int>(grid.x), static_cast<int>(grid.y));
  // Read before the patterns because each of them takes it along; an interval without any pattern
  // is never stored in the sheet.
  float interval = 0.5f;
  fields::Get(j, "interval", interval, ctx);
  int n = 0;
  if (fields::Get(j, "pattern", n, ctx)) s.setPattern(n, interval);
  if (fields::Get(j, "pingpong", n, ctx)) s.setPatternPingpong(n, interval);
  std::vector<int> pattern;
  // Handled last, so an explicit list replaces the pattern, interval and limit set above.
  if (fields::Get(j, "animePattern", pattern, ctx)) {
    s.animePattern = pattern;
    s.interval = interval;
    // The limit is the length of one pass in seconds: 6 entries at 0.5 give 3.
    s.limit = static_cast<float>(pattern.size()) * interval;
  }
  fields::Get(j, "play", s.IsPlay, ctx);
}

// A combined name stands for the sum of its bits, as FADE_ZOOM 18 is FADE 16 plus ZOOM 2, so a
// single name can switch on several effects.
const std::pair<const char*, Popup::EFFECT> POPUP_EFFECTS[] = {
    {"NOP", Popup::NOP},
    {"INSTANT", Popup::INSTANT},
    {"ZOOM", Popup::ZOOM},
    {"SWELL", Popup::SWELL},
    {"BUBBLE", Popup::BUBBLE},
    {"FADE", Popup::FADE},
    {"BLINK", Popup::BLINK},
    {"FADE_ZOOM", Popup::FADE_ZOOM},
    {"FADE_SWELL", Popup::FADE_SWELL},
    {"BUBBLE_SWELL", Popup::BUBBLE_SWELL},
    {"BUBBLE_BLINK", Popup::BUBBLE_BLINK},
    {"SWELL_BLINK", Popup::SWELL_BLINK},
    {"BUBBLE_SWELL_BLINK", Popup::BUBBLE_SWELL_BLINK},
    {"_SCALE_ZERO", Popup::_SCALE_ZERO}};
const std::pair<const char*, Popup::MOVE> POPUP_MOVES[] = {{"STRAIGHT", Popup::STRAIGHT},
                                                           {"SMOOTH", Popup::SMOOTH}};

// Popup::Set uses the times, distance and effects read here only while useEdit is true; otherwise
// it puts its built-in ones in their place. sizeRate counts either way.
void ReadPopup(Component& c, const nlohmann::json& j, ReadContext& ctx) {
  auto& p = static_cast<Popup&>(c);
  fields::Get(j, "useEdit", p.useEdit, ctx);
  fields::Get(j, "limitTime", p.limitTime, ctx);
  fields::Get(j, "holdTime", p.holdTime, ctx);
  ember::fields::GetEnum(j, "moveModeX", POPUP_MOVES, p.moveModeX, ctx);
  ember::fields::GetEnum(j, "moveModeY", POPUP_MOVES, p.moveModeY, ctx);
  fields::Get(j, "sizeRate", p.sizeRate, ctx);
  fields::Get(j, "moveDistance", p.moveDistance, ctx);
  ember::fields::GetEnum(j, "effectStart", POPUP_EFFECTS, p.effectStart, ctx);
  ember::fields::GetEnum(j, "effectMove", POPUP_EFFECTS, p.effectMove, ctx);
  ember::fields::GetEnum(j, "effectFinal", POPUP_EFFECTS, p.effectFinal, ctx);
  if (j.contains("effectParam")) {
    const auto& a = j["effectParam"];
    bool ok = a.is_array() && a.size() == 3;
    // The pairs belong to the entry, life and exit effects in that order. The loop stops at the
    // first bad pair, and pairs before it are already written.
    for (size_t i = 0; ok && i < 3; ++i) ok = fields::ToVec2(a[i], p.effectParam[i]);
    if (!ok) ctx.Error("effectParam", "expected three [x, y] pairs");
  }
  // The two colours and blinkSpeed show only when effectMove contains BLINK.
  fields::GetColor(j, "colA", p.colA, ctx);
  fields::GetColor(j, "colB", p.colB, ctx);
  fields::Get(j, "blinkSpeed", p.blinkSpeed, ctx);
}

}  // namespace

// Ties each component type to the function that fills it from its template. The static_cast in a
// reader relies on this pairing, so a reader must be registered with the very type it casts to.
// ScreenFit and AutoDestruct are registered without a reader.
void RegisterPresentationSystem() {
  ComponentRegistry::Register<Signboard>(ReadSignboard);
  ComponentRegistry::Register<ScreenFit>();
  ComponentRegistry::Register<SafeAreaFit>(ReadSafeAreaFit);
  ComponentRegistry::Register<Popup>(ReadPopup);
  // Component and SpriteSheet are separate bases of the sprite classes, so the lambda casts down
  // to the concrete class first and the compiler then finds its SpriteSheet part. Both sprite
  // types share one reader this way.
  ComponentRegistry::Register<MySprite>(
      [](Component& c, const nlohmann::json& j, ReadContext& ctx) {
        ReadSpriteSheet(static_cast<MySprite&>(c), j, ctx);
      });
  ComponentRegistry::Register<MyRawAnime>(
      [](Component& c, const nlohmann::json& j, ReadContext& ctx) {
        ReadSpriteSheet(static_cast<MyRawAnime&>(c), j, ctx);
      });
  ComponentRegistry::Register<AutoDestruct>();
  // Static state outlives the components, so its resets are registered by name, apart from the
  // component types.
  Statics::Register("MUI.Overlay", [] { MUI::ResetOverlay(); });
  Statics::Register("ScreenFit", [] { ScreenFit::ResetStatics(); });
}

}  // namespace common

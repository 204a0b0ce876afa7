// Component types of the menu framework: canvases, buttons and their helpers, the cursor.
#include <nlohmann/json.hpp>

#include "common/ui/auto_image_changer.h"
#include "common/ui/button_fade.h"
#include "common/ui/my_button.h"
#include "common/ui/my_button_cycle.h"
#include "common/ui/my_canvas.h"
#include "common/ui/my_canvas_button.h"
#include "common/ui/my_selecter.h"
#include "common/ui/repeat_button.h"
#include "common/ui/toggle_image.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/node.h"
#include "engine/render/texture2d.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

using namespace ember;
using json = nlohmann::json;

namespace common {

namespace {

// Resolves a path inside a template. The callers turn a null result into a read error.
Node* ByPath(Node& root, const std::string& path) {
  return (path.empty() || path == ".") ? &root : root.FindChild(path);
}

// A component on another node of the template, by path from its root.
template <typename T>
void GetRef(const json& j, const char* key, Handle<T>& out, ReadContext& ctx) {
  std::string path;
  // When no path is read, the handle keeps the value it had.
  if (!fields::Get(j, key, path, ctx)) return;
  Handle<T>* target = &out;
  std::string field = key;
  // The lookup waits for the deferred step, which hands over the template's root. Path and field
  // are copied because the locals are gone by then; target points into the component, so the
  // component must stay at its address until the step has run.
  ctx.Defer([target, path, field](Node& root, ReadContext& c) {
    Node* n = ByPath(root, path);
    if (!n) return c.Error(field, "no node '" + path + "' in this template");
    T* t = n->GetComponent<T>();
    if (!t) return c.Error(field, "node '" + path + "' has no such component");
    target->Reset(t);
  });
}

void GetSprite(const json& j, const char* key, std::shared_ptr<Sprite>& out, ReadContext& ctx) {
  std::string path;
  // An empty path clears the sprite, while a key that is not read leaves it alone.
  if (fields::Get(j, key, path, ctx)) out = path.empty() ? nullptr : Sprite::Load(path);
}

// GetEnum is handed names with no values beside them, so the order of each table has to follow its
// enum. A name inserted in the middle would shift the ones after it.
constexpr std::array<const char*, 4> CANVAS_MODES = {"STANDBY", "FADE_IN", "INPUT", "FADE_OUT"};
constexpr std::array<const char*, 3> FADE_EFFECTS = {"NOP", "ZOOM", "POPUP"};
// Here a name's position is also its bits: SWING is 1, BUBBLE 2 and SWELL 4, so SWING_BUBBLE sits
// at 3 and SWING_SWELL at 5. A mix without a name has to be given as a number.
constexpr std::array<const char*, 6> CANVAS_EFFECTS = {"NOP",   "SWING", "BUBBLE", "SWING_BUBBLE",
                                                       "SWELL", "SWING_SWELL"};
constexpr std::array<const char*, 5> BUTTON_EFFECTS = {"NONE", "CANVAS", "SWELL", "BUBBLE",
                                                       "SPRING"};
constexpr std::array<const char*, 20> BUTTON_TYPES = {
    "LEADERBOARD", "ACHIEVEMENTS", "GOOGLE_PLUS", "MY_ADBANNER", "MUTE_SOUND", "MUTE_MUSIC",
    "HELP",        "SHARE",        "SHARE_UNDER", "SHARE_TEXT",  "REVIEW",     "ROTATE",
    "MUTE_NOTIFICATION", "PULLDOWN", "LANGUAGE", "INIT_SAVE", "BRINDLE", "BRINDLE_HELP", "OTHER",
    "MAX"};
constexpr std::array<const char*, 5> POSITIONS = {"FREE", "CORNER_UL", "CORNER_UR", "CORNER_DL",
                                                  "CORNER_DR"};

void ReadCanvas(Component& c, const json& j, ReadContext& ctx) {
  // The cast is unchecked and relies on RegisterMenuUi pairing this reader with MyCanvas. The
  // other readers depend on their own pairing in the same way.
  auto& m = static_cast<MyCanvas&>(c);
  fields::Get(j, "dialogMode", m.dialogMode, ctx);
  fields::Get(j, "doLocalize", m.doLocalize, ctx);
  fields::Get(j, "removeNeedless", m.removeNeedless, ctx);
  fields::Get(j, "termFadeIn", m.termFadeIn, ctx);
  fields::Get(j, "termFadeOut", m.termFadeOut, ctx);
  // Bits: a name, or any number of them (BUBBLE | SWELL = 6).
  if (auto it = j.find("effect"); it != j.end() && it->is_number_integer())
    fields::Get(j, "effect", m.effect, ctx);
  else
    fields::GetEnum(j, "effect", CANVAS_EFFECTS, m.effect, ctx);
  fields::GetEnum(j, "fadeEffect", FADE_EFFECTS, m.fadeEffect, ctx);
  fields::GetEnum(j, "buttonEffect", BUTTON_EFFECTS, m.buttonEffect, ctx);
  fields::GetEnum(j, "mode", CANVAS_MODES, m.mode, ctx);
  fields::Get(j, "localizeFolder", m.localizeFolder, ctx);
  std::vector<std::string> images;
  if (fields::Get(j, "localizeImage", images, ctx)) {
    // Sized now and filled in the deferred step, so that slot i belongs to path i, and a slot not
    // yet resolved is null.
    m.localizeImage.assign(images.size(), nullptr);
    // Points at the member itself, not at a copy, so the deferred step writes into the component.
    auto* target = &m.localizeImage;
    ctx.Defer([target, images](Node& root, ReadContext& cx) {
      for (size_t i = 0; i < images.size(); ++i) {
        Node* n = ByPath(root, images[i]);
        RawImage* raw = n ? n->GetComponent<RawImage>() : nullptr;
        // The first bad path ends the step: slots before it are filled, and it and those after it
        // stay null.
        if (!raw) return cx.Error("localizeImage", "no raw image at '" + images[i] + "'");
        (*target)[i] = raw;
      }
    });
  }
  fields::Get(j, "ScaleFadeIn", m.ScaleFadeIn, ctx);
  fields::Get(j, "ScaleFadeOut", m.ScaleFadeOut, ctx);
  fields::Get(j, "withDestroy", m.withDestroy, ctx);
}

void ReadButton(Component& c, const json& j, ReadContext& ctx) {
  auto& b = static_cast<MyButton&>(c);
  // The JSON key differs from the field's name here: buttonType fills type.
  fields::GetEnum(j, "buttonType", BUTTON_TYPES, b.type, ctx);
  fields::GetEnum(j, "position", POSITIONS, b.position, ctx);
  fields::Get(j, "toggle", b.toggle, ctx);
  fields::Get(j, "isOn", b.isOn, ctx);
  // Two sets of four sprites, one for on and one for off. They are loaded while reading, with no
  // deferred step, because they come from resource paths and not from nodes of the template.
  GetSprite(j, "spriteOn", b.spriteOn, ctx);
  GetSprite(j, "spriteOnPress", b.spriteOnPress, ctx);
  GetSprite(j, "spriteOnFocus", b.spriteOnFocus, ctx);
  GetSprite(j, "spriteOnDisabled", b.spriteOnDisabled, ctx);
  GetSprite(j, "spriteOff", b.spriteOff, ctx);
  GetSprite(j, "spriteOffPress", b.spriteOffPress, ctx);
  GetSprite(j, "spriteOffFocus", b.spriteOffFocus, ctx);
  GetSprite(j, "spriteOffDisabled", b.spriteOffDisabled, ctx);
  fields::Get(j, "message", b.message, ctx);
  fields::Get(j, "FadeTerm", b.FadeTerm, ctx);
  fields::GetEnum(j, "effect", BUTTON_EFFECTS, b.effect, ctx);
}

// Reads settings only. The map and the cursor are set from code, through SetMap and Setup or
// SetCursor.
void ReadSelecter(Component& c, const json& j, ReadContext& ctx) {
  auto& s = static_cast<MySelecter&>(c);
  fields::Get(j, "loopLR", s.loopLR, ctx);
  fields::Get(j, "loopUD", s.loopUD, ctx);
  fields::Get(j, "useRowHeader", s.useRowHeader, ctx);
  // This does not touch the selecter's running timers, which take the new delay at its next Reset.
  fields::Get(j, "AUTOREPEAT_START", s.AUTOREPEAT_START, ctx);
  fields::Get(j, "AUTOREPEAT_INTERVAL", s.AUTOREPEAT_INTERVAL, ctx);
}

void ReadRepeat(Component& c, const json& j, ReadContext& ctx) {
  auto& r = static_cast<RepeatButton&>(c);
  fields::Get(j, "repeatStart", r.repeatStart, ctx);
  // A value of 0 or less turns the steady repeat off: the button then sends on the press and once
  // more after repeatStart.
  fields::Get(j, "repeatSpeed", r.repeatSpeed, ctx);
  fields::Get(j, "message", r.message, ctx);
}

// Graphic has no type name of its own: any graphic on the node.
void GetGraphic(const json& j, const char* key, Handle<Graphic>& out, ReadContext& ctx) {
  std::string path;
  if (!fields::Get(j, key, path, ctx)) return;
  Handle<Graphic>* target = &out;
  std::string field = key;
  ctx.Defer([target, path, field](Node& root, ReadContext& c) {
    Node* n = ByPath(root, path);
    // A missing node and a node without a graphic end in the same message, while GetRef tells the
    // two apart.
    Graphic* g = n ? n->GetComponent<Graphic>() : nullptr;
    if (!g) return c.Error(field, "no graphic at '" + path + "'");
    target->Reset(g);
  });
}

void ReadToggleImage(Component& c, const json& j, ReadContext& ctx) {
  auto& t = static_cast<ToggleImage&>(c);
  // The three references are resolved in deferred steps, but the two texts are stored at once, as
  // keys that ToggleImage looks up each time it applies a state.
  GetGraphic(j, "graphicOff", t.graphicOff, ctx);
  GetGraphic(j, "graphicOn", t.graphicOn, ctx);
  GetRef(j, "cmpTxt", t.cmpTxt, ctx);
  fields::Get(j, "textOff", t.textOff, ctx);
  fields::Get(j, "textOn", t.textOn, ctx);
}

void ReadCycle(Component& c, const json& j, ReadContext& ctx) {
  auto& b = static_cast<MyButtonCycle&>(c);
  GetRef(j, "targetImage", b.targetImage, ctx);
  GetRef(j, "targetText", b.targetText, ctx);
  std::vector<std::string> textures;
  if (fields::Get(j, "itemTexture", textures, ctx)) {
    // A list in the JSON replaces the textures already there; it does not add to them.
    b.itemTexture.clear();
    // Each path adds one entry, so positions in itemTexture match those in the list.
    for (const auto& path : textures) b.itemTexture.push_back(Resources::Load<Texture2D>(path));
  }
  fields::Get(j, "itemText", b.itemText, ctx);
  fields::Get(j, "index", b.index, ctx);
}

}  // namespace

// Ties each component type to the function that fills it from JSON. This has to run before a
// template that uses these types is read, and a new menu component needs its own line here.
void RegisterMenuUi() {
  ComponentRegistry::Register<MyCanvas>(ReadCanvas);
  ComponentRegistry::Register<MyButton>(ReadButton);
  ComponentRegistry::Register<MySelecter>(ReadSelecter);
  ComponentRegistry::Register<RepeatButton>(ReadRepeat);
  ComponentRegistry::Register<ToggleImage>(ReadToggleImage);
  ComponentRegistry::Register<MyButtonCycle>(ReadCycle);
  // Registered without a reader, so no field of it is filled from here.
  ComponentRegistry::Register<ButtonFade>();
  // Readers of one or two plain fields are written in place; the longer ones are the functions
  // above.
  ComponentRegistry::Register<MyCanvasButton>([](Component& c, const json& j, ReadContext& ctx) {
    fields::Get(j, "message", static_cast<MyCanvasButton&>(c).message, ctx);
  });
  ComponentRegistry::Register<AutoImageChanger>([](Component& c, const json& j, ReadContext& ctx) {
    auto& a = static_cast<AutoImageChanger&>(c);
    fields::Get(j, "ChangeTerm", a.ChangeTerm, ctx);
    fields::Get(j, "FadeTerm", a.FadeTerm, ctx);
  });
}

}  // namespace common

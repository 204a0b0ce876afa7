// Template field readers of the UI components. Field names are the members' names;
// enums are read by name ("MiddleCenter", "Filled"); textures and sprites by resource
// path ("Texture/Button/Ok"); colours as [r, g, b, a] or "#rrggbbaa"; node references
// as paths from the template's root.

#include "engine/ui/ui_readers.h"

#include <array>

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/outline.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/vertical_layout_group.h"

using json = nlohmann::json;

namespace ember {
namespace {

using fields::GetEnum;

// A field with the wrong number of elements reports an error and leaves out as it was, so the
// component keeps its previous rectangle.
void GetVec4(const json& j, const char* key, glm::vec4& out, ReadContext& ctx) {
  std::vector<float> v;
  if (!fields::Get(j, key, v, ctx)) return;
  if (v.size() != 4) {
    ctx.Error(key, "expected [x, y, width, height]");
    return;
  }
  out = {v[0], v[1], v[2], v[3]};
}

// A missing field leaves the sprite alone. Once a path has been read, out takes whatever
// Sprite::Load returns for it, and this function reports no error of its own.
void GetSprite(const json& j, const char* key, std::shared_ptr<Sprite>& out, ReadContext& ctx) {
  std::string path;
  if (!fields::Get(j, key, path, ctx)) return;
  out = Sprite::Load(path);
}

// A reference to a component on another node of the template.
template <typename T>
void GetComponentRef(const json& j, const char* key, Handle<T>& out, ReadContext& ctx) {
  std::string path;
  if (!fields::Get(j, key, path, ctx)) return;
  // The deferred callback writes through the address of the handle, so the component has to stay
  // at that address until the callback has run. The path and field name are copied because the
  // local string ends with this call.
  Handle<T>* target = &out;
  std::string field = key;
  ctx.Defer([target, path, field](Node& root, ReadContext& c) {
    // An empty path and "." both mean the root itself; other paths are looked up from the root,
    // not from the node that holds the reference.
    Node* n = (path.empty() || path == ".") ? &root : root.FindChild(path);
    if (!n) return c.Error(field, "no node '" + path + "' in this template");
    T* t = n->GetComponent<T>();
    if (!t) return c.Error(field, "node '" + path + "' has no " + std::string(T::kTypeName));
    // Reached only when both the node and the component exist; after either error the handle keeps
    // what it held.
    target->Reset(t);
  });
}

// Graphic has no type name of its own; any graphic on the node will do.
void GetGraphicRef(const json& j, const char* key, Handle<Graphic>& out, ReadContext& ctx) {
  std::string path;
  if (!fields::Get(j, key, path, ctx)) return;
  // Works as in GetComponentRef: the handle's address is captured, and the lookup waits until the
  // callback is given the root.
  Handle<Graphic>* target = &out;
  std::string field = key;
  ctx.Defer([target, path, field](Node& root, ReadContext& c) {
    Node* n = (path.empty() || path == ".") ? &root : root.FindChild(path);
    if (!n) return c.Error(field, "no node '" + path + "' in this template");
    Graphic* g = n->GetComponent<Graphic>();
    if (!g) return c.Error(field, "node '" + path + "' has no graphic");
    target->Reset(g);
  });
}

// SetEnabled is called only when the field was read, so an absent field keeps the component's own
// state. The signature is that of a component reader, which lets EventTrigger register this
// function directly.
void ReadEnabled(Component& c, const json& j, ReadContext& ctx) {
  bool enabled = true;
  if (fields::Get(j, "enabled", enabled, ctx)) c.SetEnabled(enabled);
}

// GetEnum receives names without values, so their order here must match the order of the enum: row
// by row, three to a row, which puts "MiddleCenter" at index 4. Text alignment and layout group
// childAlignment share the table.
constexpr std::array<const char*, 9> kAnchors = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                 "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                 "LowerLeft",  "LowerCenter",  "LowerRight"};

// The part common to Image, RawImage and Text. Each of those readers calls it first and then reads
// its own fields.
void ReadGraphic(Graphic& g, const json& j, ReadContext& ctx) {
  ReadEnabled(g, j, ctx);
  fields::GetColor(j, "color", g.color, ctx);
  fields::Get(j, "raycastTarget", g.raycastTarget, ctx);
}

// As in the other component readers, the static_cast is unchecked and relies on
// RegisterUiComponents pairing this function with the right type.
void ReadCanvas(Component& c, const json& j, ReadContext& ctx) {
  auto& v = static_cast<Canvas&>(c);
  ReadEnabled(c, j, ctx);
  fields::Get(j, "sortingOrder", v.sortingOrder, ctx);
  fields::Get(j, "scaleFactor", v.scaleFactor, ctx);
  fields::Get(j, "referenceResolution", v.referenceResolution, ctx);
  fields::Get(j, "match", v.match, ctx);
}

void ReadCanvasScaler(Component& c, const json& j, ReadContext& ctx) {
  auto& v = static_cast<CanvasScaler&>(c);
  ReadEnabled(c, j, ctx);
  GetEnum(j, "uiScaleMode", std::array{"ConstantPixelSize", "ScaleWithScreenSize"}, v.uiScaleMode,
          ctx);
  fields::Get(j, "scaleFactor", v.scaleFactor, ctx);
  fields::Get(j, "referenceResolution", v.referenceResolution, ctx);
  fields::Get(j, "matchWidthOrHeight", v.matchWidthOrHeight, ctx);
  // "match" is a second name for the same member. It is read last, so it wins when a template
  // holds both.
  fields::Get(j, "match", v.matchWidthOrHeight, ctx);
}

void ReadCanvasGroup(Component& c, const json& j, ReadContext& ctx) {
  auto& v = static_cast<CanvasGroup&>(c);
  ReadEnabled(c, j, ctx);
  fields::Get(j, "alpha", v.alpha, ctx);
  fields::Get(j, "interactable", v.interactable, ctx);
  fields::Get(j, "blocksRaycasts", v.blocksRaycasts, ctx);
  fields::Get(j, "ignoreParentGroups", v.ignoreParentGroups, ctx);
}

void ReadImage(Component& c, const json& j, ReadContext& ctx) {
  auto& v = static_cast<Image&>(c);
  ReadGraphic(v, j, ctx);
  GetSprite(j, "sprite", v.sprite, ctx);
  // "type" names the component itself, so the image type is "imageType".
  GetEnum(j, "imageType", std::array{"Simple", "Filled"}, v.type, ctx);
  // Has to be read before fillOrigin, because the fill method decides which number an origin name
  // stands for.
  GetEnum(j, "fillMethod", std::array{"Horizontal", "Vertical", "Radial360"}, v.fillMethod, ctx);
  // The origin may be given as a name or as a number. Names are resolved here; a number, or a
  // missing field, goes to the plain reader in the else branch.
  if (auto it = j.find("fillOrigin"); it != j.end() && it->is_string()) {
    const std::string s = it->get<std::string>();
    // Each axis uses 0 and 1, so names from both axes share numbers. The fill method isn't
    // compared with the name: "Left" on a vertical fill is accepted and gives 0.
    static const std::pair<const char*, int> kOrigins[] = {
        {"Left", 0}, {"Right", 1}, {"Bottom", 0}, {"Top", 1}};
    bool found = false;
    for (auto& [name, value] : kOrigins)
      if (s == name) found = true, v.fillOrigin = value;
    // Radial sweeps name four starting edges.
    if (v.fillMethod == Image::FillMethod::Radial360) {
      // This second lookup overrides the first. With Radial360, "Left" is first set to 0 and then
      // to 3, and "Top" goes from 1 to 2, while "Bottom" and "Right" have the same number in both
      // tables.
      static const std::pair<const char*, int> kRadial[] = {
          {"Bottom", 0}, {"Right", 1}, {"Top", 2}, {"Left", 3}};
      for (auto& [name, value] : kRadial)
        if (s == name) found = true, v.fillOrigin = value;
    }
    // An unknown name reaches this point with fillOrigin unchanged.
    if (!found) ctx.Error("fillOrigin", "expected Left, Right, Bottom or Top");
  } else {
    fields::Get(j, "fillOrigin", v.fillOrigin, ctx);
  }
  fields::Get(j, "fillAmount", v.fillAmount, ctx);
  fields::Get(j, "fillClockwise", v.fillClockwise, ctx);
  fields::Get(j, "preserveAspect", v.preserveAspect, ctx);
}

void ReadRawImage(Component& c, const json& j, ReadContext& ctx) {
  auto& v = static_cast<RawImage&>(c);
  ReadGraphic(v, j, ctx);
  fields::GetResource(j, "texture", v.texture, ctx);
  // Four numbers are required; with any other count the texture read above still applies and
  // uvRect stays as it was.
  GetVec4(j, "uvRect", v.uvRect, ctx);
}

// Registered for both Text and RichText, so the cast to Text requires RichText to derive from it.
void ReadText(Component& c, const json& j, ReadContext& ctx) {
  auto& v = static_cast<Text&>(c);
  ReadGraphic(v, j, ctx);
  fields::Get(j, "text", v.text, ctx);
  fields::Get(j, "font", v.font, ctx);
  fields::Get(j, "fontSize", v.fontSize, ctx);
  GetEnum(j, "fontStyle", std::array{"Normal", "Bold", "Italic", "BoldAndItalic"}, v.fontStyle,
          ctx);
  GetEnum(j, "alignment", kAnchors, v.alignment, ctx);
  fields::Get(j, "lineSpacing", v.lineSpacing, ctx);
  fields::Get(j, "supportRichText", v.supportRichText, ctx);
  // A second name for supportRichText; being read later, it overrides the longer name when both
  // are present.
  fields::Get(j, "richText", v.supportRichText, ctx);
  GetEnum(j, "horizontalOverflow", std::array{"Wrap", "Overflow"}, v.horizontalOverflow, ctx);
  GetEnum(j, "verticalOverflow", std::array{"Truncate", "Overflow"}, v.verticalOverflow, ctx);
  // Checks the member rather than the JSON value, so a size that was already out of range is
  // caught even without the field. A fontSize of 0 or 1200 reports the error and becomes 14; 1 and
  // 1000 are accepted.
  if (v.fontSize < 1 || v.fontSize > 1000) {
    ctx.Error("fontSize", "expected 1 to 1000");
    v.fontSize = 14;
  }
}

// Serves Shadow and Outline alike, so a field added here becomes readable for both.
void ReadShadow(Component& c, const json& j, ReadContext& ctx) {
  auto& v = static_cast<Shadow&>(c);
  ReadEnabled(c, j, ctx);
  fields::GetColor(j, "effectColor", v.effectColor, ctx);
  fields::Get(j, "effectDistance", v.effectDistance, ctx);
  fields::Get(j, "useGraphicAlpha", v.useGraphicAlpha, ctx);
}

// The part common to Button and Toggle. It takes a Selectable instead of a Component, so it can't
// be registered by itself and is called through their readers.
void ReadSelectable(Selectable& v, const json& j, ReadContext& ctx) {
  ReadEnabled(v, j, ctx);
  bool interactable = true;
  // Goes through the setter, and only when the template has the field; the local true is just a
  // buffer and is never applied as a default.
  if (fields::Get(j, "interactable", interactable, ctx)) v.SetInteractable(interactable);
  GetEnum(j, "transition", std::array{"None", "ColorTint", "SpriteSwap"}, v.transition, ctx);
  // Only queued at this point: the handle is filled when the deferred callback runs, so code in
  // this reader can't rely on it yet.
  GetGraphicRef(j, "targetGraphic", v.targetGraphic, ctx);
  if (auto it = j.find("colors"); it != j.end()) {
    // A value of the wrong kind ends this function, so spriteState isn't read either; the calling
    // reader still goes on with its own fields.
    if (!it->is_object()) return ctx.Error("colors", "expected an object");
    ColorBlock& b = v.colors;
    // The keys are looked up inside the nested object, and colours it doesn't name keep the values
    // already in the block.
    fields::GetColor(*it, "normalColor", b.normalColor, ctx);
    fields::GetColor(*it, "highlightedColor", b.highlightedColor, ctx);
    fields::GetColor(*it, "pressedColor", b.pressedColor, ctx);
    fields::GetColor(*it, "selectedColor", b.selectedColor, ctx);
    fields::GetColor(*it, "disabledColor", b.disabledColor, ctx);
    fields::Get(*it, "colorMultiplier", b.colorMultiplier, ctx);
    fields::Get(*it, "fadeDuration", b.fadeDuration, ctx);
  }
  if (auto it = j.find("spriteState"); it != j.end()) {
    if (!it->is_object()) return ctx.Error("spriteState", "expected an object");
    SpriteState& s = v.spriteState;
    GetSprite(*it, "highlightedSprite", s.highlightedSprite, ctx);
    GetSprite(*it, "pressedSprite", s.pressedSprite, ctx);
    GetSprite(*it, "selectedSprite", s.selectedSprite, ctx);
    GetSprite(*it, "disabledSprite", s.disabledSprite, ctx);
  }
}

void ReadButton(Component& c, const json& j, ReadContext& ctx) {
  ReadSelectable(static_cast<Button&>(c), j, ctx);
}

void ReadToggle(Component& c, const json& j, ReadContext& ctx) {
  auto& v = static_cast<Toggle&>(c);
  ReadSelectable(v, j, ctx);
  bool on = false;
  // Applied only when isOn was read; otherwise the toggle keeps its initial state.
  if (fields::Get(j, "isOn", on, ctx)) v.SetIsOnWithoutNotify(on);
  GetGraphicRef(j, "graphic", v.graphic, ctx);
  GetEnum(j, "toggleTransition", std::array{"None", "Fade"}, v.toggleTransition, ctx);
}

void ReadScrollRect(Component& c, const json& j, ReadContext& ctx) {
  auto& v = static_cast<ScrollRect&>(c);
  ReadEnabled(c, j, ctx);
  fields::GetNodeRef(j, "content", v.content, ctx);
  fields::GetNodeRef(j, "viewport", v.viewport, ctx);
  fields::Get(j, "horizontal", v.horizontal, ctx);
  fields::Get(j, "vertical", v.vertical, ctx);
  // The order of the names defines the value: "Unrestricted" is 0, "Elastic" 1 and "Clamped" 2.
  GetEnum(j, "movementType", std::array{"Unrestricted", "Elastic", "Clamped"}, v.movementType, ctx);
  fields::Get(j, "elasticity", v.elasticity, ctx);
  fields::Get(j, "inertia", v.inertia, ctx);
  fields::Get(j, "decelerationRate", v.decelerationRate, ctx);
  fields::Get(j, "scrollSensitivity", v.scrollSensitivity, ctx);
}

// Each size is read on its own, so a template may set only preferredWidth and leave the other
// members at the component's defaults.
void ReadLayoutElement(Component& c, const json& j, ReadContext& ctx) {
  auto& v = static_cast<LayoutElement&>(c);
  ReadEnabled(c, j, ctx);
  fields::Get(j, "ignoreLayout", v.ignoreLayout, ctx);
  fields::Get(j, "minWidth", v.minWidth, ctx);
  fields::Get(j, "minHeight", v.minHeight, ctx);
  fields::Get(j, "preferredWidth", v.preferredWidth, ctx);
  fields::Get(j, "preferredHeight", v.preferredHeight, ctx);
  fields::Get(j, "flexibleWidth", v.flexibleWidth, ctx);
  fields::Get(j, "flexibleHeight", v.flexibleHeight, ctx);
}

// Horizontal and vertical groups share this reader through their common base, which holds all the
// members set here.
void ReadLayoutGroup(Component& c, const json& j, ReadContext& ctx) {
  auto& v = static_cast<HorizontalOrVerticalLayoutGroup&>(c);
  ReadEnabled(c, j, ctx);
  // Padding has two forms. An object changes just the sides it names, so {"left": 10} leaves the
  // other three alone.
  if (auto it = j.find("padding"); it != j.end()) {
    if (it->is_object()) {
      fields::Get(*it, "left", v.padding.left, ctx);
      fields::Get(*it, "right", v.padding.right, ctx);
      fields::Get(*it, "top", v.padding.top, ctx);
      fields::Get(*it, "bottom", v.padding.bottom, ctx);
    } else {
      std::vector<int> p;
      if (fields::Get(j, "padding", p, ctx)) {
        // The array form sets all sides or none: [10, 20, 5, 0] means left 10, right 20, top 5,
        // bottom 0, while three numbers report an error and change nothing.
        if (p.size() == 4)
          v.padding = {p[0], p[1], p[2], p[3]};
        else
          ctx.Error("padding", "expected [left, right, top, bottom]");
      }
    }
  }
  fields::Get(j, "spacing", v.spacing, ctx);
  GetEnum(j, "childAlignment", kAnchors, v.childAlignment, ctx);
  fields::Get(j, "childControlWidth", v.childControlWidth, ctx);
  fields::Get(j, "childControlHeight", v.childControlHeight, ctx);
  fields::Get(j, "childForceExpandWidth", v.childForceExpandWidth, ctx);
  fields::Get(j, "childForceExpandHeight", v.childForceExpandHeight, ctx);
  fields::Get(j, "reverseArrangement", v.reverseArrangement, ctx);
}

void ReadContentSizeFitter(Component& c, const json& j, ReadContext& ctx) {
  auto& v = static_cast<ContentSizeFitter&>(c);
  ReadEnabled(c, j, ctx);
  // One table for both axes, so width and height accept the same names in the same order.
  constexpr std::array<const char*, 3> kModes = {"Unconstrained", "MinSize", "PreferredSize"};
  GetEnum(j, "horizontalFit", kModes, v.horizontalFit, ctx);
  GetEnum(j, "verticalFit", kModes, v.verticalFit, ctx);
}

void ReadMask(Component& c, const json& j, ReadContext& ctx) {
  ReadEnabled(c, j, ctx);
  // RectMask2D and Mask share this reader. The cast succeeds only for a Mask, so showMaskGraphic
  // on a plain RectMask2D is neither read nor reported here.
  if (auto* m = dynamic_cast<Mask*>(&c)) fields::Get(j, "showMaskGraphic", m->showMaskGraphic, ctx);
}

}  // namespace

// Pairs each component type with the function that reads it. The readers cast without checking, so
// a type may only be paired with a reader whose cast fits it. RegisterUiModule calls this before
// it adds the module.
void RegisterUiComponents() {
  ComponentRegistry::Register<Canvas>(ReadCanvas);
  ComponentRegistry::Register<CanvasScaler>(ReadCanvasScaler);
  ComponentRegistry::Register<CanvasGroup>(ReadCanvasGroup);
  ComponentRegistry::Register<Image>(ReadImage);
  ComponentRegistry::Register<RawImage>(ReadRawImage);
  ComponentRegistry::Register<Text>(ReadText);
  ComponentRegistry::Register<RichText>(ReadText);
  ComponentRegistry::Register<Shadow>(ReadShadow);
  ComponentRegistry::Register<Outline>(ReadShadow);
  ComponentRegistry::Register<Button>(ReadButton);
  ComponentRegistry::Register<Toggle>(ReadToggle);
  ComponentRegistry::Register<ScrollRect>(ReadScrollRect);
  ComponentRegistry::Register<LayoutElement>(ReadLayoutElement);
  ComponentRegistry::Register<HorizontalLayoutGroup>(ReadLayoutGroup);
  ComponentRegistry::Register<VerticalLayoutGroup>(ReadLayoutGroup);
  ComponentRegistry::Register<ContentSizeFitter>(ReadContentSizeFitter);
  ComponentRegistry::Register<RectMask2D>(ReadMask);
  ComponentRegistry::Register<Mask>(ReadMask);
  ComponentRegistry::Register<EventTrigger>(ReadEnabled);
}

}  // namespace ember

/*
 * Makes MUI and Localize known to the component registry and hands over the callbacks that clear
 * their static state. RegisterCommonSystem is the entry point, and ReadMUI with its helper
 * ReadLanguage turns JSON fields into MUI members.
 */
#include "common/system/localize.h"
#include "common/system/mui.h"
#include "engine/app/app.h"
#include "engine/core/component_registry.h"
#include "engine/core/debug.h"
#include "engine/core/fields.h"
#include "engine/core/statics.h"

using namespace ember;

namespace common {

namespace {

// A language field by name. A name the game does not know leaves the field unset
// (logged) rather than failing the whole scene.
void ReadLanguage(const nlohmann::json& fields, const char* key, SystemLanguage& out,
                  ReadContext& ctx) {
  std::string name;
  if (!fields::Get(fields, key, name, ctx) || name.empty()) return;
  SystemLanguage lang = Localize::LanguageFromName(name);
  // The literal name "Unknown" is a valid way to ask for no language, so it passes without a
  // warning. Any other unrecognised name is logged, and both store Unknown.
  if (lang == SystemLanguage::Unknown && name != "Unknown")
    Debug::LogWarning("{}: {}.{} '{}' is not a known language; not set", ctx.file, ctx.nodePath,
                      key, name);
  out = lang;
}

void ReadMUI(Component& c, const nlohmann::json& j, ReadContext& ctx) {
  // The cast is unchecked, so this reader may only be registered for MUI.
  auto& mui = static_cast<MUI&>(c);
  fields::Get(j, "tFrameRate", mui.tFrameRate, ctx);
  ReadLanguage(j, "TestLanguage", mui.TestLanguage, ctx);
  ReadLanguage(j, "FixedLanguage", mui.FixedLanguage, ctx);
}

}  // namespace

void RegisterPresentationSystem();

void RegisterCommonSystem(App&) {
  RegisterPresentationSystem();
  ComponentRegistry::Register<MUI>(ReadMUI);
  ComponentRegistry::Register<Localize>();
  Statics::Register("MUI", [] { MUI::ResetStatics(); });
  Statics::Register("Localize", [] { Localize::Reset(); });
}

}  // namespace common

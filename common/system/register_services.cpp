#include "common/advertisement/my_ad_mob.h"
#include "common/debug/dbg.h"
#include "common/debug/movie_cursor.h"
#include "common/debug/sleep_view.h"
#include "common/input/pausable.h"
#include "common/system/dbg_npad.h"
#include "common/system/mio.h"
#include "common/system/my_capture.h"
#include "common/system/my_nin_core.h"
#include "common/system/my_notify.h"
#include "common/system/nin.h"
#include "common/system/ranking.h"
#include "engine/app/app.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/statics.h"
#include "engine/core/debug.h"
#include "engine/core/resources.h"
#include "engine/render/texture2d.h"

#include <algorithm>

using namespace ember;

namespace common {

namespace {

void ReadMyAdMob(Component& c, const nlohmann::json& j, ReadContext& ctx) {
  auto& ad = static_cast<MyAdMob&>(c);
  fields::Get(j, "IdAndroid", ad.IdAndroid, ctx);
  fields::Get(j, "IdIPhone", ad.IdIPhone, ctx);
  fields::Get(j, "InterstitialAndroid", ad.InterstitialAndroid, ctx);
  fields::Get(j, "InterstitialIPhone", ad.InterstitialIPhone, ctx);
}

void ReadMovieCursor(Component& c, const nlohmann::json& j, ReadContext& ctx) {
  auto& m = static_cast<MovieCursor&>(c);
  std::vector<std::string> paths;
  if (fields::Get(j, "texture", paths, ctx)) {
    m.texture.clear();
    for (const auto& p : paths) {
      auto tex = Resources::Load<Texture2D>(p);
      if (!tex) Debug::LogWarning("{}: {}.texture '{}' not found", ctx.file, ctx.nodePath, p);
      m.texture.push_back(tex);
    }
  }
  fields::Get(j, "reverse", m.reverse, ctx);
  fields::Get(j, "superSize", m.superSize, ctx);
  if (m.superSize < 1 || m.superSize > 8) {
    Debug::LogWarning("{}: {}.superSize {} is out of 1..8; 1 used", ctx.file, ctx.nodePath,
                      m.superSize);
    m.superSize = 1;
  }
}

void ReadDbg(Component& c, const nlohmann::json& j, ReadContext& ctx) {
  auto& d = static_cast<Dbg&>(c);
  int mode = 0;
  if (fields::Get(j, "mode", mode, ctx)) d.mode = static_cast<Dbg::MODE>(std::clamp(mode, 0, 4));
  fields::Get(j, "anchor", d.anchor, ctx);
}

void ReadPausable(Component& c, const nlohmann::json& j, ReadContext& ctx) {
  auto& p = static_cast<Pausable&>(c);
  fields::Get(j, "pausing", p.pausing, ctx);
  std::vector<std::string> ignore;
  if (!fields::Get(j, "ignoreNodes", ignore, ctx)) return;
  // Paths from the template's root, resolved once the whole tree exists.
  Handle<Pausable> self(&p);
  ctx.Defer([self, ignore](Node& root, ReadContext&) {
    Pausable* ps = self.Get();
    if (!ps) return;
    for (const auto& path : ignore) {
      Node* n = root.name == path ? &root : root.FindChild(path);
      if (n)
        ps->ignoreNodes.emplace_back(n);
      else
        Debug::LogWarning("Pausable: ignored node '{}' not found", path);
    }
  });
}

void ReadSleepView(Component& c, const nlohmann::json& j, ReadContext& ctx) {
  auto& s = static_cast<SleepView&>(c);
  std::string target;
  if (!fields::Get(j, "target", target, ctx) || target.empty()) return;
  Handle<SleepView> self(&s);
  ctx.Defer([self, target](Node& root, ReadContext&) {
    SleepView* sv = self.Get();
    if (!sv) return;
    Node* n = root.name == target ? &root : root.FindChild(target);
    if (n)
      sv->target = n;
    else
      Debug::LogWarning("SleepView: target '{}' not found", target);
  });
}

}  // namespace

// The platform services: links, sharing, capture, leaderboards, advertising, files.
void RegisterCommonServices(App&) {
  ComponentRegistry::Register<MIO>();
  ComponentRegistry::Register<MyCapture>();
  ComponentRegistry::Register<MyAdMob>(ReadMyAdMob);
  ComponentRegistry::Register<Pausable>(ReadPausable);
  ComponentRegistry::Register<Dbg>(ReadDbg);
  ComponentRegistry::Register<SleepView>(ReadSleepView);
  ComponentRegistry::Register<MovieCursor>(ReadMovieCursor);
  ComponentRegistry::Register<MyNinCore>();
  ComponentRegistry::Register<MyNotify>();
  ComponentRegistry::Register<DbgNPad>();
  Statics::Register("MIO", [] { MIO::ResetStatics(); });
  Statics::Register("Ranking", [] { Ranking::ResetStatics(); });
  Statics::Register("MyAdMob", [] { MyAdMob::ResetStatics(); });
  Statics::Register("NIN", [] {
    NIN::ResetStatics();
    MyNotify::ResetStatics();
    Dbg::IsVisible = false;
  });
}

}  // namespace common

/*
 * Makes the service components creatable by the registry and hooks the shared state of three
 * classes into the Statics reset. Ranking holds only static members, so it gets a reset but no
 * component entry.
 */
#include "common/advertisement/my_ad_mob.h"
#include "common/system/mio.h"
#include "common/system/my_capture.h"
#include "common/system/ranking.h"
#include "engine/app/app.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/statics.h"

using namespace ember;

namespace common {

namespace {

// The unchecked cast holds because this reader is registered for MyAdMob alone. The ids of both
// platforms are read wherever the program runs.
void ReadMyAdMob(Component& c, const nlohmann::json& j, ReadContext& ctx) {
  auto& ad = static_cast<MyAdMob&>(c);
  fields::Get(j, "IdAndroid", ad.IdAndroid, ctx);
  fields::Get(j, "IdIPhone", ad.IdIPhone, ctx);
  fields::Get(j, "InterstitialAndroid", ad.InterstitialAndroid, ctx);
  fields::Get(j, "InterstitialIPhone", ad.InterstitialIPhone, ctx);
}

}  // namespace

// The platform services: links, sharing, capture, leaderboards, advertising, files.
void RegisterCommonServices(App&) {
  ComponentRegistry::Register<MIO>();
  ComponentRegistry::Register<MyCapture>();
  ComponentRegistry::Register<MyAdMob>(ReadMyAdMob);
  Statics::Register("MIO", [] { MIO::ResetStatics(); });
  Statics::Register("Ranking", [] { Ranking::ResetStatics(); });
  Statics::Register("MyAdMob", [] { MyAdMob::ResetStatics(); });
}

}  // namespace common

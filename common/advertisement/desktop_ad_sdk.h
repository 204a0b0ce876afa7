#pragma once

#include "common/advertisement/ad_sdk.h"

namespace common {

// The desktop has no advertising network: initializing succeeds at once, a banner never
// loads (its failure event says why) and no interstitial ever arrives.
class DesktopAdSdk : public AdSdk {
 public:
  static constexpr const char* NO_ADVERT = "no advertising on the desktop";
  void Initialize(std::function<void()> done) override;
  std::shared_ptr<AdBannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
  void LoadInterstitial(const std::string& unitId, LoadDone done) override;
};

}  // namespace common

/*
 * Answers load requests inside the call itself, with a failure and no advert, so a caller's
 * failure path runs before its request returns.
 */
#include "common/advertisement/desktop_ad_sdk.h"

namespace common {

namespace {

// A banner that never gets an advert: loading reports the failure and nothing shows.
class DesktopBanner : public AdBannerView {
 public:
  void LoadAd() override {
    // The handler must be set before LoadAd, or the failure goes unheard.
    FireAdEvent(events.onLoadFailed, std::string(DesktopAdSdk::NO_ADVERT));
  }
  void Show() override {}
  void Hide() override {}
  // Only marks the banner; its memory lasts until the last shared_ptr goes.
  void Destroy() override { destroyed_ = true; }
  bool IsDestroyed() const override { return destroyed_; }
  float GetHeightInPixels() const override { return 0.0f; }
  std::string ResponseInfo() const override { return {}; }

 private:
  bool destroyed_ = false;
};

}  // namespace

void DesktopAdSdk::Initialize(std::function<void()> done) {
  if (done) done();
}

std::shared_ptr<AdBannerView> DesktopAdSdk::CreateBanner(const std::string&, AdSize, AdPosition) {
  return std::make_shared<DesktopBanner>();
}

void DesktopAdSdk::LoadInterstitial(const std::string&, LoadDone done) {
  if (done) done(nullptr, NO_ADVERT);
}

}  // namespace common

/*
 * Plays the advertising SDK and lets a test decide when and how it answers. Initialize and
 * LoadInterstitial only store their callbacks, and the script methods run them later. Banners and
 * requested unit ids are kept in call order, so a test can examine them after the component has
 * let go.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/advertisement/ad_sdk.h"

namespace common::test {

// An advertising SDK driven by the test: it answers only when told to, and every call
// the wrapper makes is recorded.
class ScriptedAdSdk : public AdSdk {
 public:
  class Banner : public AdBannerView {
   public:
    explicit Banner(ScriptedAdSdk* sdk, std::string id) : sdk_(sdk), unitId(std::move(id)) {}
    void LoadAd() override { ++loads; }
    void Show() override { shown = true; ++shows; }
    void Hide() override { shown = false; ++hides; }
    // The flag is read at the time of the call, so a test can make destroying fail midway.
    void Destroy() override { destroyed = !sdk_->destroyFails; }
    bool IsDestroyed() const override { return destroyed; }
    float GetHeightInPixels() const override { return 50.0f; }
    std::string ResponseInfo() const override { return "ResponseInfo(adapter=scripted)"; }

    // Not owned: the SDK must still exist whenever Destroy is called on the banner.
    ScriptedAdSdk* sdk_;
    std::string unitId;
    int loads = 0, shows = 0, hides = 0;
    bool shown = false, destroyed = false;
  };
  class Interstitial : public AdInterstitial {
   public:
    bool CanShowAd() const override { return canShow; }
    void Show() override { ++shows; }
    void Destroy() override { destroyed = true; }
    bool canShow = true, destroyed = false;
    int shows = 0;
  };

  void Initialize(std::function<void()> done) override { initDone = std::move(done); }
  std::shared_ptr<AdBannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override {
    auto b = std::make_shared<Banner>(this, unitId);
    banners.push_back(b);
    lastSize = size;
    lastPosition = position;
    return b;
  }
  void LoadInterstitial(const std::string& unitId, LoadDone done) override {
    interstitialRequests.push_back(unitId);
    // There is one slot, so a second request before an answer replaces the first callback, which
    // then never runs.
    pendingLoad = std::move(done);
  }

  // --- the script ---------------------------------------------------------------------
  void FinishInit() {
    // Does nothing before Initialize. The callback is kept, so a second call would run it again.
    if (initDone) initDone();
  }
  std::shared_ptr<Interstitial> DeliverInterstitial() {
    auto ad = std::make_shared<Interstitial>();
    // Taken out before it is called, because the callback may start another load and store a new
    // one in pendingLoad.
    auto done = std::move(pendingLoad);
    if (done) done(ad, "");
    return ad;
  }
  void FailInterstitial(const std::string& error) {
    auto done = std::move(pendingLoad);
    // A null ad with a text stands for a failed load.
    if (done) done(nullptr, error);
  }
  void NoInterstitial() {
    auto done = std::move(pendingLoad);
    // A null ad without a text means that no advert came, which is not an error.
    if (done) done(nullptr, "");
  }

  std::function<void()> initDone;
  LoadDone pendingLoad;
  std::vector<std::shared_ptr<Banner>> banners;
  std::vector<std::string> interstitialRequests;
  AdSize lastSize = AdSize::Banner;
  AdPosition lastPosition = AdPosition::Top;
  bool destroyFails = false;
};

}  // namespace common::test

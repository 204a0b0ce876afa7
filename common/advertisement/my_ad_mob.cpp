/*
 * Drives banner and interstitial ads through the installed AdSdk, the desktop one by default.
 * Awake has to run first: it copies the ids, takes a share of the SDK and starts it, and the SDK's
 * answer sets mode to READY, the gate that the show, hide and load calls test. A banner is created
 * on demand and kept in AdBanner. An interstitial is loaded ahead into AdInters and shown later;
 * when it closes or fails to open, it is dropped and the next one is requested.
 */
#include "common/advertisement/my_ad_mob.h"

#include "common/advertisement/desktop_ad_sdk.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"

using namespace ember;

namespace common {

namespace {

// Built on first use and returned by reference, so that SetSdk can replace the pointer in place.
std::shared_ptr<AdSdk>& InstalledSdk() {
  static std::shared_ptr<AdSdk> sdk = std::make_shared<DesktopAdSdk>();
  return sdk;
}

void AdLog(const std::string& mes) { Debug::Log("{}{}", MyAdMob::LOG_PREFIX, mes); }
void AdError(const std::string& mes) { Debug::LogError("{}{}", MyAdMob::LOG_PREFIX, mes); }

}  // namespace

// Null brings the desktop SDK back, so the slot never holds null and Sdk() can dereference it
// unchecked. Wrappers already awake keep the SDK they took.
void MyAdMob::SetSdk(std::shared_ptr<AdSdk> sdk) {
  InstalledSdk() = sdk ? std::move(sdk) : std::make_shared<DesktopAdSdk>();
}

AdSdk& MyAdMob::Sdk() { return *InstalledSdk(); }

void MyAdMob::ResetStatics() { SetSdk(nullptr); }

void MyAdMob::Awake() {
  const struct {
    const std::string& id;
    const char* what;
  } ids[] = {{IdAndroid, "Android AdMob"},
             {IdIPhone, "iPhone AdMob"},
             {InterstitialAndroid, "Android Interstitial"},
             {InterstitialIPhone, "iPhone Interstitial"}};
  // An empty id is skipped and a wrong length is only logged; start-up goes on. The default ids
  // fit: 11 characters of "ca-app-pub-", 16 digits, a slash and 10 digits make 38.
  for (const auto& i : ids)
    if (!i.id.empty() && i.id.size() != ID_LENGTH) AdError(std::string(i.what) + " ID is Error!");

  adIdBanner = IdAndroid;
  adIdInters = InterstitialAndroid;
  // Has to precede Initialize, which may answer at once as the desktop SDK does; set afterwards,
  // it would overwrite READY and keep the gate shut.
  mode = MODE::AWAKE;
  isTrackingEnable = false;

  // Holding a share keeps this SDK alive even if SetSdk installs another one later.
  sdk_ = InstalledSdk();
  // The SDK may answer later, when this wrapper is gone.
  Handle<MyAdMob> self(this);
  sdk_->Initialize([self] {
    if (MyAdMob* m = self.Get()) m->mode = MODE::READY;
  });
}

void MyAdMob::BannerShow() {
  if (!Ready()) return;
  // A node with one of these names in the scene ends the call before the banner is touched.
  for (const char* placeholder : {"LEADERBOARD(Clone)", "SMART_BANNER(Clone)", "ADAPTIVE(Clone)"})
    if (ember::Find(placeholder)) return;
  if (!AdBanner) {
    BannerRequest();
    return;
  }
  AdBanner->Destroy();
  if (AdBanner->IsDestroyed()) BannerRequest();
  AdBanner->Hide();
  AdBanner->Show();
}

void MyAdMob::BannerHide() {
  if (Ready() && AdBanner) AdBanner->Hide();
}

void MyAdMob::BannerDestroy() {
  if (Ready() && AdBanner) AdBanner->Destroy();
}

// Relies on sdk_ from Awake and does not test Ready itself; BannerShow does so before calling.
void MyAdMob::BannerRequest() {
  AdBanner = sdk_->CreateBanner(adIdBanner, AdSize::SmartBanner, bannerPosision);
  if (!AdBanner) {
    AdError("Banner view could not be created");
    return;
  }
  // The callback is stored inside the banner, so a strong pointer here would form a cycle and keep
  // the banner from being freed.
  std::weak_ptr<AdBannerView> view = AdBanner;
  AdEvents& e = AdBanner->events;
  e.onLoaded = [view] {
    auto v = view.lock();
    AdLog("Banner view loaded an ad with response : " + (v ? v->ResponseInfo() : std::string()));
  };
  e.onLoadFailed = [](const std::string& err) {
    AdError("Banner view failed to load an ad with error : " + err);
  };
  e.onPaid = [](int64_t value, const std::string& currency) {
    AdLog(fmt::format("Banner view paid {0} {1}.", value, currency));
  };
  e.onImpression = [] { AdLog("Banner view recorded an impression."); };
  e.onClicked = [] { AdLog("Banner view was clicked."); };
  e.onFullScreenOpened = [] { AdLog("Banner view full screen content opened."); };
  e.onFullScreenClosed = [] { AdLog("Banner view full screen content closed."); };
  // Comes last because the load may report at once, and handlers attached later would miss it.
  AdBanner->LoadAd();
}

float MyAdMob::GetBannerHeight() const { return AdBanner ? AdBanner->GetHeightInPixels() : 0.0f; }

void MyAdMob::InterstitialLoad() {
  if (!Ready()) return;
  Handle<MyAdMob> self(this);
  sdk_->LoadInterstitial(adIdInters, [self](std::shared_ptr<AdInterstitial> ad,
                                            const std::string& error) {
    MyAdMob* m = self.Get();
    if (!m) return;
    // A failed load also drops the interstitial held so far, whereas no error and no ad leaves it
    // in place.
    if (!error.empty()) {
      if (m->AdInters) {
        m->AdInters->Destroy();
        m->AdInters.reset();
      }
      return;
    }
    if (!ad) return;
    AdEvents& e = ad->events;
    // The log call stands outside the check, so the event is logged even when the wrapper is gone.
    e.onFullScreenClosed = [self] {
      if (MyAdMob* w = self.Get()) {
        w->HandleOnAdClosed();
        w->statusI = STATUS::OnAdFullScreenContentClosed;
      }
      AdLog("Interstitial ad full screen content closed.");
    };
    e.onFullScreenFailed = [self](const std::string& err) {
      if (MyAdMob* w = self.Get()) {
        w->HandleOnAdClosed();
        w->statusI = STATUS::OnAdFullScreenContentFailed;
      }
      AdError("Interstitial ad failed to open full screen content with error : " + err);
    };
    e.onPaid = [self](int64_t value, const std::string& currency) {
      if (MyAdMob* w = self.Get()) w->statusI = STATUS::OnAdPaid;
      AdLog(fmt::format("Interstitial ad paid {0} {1}.", value, currency));
    };
    e.onImpression = [self] {
      if (MyAdMob* w = self.Get()) w->statusI = STATUS::OnAdImpressionRecorded;
      AdLog("Interstitial ad recorded an impression.");
    };
    e.onClicked = [self] {
      if (MyAdMob* w = self.Get()) w->statusI = STATUS::OnAdClicked;
      AdLog("Interstitial ad was clicked.");
    };
    e.onFullScreenOpened = [self] {
      if (MyAdMob* w = self.Get()) w->statusI = STATUS::OnAdFullScreenContentOpened;
      AdLog("Interstitial ad full screen content opened.");
    };
    m->AdInters = std::move(ad);
  });
}

void MyAdMob::InterstitialShow() {
  if (!Ready() || !AdInters) return;
  // An ad that cannot be shown stays held, and no new load is started from here.
  if (AdInters->CanShowAd())
    AdInters->Show();
  else
    AdLog("Interstitial Ad not load");
}

void MyAdMob::InterstitialDestroy() {
  if (!Ready() || !AdInters) return;
  AdInters->Destroy();
  AdInters.reset();
}

// The old ad is released before the next request, so InterstitialShow does nothing until the new
// one arrives.
void MyAdMob::HandleOnAdClosed() {
  if (AdInters) {
    AdInters->Destroy();
    AdInters.reset();
  }
  InterstitialLoad();
}

}  // namespace common

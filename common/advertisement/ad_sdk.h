#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace common {

// The advertising SDK as MyAdMob uses it. Callbacks run on the main thread. The desktop
// implementation (DesktopAdSdk) initializes and never serves; tests drive a scripted one.

// What a banner or an interstitial can report. Unset handlers are not called.
struct AdEvents {
  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onLoadFailed;
  std::function<void(int64_t value, const std::string& currencyCode)> onPaid;
  std::function<void()> onImpression;
  std::function<void()> onClicked;
  std::function<void()> onFullScreenOpened;
  std::function<void()> onFullScreenClosed;
  std::function<void(const std::string& error)> onFullScreenFailed;
};

// How an SDK raises an event: through a copy, since a handler may destroy the advert
// (and with it the handler) while it runs.
template <typename F, typename... Args>
void FireAdEvent(const F& handler, Args&&... args) {
  if (!handler) return;
  F copy = handler;
  copy(std::forward<Args>(args)...);
}

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class AdSize { SmartBanner, Banner, Leaderboard, Adaptive };

class AdBannerView {
 public:
  virtual ~AdBannerView() = default;
  AdEvents events;
  virtual void LoadAd() = 0;  // a default request
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual bool IsDestroyed() const = 0;
  virtual float GetHeightInPixels() const = 0;
  virtual std::string ResponseInfo() const = 0;
};

class AdInterstitial {
 public:
  virtual ~AdInterstitial() = default;
  AdEvents events;
  virtual bool CanShowAd() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;
  virtual void Initialize(std::function<void()> done) = 0;
  virtual std::shared_ptr<AdBannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
  // done gets the advert, or none with an error text (empty when there simply was none).
  using LoadDone = std::function<void(std::shared_ptr<AdInterstitial> ad, const std::string& error)>;
  virtual void LoadInterstitial(const std::string& unitId, LoadDone done) = 0;
};

}  // namespace common

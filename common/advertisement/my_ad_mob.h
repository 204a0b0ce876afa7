#pragma once

#include <memory>
#include <string>

#include "common/advertisement/ad_sdk.h"
#include "engine/core/component.h"

namespace common {

// The advertising wrapper on the node "Ads": initializes the SDK once, shows a fresh
// banner along the bottom on request, and runs the interstitial cycle. Every SDK event
// goes to the log with the prefix "* AD - ".
class MyAdMob : public ember::Component {
  EMBER_COMPONENT(MyAdMob)

 public:
  enum class MODE { AWAKE = 0, ASK = 1, INITIALIZE = 2, READY = 3 };
  enum class STATUS {
    READY = 0, LOADING = 1, LOADED = 2, FAILED = 3, OPENED = 4, CLOSING = 5, CLOSED = 6,
    LEFT_APPLICATION = 7, OnAdFullScreenContentClosed = 8, OnAdFullScreenContentFailed = 9,
    OnAdPaid = 10, OnAdImpressionRecorded = 11, OnAdClicked = 12, OnAdFullScreenContentOpened = 13
  };
  static constexpr size_t ID_LENGTH = 38;
  static constexpr const char* LOG_PREFIX = "* AD - ";

  AdPosition bannerPosision = AdPosition::Bottom;
  // This app's unit ids (scene fields of the same names).
  std::string IdAndroid = "ca-app-pub-0000000000000000/1000000001";
  std::string IdIPhone = "ca-app-pub-0000000000000000/1000000002";
  std::string InterstitialAndroid = "ca-app-pub-0000000000000000/1000000003";
  std::string InterstitialIPhone = "ca-app-pub-0000000000000000/1000000004";
  std::string adIdBanner, adIdInters;
  std::shared_ptr<AdBannerView> AdBanner;
  std::shared_ptr<AdInterstitial> AdInters;
  bool isTrackingEnable = false;
  MODE mode = MODE::AWAKE;
  STATUS statusB = STATUS::READY;
  STATUS statusI = STATUS::READY;

  // Checks the ids, picks the ones in use and initializes the SDK.
  void Awake() override;

  void BannerShow();
  void BannerHide();
  void BannerDestroy();
  void BannerRequest();
  float GetBannerHeight() const;
  void InterstitialLoad();
  void InterstitialShow();
  void InterstitialDestroy();
  void HandleOnAdClosed();

  // The SDK every new wrapper uses; the desktop one after each Statics reset.
  static void SetSdk(std::shared_ptr<AdSdk> sdk);
  static AdSdk& Sdk();
  static void ResetStatics();

 private:
  bool Ready() const { return mode == MODE::READY; }
  std::shared_ptr<AdSdk> sdk_;
};

}  // namespace common

/*
 * Drives the MyAdMob component against a scripted SDK and checks its banner, its interstitial and
 * its log lines. The SDK stays silent until a test calls Ready, so the test decides when
 * initialization ends. After that a test calls the component, looks at what the SDK recorded, and
 * fires the stored ad events by hand to play the part of the ad network. The last two tests build
 * their own app, one to fill in the ids before Awake and one that installs no SDK of its own.
 */
#include <gtest/gtest.h>

#include "common/advertisement/desktop_ad_sdk.h"
#include "common/advertisement/my_ad_mob.h"
#include "engine/core/scene.h"
#include "tests/unit/services/scripted_ad_sdk.h"
#include "tests/unit/services/services_fixture.h"

namespace common::test {
namespace {

using STATUS = MyAdMob::STATUS;

struct AdsFixture : ::testing::Test {
  AdsFixture() {
    // Has to come before AddComponent: the component wakes as it is added to an active node and
    // starts initializing the SDK there.
    MyAdMob::SetSdk(sdk);
    ads = app.scene().CreateNode("Ads")->AddComponent<MyAdMob>();
  }
  // Runs the callback that the component handed to Initialize, which takes mode from AWAKE to
  // READY.
  void Ready() { sdk->FinishInit(); }

  ember::test::TestApp app;
  std::shared_ptr<ScriptedAdSdk> sdk = std::make_shared<ScriptedAdSdk>();
  // Owned by its node, so it dangles once a test destroys that node.
  MyAdMob* ads = nullptr;
};

TEST_F(AdsFixture, NothingHappensUntilTheSdkHasInitialized) {
  EXPECT_EQ(ads->mode, MyAdMob::MODE::AWAKE);
  ads->BannerShow();
  ads->InterstitialLoad();
  EXPECT_TRUE(sdk->banners.empty());
  EXPECT_TRUE(sdk->interstitialRequests.empty());
  Ready();
  EXPECT_EQ(ads->mode, MyAdMob::MODE::READY);
  EXPECT_TRUE(sdk->banners.empty());  // an early show is not remembered
  // The ids in use are the Android pair, although the test sets no platform.
  EXPECT_EQ(ads->adIdBanner, ads->IdAndroid);
  EXPECT_EQ(ads->adIdInters, ads->InterstitialAndroid);
}

TEST_F(AdsFixture, TheFirstShowRequestsASmartBannerAtTheBottom) {
  Ready();
  ads->BannerShow();
  ASSERT_EQ(sdk->banners.size(), 1u);
  EXPECT_EQ(sdk->banners[0]->loads, 1);
  EXPECT_EQ(sdk->banners[0]->unitId, ads->IdAndroid);
  EXPECT_EQ(sdk->lastSize, AdSize::SmartBanner);
  EXPECT_EQ(sdk->lastPosition, AdPosition::Bottom);
  EXPECT_EQ(sdk->banners[0]->shows, 0);  // a loaded banner shows itself
  // The scripted banner reports a fixed 50 pixels, so this shows that the height comes through
  // unscaled.
  EXPECT_EQ(ads->GetBannerHeight(), 50.0f);
}

TEST_F(AdsFixture, ShowingTwiceLeavesOneFreshBanner) {
  Ready();
  ads->BannerShow();
  // The second show destroys the current banner and creates another, so the SDK has handed out two
  // and one of them is alive.
  ads->BannerShow();
  ASSERT_EQ(sdk->banners.size(), 2u);
  EXPECT_TRUE(sdk->banners[0]->destroyed);
  EXPECT_FALSE(sdk->banners[1]->destroyed);
  EXPECT_EQ(sdk->banners[1]->loads, 1);
  // Unlike the first show, this path also calls Show on the new banner; loading alone leaves shown
  // at false in the scripted one.
  EXPECT_TRUE(sdk->banners[1]->shown);
  EXPECT_EQ(ads->AdBanner, sdk->banners[1]);
}

TEST_F(AdsFixture, ABannerThatWillNotGoIsShownAgainInsteadOfReplaced) {
  Ready();
  ads->BannerShow();
  // From here Destroy leaves the banner alive. The component then shows the old one again and
  // creates none, which keeps two banners from existing side by side.
  sdk->destroyFails = true;
  ads->BannerShow();
  EXPECT_EQ(sdk->banners.size(), 1u);
  EXPECT_TRUE(sdk->banners[0]->shown);
}

TEST_F(AdsFixture, HideAndDestroyActOnTheCurrentBannerOnly) {
  ads->BannerHide();
  ads->BannerDestroy();  // not ready, no banner: nothing
  Ready();
  ads->BannerHide();
  ads->BannerDestroy();
  ads->BannerShow();
  ads->BannerHide();
  EXPECT_EQ(sdk->banners[0]->hides, 1);
  ads->BannerDestroy();
  EXPECT_TRUE(sdk->banners[0]->destroyed);
  // A non-null AdBanner is therefore no proof of a live banner.
  EXPECT_EQ(ads->AdBanner, sdk->banners[0]);  // still referred to
  ads->BannerShow();  // after the pause screen: a new banner
  EXPECT_EQ(sdk->banners.size(), 2u);
}

TEST_F(AdsFixture, APlaceholderBannerNodeStopsShowing) {
  Ready();
  // While a node with one of these names is in the scene, BannerShow creates nothing.
  for (const char* name : {"LEADERBOARD(Clone)", "SMART_BANNER(Clone)", "ADAPTIVE(Clone)"}) {
    SCOPED_TRACE(name);
    ember::Node* n = app.scene().CreateNode(name);
    ads->BannerShow();
    EXPECT_TRUE(sdk->banners.empty());
    // The node has to go before the next round, or it would block the later names and the final
    // show too, and the loop would prove nothing about them.
    ember::DestroyImmediate(n);
  }
  ads->BannerShow();
  EXPECT_EQ(sdk->banners.size(), 1u);
}

TEST_F(AdsFixture, EveryBannerEventIsLogged) {
  Ready();
  ads->BannerShow();
  // Recording starts after BannerShow, so lines from the show stay out of the exact comparison
  // below.
  LogLines log;
  const AdEvents& e = sdk->banners[0]->events;
  FireAdEvent(e.onLoaded);
  FireAdEvent(e.onLoadFailed, std::string("No fill"));
  // The amount does not fit in 32 bits, so a narrowed value would show up in the logged line.
  FireAdEvent(e.onPaid, int64_t{1234567890123}, std::string("JPY"));
  FireAdEvent(e.onImpression);
  FireAdEvent(e.onClicked);
  FireAdEvent(e.onFullScreenOpened);
  FireAdEvent(e.onFullScreenClosed);
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "* AD - Banner view loaded an ad with response : ResponseInfo(adapter=scripted)",
                           "* AD - Banner view failed to load an ad with error : No fill",
                           "* AD - Banner view paid 1234567890123 JPY.",
                           "* AD - Banner view recorded an impression.",
                           "* AD - Banner view was clicked.",
                           "* AD - Banner view full screen content opened.",
                           "* AD - Banner view full screen content closed.",
                       }));
  EXPECT_EQ(log.errors.size(), 1u);  // the failure is an error line
  // Banner events leave statusB at READY, whereas the interstitial's events move statusI.
  EXPECT_EQ(ads->statusB, STATUS::READY);
}

TEST_F(AdsFixture, TheInterstitialCycle) {
  Ready();
  ads->InterstitialLoad();
  ASSERT_EQ(sdk->interstitialRequests, std::vector<std::string>{ads->InterstitialAndroid});
  // The test's own reference keeps the ad alive after the component lets it go, so its events can
  // still be read then.
  auto first = sdk->DeliverInterstitial();
  EXPECT_EQ(ads->AdInters, first);

  LogLines log;
  const AdEvents& e = first->events;
  FireAdEvent(e.onFullScreenOpened);
  EXPECT_EQ(ads->statusI, STATUS::OnAdFullScreenContentOpened);
  FireAdEvent(e.onImpression);
  EXPECT_EQ(ads->statusI, STATUS::OnAdImpressionRecorded);
  FireAdEvent(e.onClicked);
  EXPECT_EQ(ads->statusI, STATUS::OnAdClicked);
  FireAdEvent(e.onPaid, int64_t{5}, std::string("USD"));
  EXPECT_EQ(ads->statusI, STATUS::OnAdPaid);
  // A show that succeeds logs nothing: the list at the end goes from the paid line straight to the
  // closed line.
  ads->InterstitialShow();
  EXPECT_EQ(first->shows, 1);

  // Closing destroys it and preloads the next one.
  FireAdEvent(e.onFullScreenClosed);
  // The next request has already gone out by now, and it does not reset statusI.
  EXPECT_EQ(ads->statusI, STATUS::OnAdFullScreenContentClosed);
  EXPECT_TRUE(first->destroyed);
  EXPECT_FALSE(ads->AdInters);
  EXPECT_EQ(sdk->interstitialRequests.size(), 2u);
  auto second = sdk->DeliverInterstitial();

  // A failure to open does the same, with an error line.
  FireAdEvent(second->events.onFullScreenFailed, std::string("Broken"));
  EXPECT_EQ(ads->statusI, STATUS::OnAdFullScreenContentFailed);
  EXPECT_TRUE(second->destroyed);
  EXPECT_EQ(sdk->interstitialRequests.size(), 3u);
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "* AD - Interstitial ad full screen content opened.",
                           "* AD - Interstitial ad recorded an impression.",
                           "* AD - Interstitial ad was clicked.",
                           "* AD - Interstitial ad paid 5 USD.",
                           "* AD - Interstitial ad full screen content closed.",
                           "* AD - Interstitial ad failed to open full screen content with error : Broken",
                       }));
}

TEST_F(AdsFixture, LoadFailuresAndNoAdvert) {
  Ready();
  ads->InterstitialLoad();
  auto held = sdk->DeliverInterstitial();
  // Loading while an ad is held sends a new request but keeps the held one until the answer comes.
  ads->InterstitialLoad();
  sdk->NoInterstitial();  // nothing came: the held one stays
  EXPECT_EQ(ads->AdInters, held);
  ads->InterstitialLoad();
  // Both answers carry a null ad; the error text alone tells a failure from having no advert.
  sdk->FailInterstitial("Network");  // an error: the held one goes
  EXPECT_TRUE(held->destroyed);
  EXPECT_FALSE(ads->AdInters);
}

TEST_F(AdsFixture, ShowingAnUnreadyInterstitialOnlyLogs) {
  Ready();
  ads->InterstitialShow();  // none held: silent
  ads->InterstitialLoad();
  auto ad = sdk->DeliverInterstitial();
  // The component asks CanShowAd first, so with false it logs a line and never calls Show.
  ad->canShow = false;
  LogLines log;
  ads->InterstitialShow();
  EXPECT_EQ(ad->shows, 0);
  EXPECT_TRUE(log.Has("* AD - Interstitial Ad not load"));
  ads->InterstitialDestroy();
  EXPECT_TRUE(ad->destroyed);
  // Destroying the interstitial clears AdInters, while BannerDestroy leaves AdBanner set.
  EXPECT_FALSE(ads->AdInters);
}

TEST_F(AdsFixture, EventsOfAGoneWrapperAreHarmless) {
  Ready();
  ads->InterstitialLoad();
  auto ad = sdk->DeliverInterstitial();
  // The ad outlives the component, and its events still hold the component's callbacks. Firing one
  // now must log its line without reaching into the destroyed object.
  ember::DestroyImmediate(ads->node());
  app.Step();
  LogLines log;
  FireAdEvent(ad->events.onFullScreenClosed);
  EXPECT_TRUE(log.Has("* AD - Interstitial ad full screen content closed."));
}

TEST(MyAdMobIds, OnlyNonEmptyIdsOfTheWrongLengthAreReported) {
  ember::test::TestApp app;
  MyAdMob::SetSdk(std::make_shared<ScriptedAdSdk>());
  LogLines log;
  ember::Node* n = app.scene().CreateNode("Ads");
  // On an active node AddComponent would run Awake with the default ids, and the length check
  // would miss the values below.
  n->SetActive(false);  // fields first, then Awake
  auto* ads = n->AddComponent<MyAdMob>();
  // The expected length is 38: 37 and 39 characters are reported, 38 passes, and an empty id is
  // skipped.
  ads->IdAndroid = std::string(37, 'a');
  ads->IdIPhone = "";
  ads->InterstitialAndroid = std::string(38, 'b');
  ads->InterstitialIPhone = std::string(39, 'c');
  n->SetActive(true);
  EXPECT_EQ(log.errors, (std::vector<std::string>{"* AD - Android AdMob ID is Error!",
                                                  "* AD - iPhone Interstitial ID is Error!"}));
  // The SDK was never told to finish, so adIdBanner is already filled in during Awake.
  EXPECT_EQ(ads->adIdBanner, std::string(37, 'a'));  // passed on unchanged
}

TEST(MyAdMobDesktop, InitializesAndNeverServes) {
  ember::test::TestApp app;
  LogLines log;
  auto* ads = app.scene().CreateNode("Ads")->AddComponent<MyAdMob>();
  // No Ready call is needed: this SDK finishes initializing before AddComponent returns.
  EXPECT_EQ(ads->mode, MyAdMob::MODE::READY);
  EXPECT_TRUE(log.errors.empty());  // the configured ids are well formed
  ads->BannerShow();
  EXPECT_TRUE(log.Has("* AD - Banner view failed to load an ad with error : no advertising on the desktop"));
  // The scripted SDK's "No fill" goes out as an error line; this failure is logged at a lower
  // level.
  EXPECT_TRUE(log.errors.empty());  // the normal case here, not a fault
  ads->InterstitialLoad();
  EXPECT_FALSE(ads->AdInters);
  ads->BannerHide();
  ads->BannerDestroy();
}

}  // namespace
}  // namespace common::test

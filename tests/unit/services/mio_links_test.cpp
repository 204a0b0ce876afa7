/*
 * Checks which web addresses MIO builds for stores, reviews and sharing, and which of them reach
 * the system. The table tests pass a LinkContext of platform, language, store data and identifier,
 * so each branch can be reached on one machine without touching global state. The later tests
 * leave the context out and set Application, Localize and MIO::tweetText instead, reading the
 * opened addresses from ServicesApp::opened in call order.
 */
#include <gtest/gtest.h>

#include "common/system/mio.h"
#include "common/system/localize.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"
#include "tests/unit/services/services_fixture.h"

namespace common::test {
namespace {

using ember::SystemLanguage;
using LP = MIO::LinkPlatform;

constexpr const char* ID = "org.example.game";

// One case: a label for the trace, four inputs, then the four addresses expected from them. The
// initializers are positional, so a new field must be added to each row in the same place.
struct LinkRow {
  const char* what;
  LP platform;
  const char* site;
  // Matters only for an Amazon review link asked for with false; when it is empty, that link falls
  // back to the store page.
  const char* asin;
  SystemLanguage lang;
  const char* reviewTop;    // GetUrlReview(true)
  const char* review;       // GetUrlReview(false)
  const char* catalog;
  const char* shortUrl;
};

// The platform is decided before the site: the Japanese iOS row names AMAZON and an ASIN and still
// gets Apple links. Under OTHERS, AMAZON selects the Amazon pages and other names end at Google
// Play. The two review columns differ in a single row, Amazon with an ASIN, where false goes
// straight to the review form. Amazon has no short link of its own, so the product page stands in
// for it.
const LinkRow LINKS[] = {
    {"iOS, English", LP::IOS, "GOOGLE PLAY", "", SystemLanguage::English,
     "https://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=42&mt=8&type=Purple+Software",
     "https://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=42&mt=8&type=Purple+Software",
     "https://apps.apple.com/us/developer/emberfall-games/id1000000000",
     "https://emberfall-games.org/s/ios"},
    {"iOS, Japanese", LP::IOS, "AMAZON", "B0X", SystemLanguage::Japanese,
     "https://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=42&mt=8&type=Purple+Software",
     "https://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=42&mt=8&type=Purple+Software",
     "https://apps.apple.com/jp/developer/emberfall-games/id1000000000",
     "https://emberfall-games.org/s/ios-jp"},
    {"Windows", LP::WINDOWS, "GOOGLE PLAY", "", SystemLanguage::English,
     "https://www.emberfall-games.org/support/", "https://www.emberfall-games.org/support/",
     "https://www.emberfall-games.org/", "https://emberfall-games.org/s/gp"},
    {"Google Play", LP::OTHERS, "GOOGLE PLAY", "B0X", SystemLanguage::French,
     "https://play.google.com/store/apps/details?id=org.example.game",
     "https://play.google.com/store/apps/details?id=org.example.game",
     "https://play.google.com/store/apps/dev?id=Emberfall+Games",
     "https://emberfall-games.org/s/gp"},
    {"an unknown site is Google Play", LP::OTHERS, "SOMEWHERE", "", SystemLanguage::English,
     "https://play.google.com/store/apps/details?id=org.example.game",
     "https://play.google.com/store/apps/details?id=org.example.game",
     "https://play.google.com/store/apps/dev?id=Emberfall+Games",
     "https://emberfall-games.org/s/gp"},
    {"Amazon, French, with ASIN", LP::OTHERS, "AMAZON", "B0X", SystemLanguage::French,
     "https://www.amazon.fr/gp/mas/dl/android?p=org.example.game",
     "https://www.amazon.fr/review/create-review/ref=dp_top_cm_cr_acr_wr_link?ie=UTF8&asin=B0X&channel=detail-glance&nodeID=",
     "https://www.amazon.fr/s?ie=UTF8&field-brandtextbin=Emberfall%20Games&index=mobile-apps",
     "https://www.amazon.fr/gp/mas/dl/android?p=org.example.game"},
    {"Amazon, no ASIN: the store page", LP::OTHERS, "AMAZON", "", SystemLanguage::German,
     "https://www.amazon.de/gp/mas/dl/android?p=org.example.game",
     "https://www.amazon.de/gp/mas/dl/android?p=org.example.game",
     "https://www.amazon.de/s?ie=UTF8&field-brandtextbin=Emberfall%20Games&index=mobile-apps",
     "https://www.amazon.de/gp/mas/dl/android?p=org.example.game"},
    {"Amazon, Korean: the US store", LP::OTHERS, "AMAZON", "", SystemLanguage::Korean,
     "https://www.amazon.com/gp/mas/dl/android?p=org.example.game",
     "https://www.amazon.com/gp/mas/dl/android?p=org.example.game",
     "https://www.amazon.com/s?ie=UTF8&field-brandtextbin=Emberfall%20Games&index=mobile-apps",
     "https://www.amazon.com/gp/mas/dl/android?p=org.example.game"},
};

TEST(MioLinks, EveryPlatformBranchAndStore) {
  for (const auto& r : LINKS) {
    SCOPED_TRACE(r.what);
    MIO::LinkContext ctx;
    ctx.platform = r.platform;
    ctx.language = r.lang;
    // Positional: site, Apple id, ASIN. The "42" is the same for each row and shows up as id=42 in
    // the iOS review links alone.
    ctx.store = {r.site, "42", r.asin};
    ctx.identifier = ID;
    EXPECT_EQ(MIO::GetUrlReview(true, ctx), r.reviewTop);
    EXPECT_EQ(MIO::GetUrlReview(false, ctx), r.review);
    EXPECT_EQ(MIO::GetUrlGameCatalog(ctx), r.catalog);
    EXPECT_EQ(MIO::GetShortUrl(ctx), r.shortUrl);
  }
}

TEST(MioLinks, AmazonRegionFollowsTheLanguage) {
  // Six languages lead to a national store; English and languages without an entry, such as Korean
  // or simplified Chinese, get the .com host.
  const std::pair<SystemLanguage, const char*> rows[] = {
      {SystemLanguage::French, "https://www.amazon.fr"},
      {SystemLanguage::German, "https://www.amazon.de"},
      {SystemLanguage::Italian, "https://www.amazon.it"},
      {SystemLanguage::Japanese, "https://www.amazon.co.jp"},
      {SystemLanguage::Portuguese, "https://www.amazon.com.br"},
      {SystemLanguage::Spanish, "https://www.amazon.es"},
      {SystemLanguage::English, "https://www.amazon.com"},
      {SystemLanguage::Korean, "https://www.amazon.com"},
      {SystemLanguage::ChineseSimplified, "https://www.amazon.com"},
  };
  for (const auto& [lang, host] : rows) EXPECT_EQ(MIO::AmazonHost(lang), host);
}

TEST(MioLinks, TwitterComposerEscapesTheMessage) {
  // An unescaped "&" would end the text parameter and cut the tweet after "120 ". The percent sign
  // itself becomes %25, so that "100%" is not read as the start of an escape, and a space becomes
  // %20 rather than "+".
  EXPECT_EQ(MIO::GetUrlTwitter("Score 120 & more/less? 100%"),
            "https://twitter.com/intent/tweet?text=Score%20120%20%26%20more%2Fless%3F%20100%25");
  // UTF-8 goes out byte by byte.
  EXPECT_EQ(MIO::EscapeUrl("火"), "%E7%81%AB");
}

TEST(MioLinks, TheDesktopUsesTheGooglePlayLinksOfTheRunningApp) {
  ServicesApp s;
  // No context is passed in this test, so the identifier has to come from the running app.
  ember::Application::identifier = ID;
  EXPECT_EQ(MIO::GetUrlReview(false), "https://play.google.com/store/apps/details?id=org.example.game");
  // The identifier is a static, so it is set back to the one that the store button test below
  // expects in its review link.
  ember::Application::identifier = "org.emberfall.Emberfall";
  // With the platform switched, CurrentLinkContext must report iOS, which shows that it reads the
  // value at the time of the call.
  ember::Application::platform = ember::RuntimePlatform::IPhonePlayer;
  EXPECT_EQ(MIO::CurrentLinkContext().platform, LP::IOS);
}

TEST(MioLinks, DefaultTweetIsTheShortLinkUntilTheTitleSetsIt) {
  ServicesApp s;
  // Holds while tweetText is still empty; once a text is set, it is returned as it stands, without
  // the link added.
  EXPECT_EQ(MIO::GetDefaultTweet(), MIO::GetShortUrl());
  MIO::tweetText = "Emberfall";
  EXPECT_EQ(MIO::GetDefaultTweet(), "Emberfall");
}

TEST(MioLinks, OpenUrlHandsOnlyWebAddressesToTheSystem) {
  ServicesApp s;
  LogLines log;
  MIO::OpenURL("https://example.org/a");
  // The scheme is compared without regard to case, but the address is handed on unchanged,
  // capitals included.
  MIO::OpenURL("HTTP://example.org/b");
  // "https:" has an accepted scheme and nothing after it, so the scheme alone is not enough.
  // Refused addresses must not appear in s.opened, and the refusal is logged with the address in
  // quotes.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "steam://run/1", "", "https:"})
    MIO::OpenURL(bad);
  EXPECT_EQ(s.opened, (std::vector<std::string>{"https://example.org/a", "HTTP://example.org/b"}));
  EXPECT_TRUE(log.HasPrefix("OpenURL: refused 'file:///etc/passwd'"));
}

TEST(MioLinks, StoreButtonsOpenTheirPages) {
  ServicesApp s;
  // The language is a static read when a button is used: AppleStore gives the "ios-jp" link now
  // and the plain "ios" one after the switch to English. The Google Play links stay the same in
  // either language.
  Localize::language = SystemLanguage::Japanese;
  MIO::Review();
  MIO::GameCatalog();
  MIO::PrivacyPolicy();
  MIO::AppleStore();
  MIO::GooglePlay();
  Localize::language = SystemLanguage::English;
  MIO::AppleStore();
  // Compared as a whole, so the order of the calls, a missing page and a page opened twice all
  // count.
  EXPECT_EQ(s.opened, (std::vector<std::string>{
                          "https://play.google.com/store/apps/details?id=org.emberfall.Emberfall",
                          "https://play.google.com/store/apps/dev?id=Emberfall+Games",
                          "https://www.emberfall-games.org/privacy/",
                          "https://emberfall-games.org/s/ios-jp",
                          "https://emberfall-games.org/s/gp",
                          "https://emberfall-games.org/s/ios",
                      }));
}

}  // namespace
}  // namespace common::test

#pragma once

#include <array>
#include <string_view>

// Every address the platform service hands to the browser, in one place. Hosts, ids and
// short links are this title's configuration; the paths and query keys after them are
// fixed by the stores and must not change.
namespace common::mio_config {

// --- the maker -------------------------------------------------------------------------
inline constexpr std::string_view HOME_PAGE = "https://www.emberfall-games.org/";
inline constexpr std::string_view PRIVACY_POLICY = "https://www.emberfall-games.org/privacy/";
inline constexpr std::string_view URL_SUPPORT_BBS = "https://www.emberfall-games.org/support/";
inline constexpr std::string_view BRAND_NAME = "Emberfall Games";
inline constexpr std::string_view GOOGLE_DEVELOPER_ID = "Emberfall+Games";
inline constexpr std::string_view APPLE_DEVELOPER_JP =
    "https://apps.apple.com/jp/developer/emberfall-games/id1000000000";
inline constexpr std::string_view APPLE_DEVELOPER_US =
    "https://apps.apple.com/us/developer/emberfall-games/id1000000000";

// --- the app's short links (what shared texts carry) -------------------------------------
inline constexpr std::string_view SHORT_URL_GOOGLE_PLAY = "https://emberfall-games.org/s/gp";
inline constexpr std::string_view SHORT_URL_APPLE_JP = "https://emberfall-games.org/s/ios-jp";
inline constexpr std::string_view SHORT_URL_APPLE = "https://emberfall-games.org/s/ios";

// --- the app in the stores (defaults of MIO::store) ---------------------------------------
inline constexpr std::string_view PUBLISH_SITE = "GOOGLE PLAY";
inline constexpr std::string_view APPLE_ID = "1000000001";
inline constexpr std::string_view ASIN = "";

// Products of the same maker whose information menu shows the app catalogue button.
inline constexpr std::array<std::string_view, 2> SIBLING_PRODUCTS = {"Emberfall Lite",
                                                                       "Emberfall Kids"};

// --- hosts --------------------------------------------------------------------------------
inline constexpr std::string_view APPLE_STORE_HOST = "https://itunes.apple.com";
inline constexpr std::string_view GOOGLE_PLAY_HOST = "https://play.google.com";
inline constexpr std::string_view TWITTER_HOST = "https://twitter.com";
// The Amazon store of each region.
inline constexpr std::string_view AMAZON_US = "https://www.amazon.com";
inline constexpr std::string_view AMAZON_FR = "https://www.amazon.fr";
inline constexpr std::string_view AMAZON_DE = "https://www.amazon.de";
inline constexpr std::string_view AMAZON_IT = "https://www.amazon.it";
inline constexpr std::string_view AMAZON_JP = "https://www.amazon.co.jp";
inline constexpr std::string_view AMAZON_BR = "https://www.amazon.com.br";
inline constexpr std::string_view AMAZON_ES = "https://www.amazon.es";

// --- fixed paths and query keys -----------------------------------------------------------
inline constexpr std::string_view APPLE_REVIEW_PATH =
    "/WebObjects/MZStore.woa/wa/viewContentsUserReviews";
inline constexpr std::string_view APPLE_REVIEW_QUERY_TAIL = "&mt=8&type=Purple+Software";
inline constexpr std::string_view GOOGLE_DETAILS_PATH = "/store/apps/details";
inline constexpr std::string_view GOOGLE_DEVELOPER_PATH = "/store/apps/dev";
inline constexpr std::string_view AMAZON_APP_PATH = "/gp/mas/dl/android";
inline constexpr std::string_view AMAZON_REVIEW_PATH =
    "/review/create-review/ref=dp_top_cm_cr_acr_wr_link";
inline constexpr std::string_view AMAZON_SEARCH_PATH = "/s";
inline constexpr std::string_view AMAZON_SEARCH_INDEX = "&index=mobile-apps";
inline constexpr std::string_view TWITTER_TWEET_PATH = "/intent/tweet";

}  // namespace common::mio_config

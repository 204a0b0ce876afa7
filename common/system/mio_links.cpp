#include <cctype>
#include <string_view>

#include "common/system/localize.h"
#include "common/system/mio.h"
#include "common/system/url_opener.h"
#include "engine/core/debug.h"

using namespace ember;

namespace common {

namespace {

namespace cfg = mio_config;

std::string S(std::string_view v) { return std::string(v); }

bool IsAmazon(const MIO::LinkContext& ctx) { return ctx.store.publishSite == "AMAZON"; }
bool IsJapanese(const MIO::LinkContext& ctx) { return ctx.language == SystemLanguage::Japanese; }

bool StartsWithNoCase(const std::string& s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

std::string MIO::EscapeUrl(const std::string& text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string MIO::AmazonHost(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::French: return S(cfg::AMAZON_FR);
    case SystemLanguage::German: return S(cfg::AMAZON_DE);
    case SystemLanguage::Italian: return S(cfg::AMAZON_IT);
    case SystemLanguage::Japanese: return S(cfg::AMAZON_JP);
    case SystemLanguage::Portuguese: return S(cfg::AMAZON_BR);
    case SystemLanguage::Spanish: return S(cfg::AMAZON_ES);
    default: return S(cfg::AMAZON_US);
  }
}

MIO::LinkContext MIO::CurrentLinkContext() {
  LinkContext ctx;
  switch (Application::platform) {
    case RuntimePlatform::IPhonePlayer: ctx.platform = LinkPlatform::IOS; break;
    default: ctx.platform = LinkPlatform::OTHERS; break;  // Android and the Linux desktop
  }
  ctx.language = Localize::language == SystemLanguage::Unknown ? Application::systemLanguage()
                                                               : Localize::language;
  ctx.store = store;
  ctx.identifier = Application::identifier;
  return ctx;
}

std::string MIO::GetUrlReview(bool flgTop, const LinkContext& ctx) {
  switch (ctx.platform) {
    case LinkPlatform::IOS:
      return S(cfg::APPLE_STORE_HOST) + S(cfg::APPLE_REVIEW_PATH) + "?id=" + ctx.store.appleId +
             S(cfg::APPLE_REVIEW_QUERY_TAIL);
    case LinkPlatform::WINDOWS: return S(cfg::URL_SUPPORT_BBS);
    case LinkPlatform::OTHERS: break;
  }
  if (!IsAmazon(ctx))
    return S(cfg::GOOGLE_PLAY_HOST) + S(cfg::GOOGLE_DETAILS_PATH) + "?id=" + ctx.identifier;
  const std::string host = AmazonHost(ctx.language);
  if (flgTop || ctx.store.ASIN.empty())
    return host + S(cfg::AMAZON_APP_PATH) + "?p=" + ctx.identifier;
  return host + S(cfg::AMAZON_REVIEW_PATH) + "?ie=UTF8&asin=" + ctx.store.ASIN +
         "&channel=detail-glance&nodeID=";
}

std::string MIO::GetUrlGameCatalog(const LinkContext& ctx) {
  switch (ctx.platform) {
    case LinkPlatform::IOS:
      return IsJapanese(ctx) ? S(cfg::APPLE_DEVELOPER_JP) : S(cfg::APPLE_DEVELOPER_US);
    case LinkPlatform::WINDOWS: return S(cfg::HOME_PAGE);
    case LinkPlatform::OTHERS: break;
  }
  if (!IsAmazon(ctx))
    return S(cfg::GOOGLE_PLAY_HOST) + S(cfg::GOOGLE_DEVELOPER_PATH) + "?id=" +
           S(cfg::GOOGLE_DEVELOPER_ID);
  return AmazonHost(ctx.language) + S(cfg::AMAZON_SEARCH_PATH) +
         "?ie=UTF8&field-brandtextbin=" + EscapeUrl(S(cfg::BRAND_NAME)) +
         S(cfg::AMAZON_SEARCH_INDEX);
}

std::string MIO::GetShortUrl(const LinkContext& ctx) {
  if (ctx.platform == LinkPlatform::IOS)
    return IsJapanese(ctx) ? S(cfg::SHORT_URL_APPLE_JP) : S(cfg::SHORT_URL_APPLE);
  if (!IsAmazon(ctx)) return S(cfg::SHORT_URL_GOOGLE_PLAY);
  return GetUrlReview(true, ctx);
}

std::string MIO::GetUrlReview(bool flgTop) { return GetUrlReview(flgTop, CurrentLinkContext()); }
std::string MIO::GetUrlGameCatalog() { return GetUrlGameCatalog(CurrentLinkContext()); }
std::string MIO::GetShortUrl() { return GetShortUrl(CurrentLinkContext()); }

std::string MIO::GetUrlTwitter(const std::string& mes) {
  return S(cfg::TWITTER_HOST) + S(cfg::TWITTER_TWEET_PATH) + "?text=" + EscapeUrl(mes);
}

std::string MIO::GetDefaultTweet() { return tweetText.empty() ? GetShortUrl() : tweetText; }

void MIO::OpenURL(const std::string& Url) {
  if (!StartsWithNoCase(Url, "http://") && !StartsWithNoCase(Url, "https://")) {
    Debug::LogWarning("OpenURL: refused '{}' (only http and https addresses are opened)", Url);
    return;
  }
  Debug::Log("OpenURL: {}", Url);
  GetUrlOpener().Open(Url);
}

void MIO::Review() { OpenURL(GetUrlReview(false)); }
void MIO::GameCatalog() { OpenURL(GetUrlGameCatalog()); }
void MIO::PrivacyPolicy() { OpenURL(S(cfg::PRIVACY_POLICY)); }

void MIO::AppleStore() {
  OpenURL(IsJapanese(CurrentLinkContext()) ? S(cfg::SHORT_URL_APPLE_JP) : S(cfg::SHORT_URL_APPLE));
}

void MIO::GooglePlay() { OpenURL(S(cfg::SHORT_URL_GOOGLE_PLAY)); }

}  // namespace common

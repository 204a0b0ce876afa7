#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/system/mio_config.h"
#include "common/system/web_request.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/platform/application.h"

namespace ember {
class Texture2D;
}

namespace common {

class MyCapture;
class MioSerialize;
class ShareSheet;
class Signboard;
class UrlOpener;

// The platform service on the node "System": everything that leaves the game for the
// desktop (store and maker pages in the browser, sharing through the clipboard), the
// review prompt, the maker's information menu, screen captures, and the file and
// download helpers. All state is static; the component only runs the creation step.
//
// Definitions by concern: mio.cpp (creation, review prompt, menus, the dialog answers),
// mio_links.cpp, mio_share.cpp, mio_capture.cpp, mio_files.cpp, mio_download.cpp.
class MIO : public ember::Component {
  EMBER_COMPONENT(MIO)

 public:
  static constexpr int MAX_COUNT_TO_REVIEW = 20;
  static constexpr const char* REVIEW_KEY = "CountForReview";  // settings-store key
  static constexpr const char* CAPTURE_FILE = "screenshot.png";
  static constexpr const char* WATER_MARK = "Texture/WaterMark/WaterMark";

  // Where the link builders look: the phone platforms the links know, by group.
  enum class LinkPlatform { IOS, WINDOWS, OTHERS };
  // The app in its store. Configuration, not state: the Statics resets keep it.
  struct StoreConfig {
    std::string publishSite;  // "AMAZON", or anything else for Google Play
    std::string appleId;
    std::string ASIN;
  };
  // Everything a link depends on, so the builders can be checked as a table.
  struct LinkContext {
    LinkPlatform platform = LinkPlatform::OTHERS;
    ember::SystemLanguage language = ember::SystemLanguage::English;
    StoreConfig store;
    std::string identifier;   // the application's package identifier
  };
  static inline StoreConfig store{std::string(mio_config::PUBLISH_SITE),
                                  std::string(mio_config::APPLE_ID), std::string(mio_config::ASIN)};

  // --- state ----------------------------------------------------------------------------
  static inline ember::Handle<ember::Node> objSys;
  static inline int countForReview = MAX_COUNT_TO_REVIEW;
  static inline std::string shareText, shareUrl;
  static inline std::string tweetText;
  static inline std::string captureFileName;
  static inline std::shared_ptr<ember::Texture2D> pictureTexture, captureTexture, waterMark;
  static inline ember::Handle<Signboard> scrSignboard;

  // Finds "System", sets the capture file and the watermark, loads the review count.
  void Awake() override;

  // --- links (mio_links.cpp) ------------------------------------------------------------
  static std::string GetUrlReview(bool flgTop);
  static std::string GetUrlGameCatalog();
  static std::string GetShortUrl();
  static std::string GetUrlTwitter(const std::string& mes);
  static std::string GetDefaultTweet();
  static std::string GetUrlReview(bool flgTop, const LinkContext& ctx);
  static std::string GetUrlGameCatalog(const LinkContext& ctx);
  static std::string GetShortUrl(const LinkContext& ctx);
  // The Amazon store host of the player's language.
  static std::string AmazonHost(ember::SystemLanguage language);
  static LinkContext CurrentLinkContext();
  // Percent-escapes everything but unreserved characters (RFC 3986).
  static std::string EscapeUrl(const std::string& text);

  // Hands http and https addresses to the installed opener; anything else is refused and
  // logged (an address never launches a program or opens a local file).
  static void OpenURL(const std::string& Url);
  static void Review();
  static void GameCatalog();
  static void PrivacyPolicy();
  static void AppleStore();
  static void GooglePlay();

  // --- sharing (mio_share.cpp) ----------------------------------------------------------
  static void ShareReady(const std::string& txt, const std::string& url);
  static void Share();
  static void Share(const std::string& txt, const std::string& url);
  static void ShareImage();
  static void ShareImage(const std::string& txt, const std::string& url);
  static void EnableShareButton();

  // --- the review prompt and menus (mio.cpp) --------------------------------------------
  static void LoadCountForReview();
  static void SaveCountForReview(int cnt);
  static void DispReviewDialog(bool flgFrc);
  // The answer of the dialog "Review"; called every frame while it is open.
  static void ReviewInSwitch();
  // The answer of the dialog "BrindleMenu"; called every frame while it is open.
  static void BrindleMenuInSwitch();
  // The action for one answer of "BrindleMenu" (what BrindleMenuInSwitch does with it).
  static void BrindleMenuAnswer(const std::string& result);
  static void ToSystemMenu();
  static void ToBrindleMenu(bool flgHlp);
  // The message and buttons of the information menu.
  static std::string BrindleMessage();
  static std::vector<std::string> BrindleButtons(bool flgHlp);

  // --- capture (mio_capture.cpp) --------------------------------------------------------
  static MyCapture* TakeScreenShot();
  static MyCapture* TakeScreenShotWithShare(const std::string& txt = "", const std::string& url = "");
  static MyCapture* TakeScreenShotWithShare(const char* txt);
  static bool EndOfTakeScreenShot();
  static void SaveCaptureImage();
  static void DestroyCaptureImage();
  static void DispScreenShot(const glm::vec3& posA, const glm::vec3& posB, float sx, float sy,
                             bool flgAnm);
  static void DestroyScreenShot();

  // --- files (mio_files.cpp) ------------------------------------------------------------
  // Writes go to a temporary file renamed over the old one: never half-written.
  static bool FileSaveBinary(const std::string& fileName, const std::vector<uint8_t>& dat);
  static std::optional<std::vector<uint8_t>> FileLoadBinary(const std::string& fileName);
  static bool FileSaveText(const std::string& fileName, const std::string& txt);
  static std::optional<std::string> FileLoadText(const std::string& fileName);
  static bool SaveToBinaryFile(const nlohmann::json& obj, const std::string& fileName);
  static std::optional<nlohmann::json> LoadFromBinaryFile(const std::string& fileName);
  static std::vector<std::string> OpenReadToken(const std::string& FileName, int Ofst = 0,
                                                bool FlgWcm = false, bool FlgWbl = false);
  static std::vector<float> ConvertBytesToFloats(const std::vector<uint8_t>& bt);
  static std::vector<uint8_t> ConvertFloatsToBytes(const std::vector<float>& fl);
  // folder + "/" + name when name stays inside folder (no absolute path, no "..", no
  // empty or NUL-holding name); none otherwise.
  static std::optional<std::string> PathInFolder(const std::string& folder,
                                                 const std::string& name);
  using Serialize = MioSerialize;  // common/system/mio_serialize.h

  // --- downloads (mio_download.cpp) -----------------------------------------------------
  static constexpr float DOWNLOAD_TIME_OUT = 5.0f;
  static constexpr int DOWNLOAD_MAX_REDIRECTS = 5;
  static inline size_t downloadMaxBytes = 64u << 20;
  // A blocking GET of an http or https address: the whole answer, or none (logged) on
  // any failure, the time-out included.
  static std::optional<WebRequest> Download(const std::string& url,
                                            float timeOut = DOWNLOAD_TIME_OUT);
  // Download, then the bytes into the data folder under fileName (a plain name or a
  // path below the data folder). Nothing is written when either step fails.
  static std::optional<WebRequest> DownloadSave(const std::string& url,
                                                const std::string& fileName);
  static std::optional<WebRequest> DownloadSave(const std::string& url, const std::string& folder,
                                                const std::string& fileName);
  // Downloads a picture into tex; on failure tex holds a 256 x 256 placeholder.
  static std::optional<WebRequest> DownloadToTexture(const std::string& url,
                                                     std::shared_ptr<ember::Texture2D>& tex);

  // --- the platform's services ------------------------------------------------------------
  // The defaults (desktop browser, clipboard share) come back with every Statics reset.
  static void SetUrlOpener(std::unique_ptr<UrlOpener> opener);
  static void SetShareSheet(std::unique_ptr<ShareSheet> sheet);
  static UrlOpener& GetUrlOpener();
  static ShareSheet& GetShareSheet();

  static MIO* Find();
  static void ResetStatics();
};

}  // namespace common

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cmath>
#include <mutex>

#include "common/system/custom_certificate_handler.h"
#include "common/system/mio.h"
#include "engine/core/debug.h"
#include "engine/render/texture2d.h"

using namespace ember;

namespace common {

namespace {

struct Sink {
  std::vector<uint8_t>* data;
  size_t limit;
  bool overflow = false;
};

size_t Write(char* ptr, size_t size, size_t n, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t bytes = size * n;
  if (sink->data->size() + bytes > sink->limit) {
    sink->overflow = true;
    return 0;  // curl stops the transfer with a write error
  }
  sink->data->insert(sink->data->end(), ptr, ptr + bytes);
  return bytes;
}

bool IsWebAddress(const std::string& url) {
  auto starts = [&](const char* p) {
    const size_t n = std::strlen(p);
    if (url.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::optional<WebRequest> MIO::Download(const std::string& url, float timeOut) {
  if (!IsWebAddress(url)) {
    Debug::LogError("Download: refused '{}' (only http and https)", url);
    return std::nullopt;
  }
  if (!(timeOut > 0.0f) || !std::isfinite(timeOut)) timeOut = DOWNLOAD_TIME_OUT;
  GlobalInit();
  CURL* c = curl_easy_init();
  if (!c) {
    Debug::LogError("Download: no curl handle for {}", url);
    return std::nullopt;
  }
  WebRequest req;
  req.url = url;
  Sink sink{&req.data, downloadMaxBytes};
  char error[CURL_ERROR_SIZE] = {0};
  const long ms = std::max(1L, static_cast<long>(std::lround(timeOut * 1000.0f)));

  bool ok = curl_easy_setopt(c, CURLOPT_URL, url.c_str()) == CURLE_OK;
  ok = ok && CustomCertificateHandler::Apply(c);
  ok = ok && curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok = ok && curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok = ok && curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
  ok = ok && curl_easy_setopt(c, CURLOPT_MAXREDIRS, long(DOWNLOAD_MAX_REDIRECTS)) == CURLE_OK;
  ok = ok && curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, ms) == CURLE_OK;
  ok = ok && curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, ms) == CURLE_OK;
  ok = ok && curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
  ok = ok && curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L) == CURLE_OK;
  ok = ok && curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE,
                              static_cast<curl_off_t>(downloadMaxBytes)) == CURLE_OK;
  ok = ok && curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Write) == CURLE_OK;
  ok = ok && curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink) == CURLE_OK;
  ok = ok && curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error) == CURLE_OK;
  if (!ok) {
    Debug::LogError("Download: could not set up the request for {}", url);
    curl_easy_cleanup(c);
    return std::nullopt;
  }

  const CURLcode rc = curl_easy_perform(c);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &req.responseCode);
  char* last = nullptr;
  if (curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &last) == CURLE_OK && last) req.finalUrl = last;
  const bool verified = CustomCertificateHandler::ValidateCertificate(c);
  curl_easy_cleanup(c);

  if (rc != CURLE_OK || !verified) {
    const std::string why = sink.overflow ? "the answer is larger than the limit"
                            : error[0]    ? std::string(error)
                                          : std::string(curl_easy_strerror(rc));
    Debug::LogError("Download: {} failed: {}", url, why);
    return std::nullopt;
  }
  return req;
}

std::optional<WebRequest> MIO::DownloadSave(const std::string& url, const std::string& fileName) {
  return DownloadSave(url, Application::persistentDataPath(), fileName);
}

std::optional<WebRequest> MIO::DownloadSave(const std::string& url, const std::string& folder,
                                            const std::string& fileName) {
  // Checked before anything is fetched: a name that leaves its folder is never written.
  auto path = PathInFolder(folder, fileName);
  if (!path) {
    Debug::LogError("DownloadSave: refused the file name '{}' (it must stay inside {})", fileName,
                    folder);
    return std::nullopt;
  }
  auto req = Download(url, DOWNLOAD_TIME_OUT);
  if (!req) return std::nullopt;
  if (!FileSaveBinary(*path, req->data)) return std::nullopt;
  return req;
}

std::optional<WebRequest> MIO::DownloadToTexture(const std::string& url,
                                                 std::shared_ptr<Texture2D>& tex) {
  tex = std::make_shared<Texture2D>(256, 256, Color32(255, 255, 255, 255));
  auto req = Download(url, DOWNLOAD_TIME_OUT);
  if (!req) return std::nullopt;
  auto pic = std::make_shared<Texture2D>();
  if (!pic->LoadImage(req->data)) {
    Debug::LogError("DownloadToTexture: {} is not a picture", url);
    return std::nullopt;
  }
  pic->Apply();
  tex = pic;
  return req;
}

}  // namespace common

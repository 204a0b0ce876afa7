/*
 * Turns on curl's peer and host-name checks before a transfer and reads the verify result
 * afterwards.
 */
#include "common/system/custom_certificate_handler.h"

#include <curl/curl.h>

namespace common {

bool CustomCertificateHandler::Apply(void* curlHandle) {
  CURL* c = static_cast<CURL*>(curlHandle);
  bool ok = curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
  // The call stands before "&& ok" so that it runs even when the first option was refused.
  ok = curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK && ok;
  return ok;
}

bool CustomCertificateHandler::ValidateCertificate(void* curlHandle) {
  long result = -1;
  if (curl_easy_getinfo(static_cast<CURL*>(curlHandle), CURLINFO_SSL_VERIFYRESULT, &result) !=
      CURLE_OK)
    return false;
  return result == 0;
}

}  // namespace common

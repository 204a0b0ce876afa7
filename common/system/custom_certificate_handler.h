#pragma once

#include <string>

namespace common {

// The certificate check of every download: the standard one (chain of trust to the
// system's authorities and the host name), nothing looser. PUB_KEY is kept for a pinned
// key; it is empty and takes no part in the decision.
class CustomCertificateHandler {
 public:
  static inline std::string PUB_KEY;

  // Sets the verification options on a curl easy handle. False if curl refused one,
  // in which case the download must not go ahead.
  static bool Apply(void* curlHandle);
  // Whether a finished transfer's verification passed (curl's SSL verify result).
  static bool ValidateCertificate(void* curlHandle);
};

}  // namespace common

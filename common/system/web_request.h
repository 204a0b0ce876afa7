#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace common {

// A finished web request: where it ended up and what came back.
struct WebRequest {
  std::string url;        // the address asked for
  std::string finalUrl;   // after redirects
  long responseCode = 0;  // HTTP status
  std::vector<uint8_t> data;
  std::string text() const { return std::string(data.begin(), data.end()); }
};

}  // namespace common

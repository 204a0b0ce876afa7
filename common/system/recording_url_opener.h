#pragma once

#include <string>
#include <vector>

#include "common/system/url_opener.h"

namespace common {

// Remembers every address instead of opening it (tests, headless tools).
class RecordingUrlOpener : public UrlOpener {
 public:
  explicit RecordingUrlOpener(std::vector<std::string>* log) : log_(log) {}
  bool Open(const std::string& url) override {
    log_->push_back(url);
    return true;
  }

 private:
  std::vector<std::string>* log_;
};

}  // namespace common

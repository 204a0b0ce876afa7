/*
 * Appends each share to a list owned by the caller, which must be non-null and outlive the sheet.
 */
#pragma once

#include <string>
#include <vector>

#include "common/system/share_sheet.h"

namespace common {

// Remembers every share instead of showing anything (tests).
class RecordingShareSheet : public ShareSheet {
 public:
  struct Entry {
    std::string text, url, imagePath;
  };
  explicit RecordingShareSheet(std::vector<Entry>* log) : log_(log) {}
  void Share(const std::string& text, const std::string& url,
             const std::string& imagePath) override {
    // The initialiser follows the member order of Entry, so reordering its strings would mix them
    // up.
    log_->push_back({text, url, imagePath});
  }

 private:
  std::vector<Entry>* log_;
};

}  // namespace common

#pragma once

#include <string>

namespace common {

// The system's share sheet: a text, a link (may be empty) and optionally the path of a
// picture. Nothing comes back from it.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void Share(const std::string& text, const std::string& url,
                     const std::string& imagePath) = 0;
};

}  // namespace common

#pragma once

#include <string>

namespace common {

// Hands an address to the system (the browser, a store app). MIO owns the installed one;
// tests install a recording stand-in.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the system refused it; nothing else comes back.
  virtual bool Open(const std::string& url) = 0;
};

}  // namespace common

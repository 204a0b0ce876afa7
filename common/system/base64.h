#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace common {

// Standard Base64 (RFC 4648, with padding).
class Base64 {
 public:
  static std::string Encode(const std::vector<uint8_t>& bytes);
  // None for anything that is not canonical padded Base64 (wrong length, a stray
  // character, bits set after the last byte).
  static std::optional<std::vector<uint8_t>> Decode(const std::string& text);
};

}  // namespace common

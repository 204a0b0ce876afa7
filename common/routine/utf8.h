#pragma once

#include <string>

namespace common {

// UTF-8 to code points and back, losslessly: a byte that is not part of valid UTF-8
// decodes to U+DC80..U+DCFF (the byte + 0xDC00) and encodes back to that byte, so the
// text routines pass broken input through unchanged.
class Utf8 {
 public:
  static std::u32string Decode(const std::string& text);
  static std::string Encode(const std::u32string& codePoints);
  static void Append(std::string& out, char32_t codePoint);
};

}  // namespace common

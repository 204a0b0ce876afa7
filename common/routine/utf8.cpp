/*
 * Converts between UTF-8 and code points without losing bytes that are not valid UTF-8. Decode
 * takes one sequence at a time and turns a byte it cannot use into an escape code point; Append
 * recognises these and writes the byte back. Encode is Append run over a whole string.
 */
#include "common/routine/utf8.h"

namespace common {

namespace {
constexpr char32_t ESCAPE_BASE = 0xDC00;

bool IsContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}
}  // namespace

std::u32string Utf8::Decode(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    // A len left at 0 marks a byte that cannot start a sequence; min is the smallest code point
    // that needs the chosen length.
    size_t len = 0;
    char32_t cp = 0, min = 0;
    if (b0 < 0x80) {
      len = 1, cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      len = 4, cp = b0 & 0x07, min = 0x10000;
    }
    bool valid = len > 0 && i + len <= n;
    for (size_t k = 1; valid && k < len; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      valid = IsContinuation(b);
      // The bytes E3 81 82 build up 0x3, 0xC1 and finally 0x3042, あ.
      cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not valid UTF-8.
    valid = valid && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    if (!valid) {
      // Only one byte is given up, so the next can start its own sequence: C3 41 gives U+DCC3,
      // then A.
      out.push_back(ESCAPE_BASE + b0);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
  // Has to come before the three-byte branch, which would write the escapes out as encoded
  // surrogates. Decode refuses real surrogates, so the two cannot be confused.
  if (cp >= ESCAPE_BASE + 0x80 && cp <= ESCAPE_BASE + 0xFF) {
    out.push_back(static_cast<char>(cp - ESCAPE_BASE));
  } else if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Utf8::Encode(const std::u32string& codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t cp : codePoints) Append(out, cp);
  return out;
}

}  // namespace common

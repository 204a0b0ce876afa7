#pragma once

#include <string>

namespace common {

// Small text routines for Japanese text: kana and width conversions, kanji numerals,
// string helpers, clock and duration strings. Texts are UTF-8 and every routine works
// on code points; bytes that are not valid UTF-8 pass through unchanged.
class MyText {
 public:
  // Half-width katakana to full-width; a half-width kana with a (semi-)voiced mark that
  // has a precomposed form becomes that one character (ｶﾞ -> ガ).
  static std::string ConvertToZenkakuKana(const std::string& txt);
  // Full-width katakana to hiragana (ヴ -> ぶ); ヮヰヱヵヶ and ー stay.
  static std::string ConvertToHiragana(const std::string& txt);
  // num in kanji numerals (1005 -> 千五); 0 is 零, a negative number gives "".
  // Meant for 0..99999; larger numbers carry the ten-thousands digits before 万.
  static std::string ConvertKansuuji(int num);
  // Full-width digits, Latin letters, colon, hyphen-minus and the ideographic space to
  // ASCII; everything else stays.
  static std::string ConvertToHankaku(const std::string& txt);
  // Every character of the full-width block U+FF01..U+FF5E to ASCII, and back. Other
  // characters are left as they are.
  static std::string ToHankaku(const std::string& txt);
  static std::string ToZenkaku(const std::string& txt);
  // txt without any of the characters of st.
  static std::string Banishies(const std::string& txt, const std::string& st);
  // The text between the last ")" and the last "(" before it; "" when there is none.
  static std::string GetInParenthesis(const std::string& txt);
  // Whether any character of moj occurs in txt.
  static bool InString(const std::string& txt, const std::string& moj);
  // How many times the character c occurs in s.
  static int CountChar(const std::string& s, char32_t c);
  // "HH:MM:SS.s" for a duration in seconds; hours are not limited to 24. The seconds
  // are rounded after the modulo, so 119.96 gives "00:01:60.0". Negative or non-finite
  // durations count as 0.
  static std::string GetTimeString(float tim);
  // "DD HH:MM:SS.s": days, then hours modulo 24, minutes and seconds as above.
  static std::string GetDateString(float tim);
};

}  // namespace common

/*
 * Converts Japanese text between kana and character widths, writes numbers in kanji, and offers
 * small search and duration helpers. The routines that work on characters decode the UTF-8 text to
 * code points, change or filter these and encode the result. One-to-one conversions share
 * MapChars, while ConvertToZenkakuKana has its own loop because two characters can become one.
 * Both duration strings come from ClockString.
 */
#include "common/routine/my_text.h"

#include <fmt/format.h>

#include <cmath>
#include <string_view>

#include "common/routine/utf8.h"

namespace common {

namespace {

constexpr char32_t HALF_KANA_FIRST = 0xFF66;   // ｦ
constexpr char32_t HALF_VOICED = 0xFF9E;       // ﾞ
constexpr char32_t HALF_SEMI_VOICED = 0xFF9F;  // ﾟ

// Full-width forms of ｦ (U+FF66) to ﾝ (U+FF9D), in code order.
constexpr char32_t FULL_KANA[] = {
    0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, 0x30A2,
    0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9,
    0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE,
    0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6,
    0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3};

// The upper end is exclusive because HALF_VOICED directly follows the last kana; the 56 code
// points in the range match the 56 entries of FULL_KANA, which is indexed with them.
bool IsHalfKana(char32_t c) {
  return c >= HALF_KANA_FIRST && c < HALF_VOICED;
}

// The precomposed form of a full-width kana followed by a (semi-)voiced mark, or 0.
char32_t Composed(char32_t full, char32_t mark) {
  if (mark == HALF_VOICED) {
    // ヴ does not directly follow ウ in code order, so the step rules below cannot reach it.
    if (full == U'ウ') return U'ヴ';
    if (full >= U'カ' && full <= U'ト' && full != U'ッ') {
      // カ..ト step by two (ガ follows カ), except around ッ: ツ is one past ッ.
      const bool odd = full >= U'ツ' ? (full - U'ツ') % 2 == 0 : (full - U'カ') % 2 == 0;
      // Here odd means that a voiced form lies one code point up. チ is 22 above カ, an even
      // distance, so it gives ヂ; ナ and later kana never get here.
      return odd ? full + 1 : 0;
    }
    // ハ to ホ come in threes of plain, voiced and semi-voiced. ヒ is 3 above ハ and therefore plain:
    // it gives ビ here and ピ with the other mark.
    if (full >= U'ハ' && full <= U'ホ' && (full - U'ハ') % 3 == 0) return full + 1;
  } else if (mark == HALF_SEMI_VOICED) {
    if (full >= U'ハ' && full <= U'ホ' && (full - U'ハ') % 3 == 0) return full + 2;
  }
  return 0;
}

// The 81 katakana that have a hiragana 0x60 below (ヴ is handled apart).
constexpr std::u32string_view HIRAGANA_ABLE =
    U"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン"
    U"ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポァィゥェォッャュョ";

// Distance from an ASCII character to its full-width form: A is 0x41 and Ａ is 0xFF21. The
// ideographic space 0x3000 does not follow it and needs its own case.
constexpr char32_t FULL_SHIFT = 0xFEE0;

bool IsFullWidthAscii(char32_t c) {
  return c >= 0xFF01 && c <= 0xFF5E;
}

// Narrower than IsFullWidthAscii, as marks such as ！ stay full-width, but the ideographic space is
// included.
bool IsHankakuConvertible(char32_t c) {
  return (c >= U'０' && c <= U'９') || (c >= U'Ａ' && c <= U'Ｚ') || (c >= U'ａ' && c <= U'ｚ') ||
         c == U'：' || c == U'－' || c == 0x3000;
}

template <typename Fn>
std::string MapChars(const std::string& txt, Fn fn) {
  // Invalid bytes reach fn as escape code points, so fn has to return those unchanged for the
  // bytes to survive.
  std::u32string cps = Utf8::Decode(txt);
  for (char32_t& c : cps) c = fn(c);
  return Utf8::Encode(cps);
}

// Hours (at least two digits), minutes and seconds with one decimal. Durations below
// zero, or not numbers at all, read as 0; the cap keeps the hours in range.
std::string ClockString(double t, bool withDays) {
  // NaN < 0.0 is false, so only the isfinite test catches it. Infinity becomes 0 as well, not the
  // cap.
  if (!std::isfinite(t) || t < 0.0) t = 0.0;
  t = std::min(t, 1e15);
  // Each field is taken from the whole duration. 93784.5 seconds hold 26 hours, 1563 % 60 = 3
  // minutes and 4.5 seconds: "26:03:04.5", or "01 02:03:04.5" with days.
  const auto totalHours = static_cast<long long>(t / 3600.0);
  const auto minutes = static_cast<long long>(t / 60.0) % 60;
  const double seconds = std::fmod(t, 60.0);
  if (withDays)
    return fmt::format("{:02} {:02}:{:02}:{:04.1f}", static_cast<long long>(t / 86400.0),
                       totalHours % 24, minutes, seconds);
  return fmt::format("{:02}:{:02}:{:04.1f}", totalHours, minutes, seconds);
}

}  // namespace

std::string MyText::ConvertToZenkakuKana(const std::string& txt) {
  const std::u32string in = Utf8::Decode(txt);
  std::u32string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const char32_t c = in[i];
    if (IsHalfKana(c)) {
      const char32_t full = FULL_KANA[c - HALF_KANA_FIRST];
      // Looks one character ahead, with the bounds test first. If the pair composes, the mark is
      // consumed together with the kana; otherwise the next turn of the loop handles it.
      const char32_t composed = i + 1 < in.size() ? Composed(full, in[i + 1]) : 0;
      if (composed) {
        out.push_back(composed);
        ++i;
      } else {
        out.push_back(full);
      }
    } else if (c == HALF_VOICED) {
      // A mark that joined no kana becomes a full-width mark of its own, so ｱﾞ gives the two
      // characters ア゛.
      out.push_back(0x309B);
    } else if (c == HALF_SEMI_VOICED) {
      out.push_back(0x309C);
    } else {
      out.push_back(c);
    }
  }
  return Utf8::Encode(out);
}

std::string MyText::ConvertToHiragana(const std::string& txt) {
  return MapChars(txt, [](char32_t c) -> char32_t {
    // HIRAGANA_ABLE leaves ヴ out: the shift by 0x60 would give ゔ, whereas ぶ is wanted here.
    if (c == U'ヴ') return U'ぶ';
    return HIRAGANA_ABLE.find(c) != std::u32string_view::npos ? c - 0x60 : c;
  });
}

std::string MyText::ConvertKansuuji(int num) {
  if (num == 0) return "零";
  if (num < 0) return "";
  // From 100000 on, the loop below would step past 万, the last entry of PLACES.
  if (num > 99999) {
    // Beyond the four place characters the ten-thousands group is written in front.
    const int low = num % 10000;
    // 123456 splits into 12 and 3456, giving 十二万三千四百五十六. A low group of 0 is left out, since the
    // recursive call would write 零 for it.
    return ConvertKansuuji(num / 10000) + "万" + (low ? ConvertKansuuji(low) : "");
  }
  static constexpr std::string_view DIGITS[] = {"○",  "一", "二", "三", "四",
                                                "五", "六", "七", "八", "九"};
  static constexpr std::string_view PLACES[] = {"", "十", "百", "千", "万"};
  std::string text;
  for (int place = 0; num > 0; ++place, num /= 10) {
    const int d = num % 10;
    if (d == 0) continue;  // a zero digit leaves no part at all
    // A 1 is written only in the ones place: 11 gives 一, then a bare 十, so 十一.
    std::string part = (place > 0 && d == 1) ? std::string(PLACES[place])
                                             : std::string(DIGITS[d]) + std::string(PLACES[place]);
    // The digits come from the ones upward, so each new part goes in front.
    text = part + text;
  }
  return text;
}

std::string MyText::ConvertToHankaku(const std::string& txt) {
  return MapChars(txt, [](char32_t c) -> char32_t {
    if (!IsHankakuConvertible(c)) return c;
    return c == 0x3000 ? U' ' : c - FULL_SHIFT;
  });
}

std::string MyText::ToHankaku(const std::string& txt) {
  return MapChars(txt, [](char32_t c) { return IsFullWidthAscii(c) ? c - FULL_SHIFT : c; });
}

std::string MyText::ToZenkaku(const std::string& txt) {
  return MapChars(txt, [](char32_t c) { return (c >= 0x21 && c <= 0x7E) ? c + FULL_SHIFT : c; });
}

std::string MyText::Banishies(const std::string& txt, const std::string& st) {
  // Whole code points are compared, so a multi-byte character in st cannot match a fragment of
  // another character.
  const std::u32string banned = Utf8::Decode(st);
  std::u32string out;
  for (char32_t c : Utf8::Decode(txt))
    if (banned.find(c) == std::u32string::npos) out.push_back(c);
  return Utf8::Encode(out);
}

std::string MyText::GetInParenthesis(const std::string& txt) {
  // Both marks are ASCII, so byte positions are character boundaries.
  const size_t close = txt.rfind(')');
  // With close at 0, close - 1 would wrap to the largest size_t and the search for "(" would cover
  // the whole text.
  if (close == std::string::npos || close == 0) return "";
  const size_t open = txt.rfind('(', close - 1);
  if (open == std::string::npos) return "";
  // Nested pairs are not balanced: "a(b(c))" gives "c)".
  return txt.substr(open + 1, close - open - 1);
}

bool MyText::InString(const std::string& txt, const std::string& moj) {
  const std::u32string text = Utf8::Decode(txt);
  for (char32_t c : Utf8::Decode(moj))
    if (text.find(c) != std::u32string::npos) return true;
  return false;
}

int MyText::CountChar(const std::string& s, char32_t c) {
  int count = 0;
  for (char32_t x : Utf8::Decode(s)) count += x == c ? 1 : 0;
  return count;
}

std::string MyText::GetTimeString(float tim) {
  return ClockString(tim, false);
}

std::string MyText::GetDateString(float tim) {
  return ClockString(tim, true);
}

}  // namespace common

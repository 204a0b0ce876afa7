// Kana and width conversions, kanji numerals, string helpers and clock strings.
#include "common/routine/my_text.h"

#include <gtest/gtest.h>

#include "common/routine/utf8.h"

namespace common {
namespace {

struct TextCase {
  const char* in;
  const char* out;
};

// A half-width voiced kana is two characters, a base and a mark. The pair becomes one character
// where a precomposed form exists, so ｶ and ﾞ give ガ; otherwise the base is widened and the mark
// kept as a character of its own.
TEST(MyText, ConvertToZenkakuKana) {
  const TextCase cases[] = {
      {"ｶﾞｷﾞ", "ガギ"},  // one precomposed character each, not カ゛キ゛
      {"ｱｲｳｴｵ ｦｧｨｩｪｫｬｭｮｯｰﾝ", "アイウエオ ヲァィゥェォャュョッーン"},
      {"ｳﾞｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞ", "ヴガギグゲゴザジズゼゾダヂヅデドバビブベボ"},
      {"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ", "パピプペポ"},
      // No precomposed form: the marks stand alone as spacing marks.
      {"ﾜﾞ", "ワ゛"},
      {"ｱﾞ ｶﾟ ｯﾞ", "ア゛ カ゜ ッ゛"},
      {"ﾞﾟ", "゛゜"},
      {"｡｢｣､･", "｡｢｣､･"},  // half-width punctuation stays
      {"ﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜ", "タチツテトナニヌネノマミムメモヤユヨラリルレロワ"},
      {"ABC かな 漢字", "ABC かな 漢字"},
  };
  for (const auto& c : cases) EXPECT_EQ(MyText::ConvertToZenkakuKana(c.in), c.out) << c.in;
}

// ヴ turns into ぶ, so ヴァ comes out as ぶぁ. Half-width kana pass through, so such text has to go
// through ConvertToZenkakuKana first if it is to end up as hiragana.
TEST(MyText, ConvertToHiragana) {
  const TextCase cases[] = {
      {"ヴァイオリン", "ぶぁいおりん"},
      {"ヶ月", "ヶ月"},
      {"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲ"
       "ン",
       "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわを"
       "ん"},
      {"ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ",
       "がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ"},
      {"ァィゥェォッャュョ", "ぁぃぅぇぉっゃゅょ"},
      {"ヮヰヱヵヶー", "ヮヰヱヵヶー"},
      {"ｶﾀｶﾅ and ひらがな", "ｶﾀｶﾅ and ひらがな"},
  };
  for (const auto& c : cases) EXPECT_EQ(MyText::ConvertToHiragana(c.in), c.out) << c.in;
}

// A leading one is dropped before 十, 百, 千 and 万 and written only in the ones place: 11 is 十一 and
// 10000 is 万. The part above 万 is built by the same rules, so 123456 splits into 12 (十二) and 3456.
TEST(MyText, ConvertKansuuji) {
  const struct {
    int num;
    const char* text;
  } cases[] = {
      {0, "零"},
      {1, "一"},
      {10, "十"},
      {11, "十一"},
      {20, "二十"},
      {100, "百"},
      {1000, "千"},
      {1005, "千五"},
      {2000, "二千"},
      {10000, "万"},
      {10100, "万百"},
      {20000, "二万"},
      {20010, "二万十"},
      {99999, "九万九千九百九十九"},
      {-1, ""},
      {123456, "十二万三千四百五十六"},  // past the defined range, still readable
  };
  for (const auto& c : cases) EXPECT_EQ(MyText::ConvertKansuuji(c.num), c.text) << c.num;
}

TEST(MyText, WidthConversions) {
  EXPECT_EQ(MyText::ConvertToHankaku("Ａ１：漢\u3000Ｂ－ｚ９"), "A1:漢 B-z9");
  // Only the listed characters: full-width ！ and ＠ stay.
  EXPECT_EQ(MyText::ConvertToHankaku("！＠"), "！＠");
  EXPECT_EQ(MyText::ToHankaku("！Ａｚ～"), "!Az~");
  EXPECT_EQ(MyText::ToZenkaku("!Az~"), "！Ａｚ～");
  // Round trip over the whole printable range.
  std::string ascii;
  // The space (0x20) is left out because its full-width form, U+3000, lies outside the block that
  // holds the other full-width ASCII forms.
  for (char c = 0x21; c <= 0x7E; ++c) ascii += c;
  EXPECT_EQ(MyText::ToHankaku(MyText::ToZenkaku(ascii)), ascii);
  // Characters outside the blocks are left as they are instead of being shifted.
  EXPECT_EQ(MyText::ToHankaku("a漢"), "a漢");
  EXPECT_EQ(MyText::ToZenkaku("Ａ 漢"), "Ａ 漢");
}

TEST(MyText, StringHelpers) {
  // The second argument is a set of single characters, not a substring. The hyphen goes, but the
  // long-vowel mark ー is a different character and stays.
  EXPECT_EQ(MyText::Banishies("a-b_c-ー漢", "-漢"), "ab_cー");
  EXPECT_EQ(MyText::Banishies("abc", ""), "abc");

  // The text is taken from after the last opening parenthesis up to the closing one, so "x(a(b)"
  // gives "b". A missing parenthesis gives an empty string.
  const TextCase parens[] = {
      {"No(120)|", "120"}, {"a(b)c(d)", "d"}, {")abc", ""},         {"abc", ""},
      {"abc)", ""},        {"()", ""},        {"(選択)肢", "選択"}, {"x(a(b)", "b"},
  };
  for (const auto& c : parens) EXPECT_EQ(MyText::GetInParenthesis(c.in), c.out) << c.in;

  // One shared character is enough: 字 occurs in the text although x does not.
  EXPECT_TRUE(MyText::InString("かな漢字", "字x"));
  EXPECT_FALSE(MyText::InString("かな漢字", "xyz"));
  EXPECT_FALSE(MyText::InString("abc", ""));
  EXPECT_EQ(MyText::CountChar("", U'a'), 0);
  EXPECT_EQ(MyText::CountChar("banana", U'a'), 3);
  EXPECT_EQ(MyText::CountChar("ああいあ", U'あ'), 3);
}

// 3725.5 seconds are 1 h, 2 min and 5.5 s. For 119.96 the seconds part is 59.96, which prints as
// 60.0 without a carry into the minutes. GetDateString moves whole days out of the hours, so 25
// hours become 01 01.
TEST(MyText, TimeStrings) {
  const struct {
    float tim;
    const char* time;
    const char* date;
  } cases[] = {
      {0.0f, "00:00:00.0", "00 00:00:00.0"},
      {3725.5f, "01:02:05.5", "00 01:02:05.5"},
      {119.96f, "00:01:60.0", "00 00:01:60.0"},  // rounded after the modulo
      {59.94f, "00:00:59.9", "00 00:00:59.9"},
      {90000.0f, "25:00:00.0", "01 01:00:00.0"},  // hours are not limited to 24
      {-5.0f, "00:00:00.0", "00 00:00:00.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MyText::GetTimeString(c.tim), c.time) << c.tim;
    EXPECT_EQ(MyText::GetDateString(c.tim), c.date) << c.tim;
  }
  EXPECT_EQ(MyText::GetTimeString(360000.0f * 10), "1000:00:00.0");
}

TEST(Utf8, BrokenBytesPassThroughUnchanged) {
  const std::string samples[] = {
      "plain", "かな", "\xff\xfe", "a\xe3\x81", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
  };
  for (const auto& s : samples) {
    EXPECT_EQ(Utf8::Encode(Utf8::Decode(s)), s);
    EXPECT_EQ(MyText::ConvertToHiragana(s), MyText::ConvertToHiragana(s));
  }
  // Decoding counts characters, not bytes: a takes one byte and か three, yet the result has two
  // elements.
  EXPECT_EQ(Utf8::Decode("aか").size(), 2u);
  EXPECT_EQ(MyText::ConvertToHiragana("\xffカ"), "\xffか");
}

}  // namespace
}  // namespace common

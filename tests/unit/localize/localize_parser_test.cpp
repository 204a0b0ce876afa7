// The pure rules under the language files: lines, references and placeholders.
#include "common/system/localize_parser.h"

#include <gtest/gtest.h>

namespace common {
namespace {

using Lines = std::vector<std::string>;

// Checks the string functions of LocalizeParser with tables of inputs and expected outputs,
// without an app or files. They split a text into lines, turn a written backslash-n into a line
// feed, expand <%Key%> references from a table, and fill <%%Name> placeholders from a
// comma-separated list.
TEST(LocalizeParser, SplitLinesAtEveryKindOfLineEnd) {
  // A line end closes a line and does not open a new one: "\n" gives one empty line and "" gives
  // none. CR LF counts as a single end, so "a\n\r\nb" has one empty line in the middle.
  struct Case {
    const char* text;
    Lines lines;
  } cases[] = {
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\r\nb", {"a", "", "b"}},
      {"\xEF\xBB\xBF"
       "a\n",
       {"a"}},  // byte-order mark dropped
      {"", {}},
      {"\n", {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalizeParser::SplitLines(c.text), c.lines) << c.text;
}

TEST(LocalizeParser, UnescapeOnlyBackslashN) {
  EXPECT_EQ(LocalizeParser::Unescape(R"(a\nb)"), "a\nb");
  EXPECT_EQ(LocalizeParser::Unescape(R"(a\tb\\)"), R"(a\tb\\)");
  // A lone backslash at the end has no character after it to look at and must come back unchanged.
  EXPECT_EQ(LocalizeParser::Unescape(R"(\)"), R"(\)");
}

TEST(LocalizeParser, ReferencesFollowChainsButNeverRunAway) {
  // Fully expanded, D would be 2 x 2 x 2 = 8 copies of G, or 48000 characters, about three times
  // the bound checked below.
  const std::map<std::string, std::string> table{
      {"A", "a<%B%>"},     {"B", "b<%C%>"},
      {"C", "c"},                            // a chain
      {"X", "x<%Y%>"},     {"Y", "y<%X%>"},  // a cycle
      {"D", "<%E%><%E%>"}, {"E", "<%F%><%F%>"},
      {"F", "<%G%><%G%>"}, {"G", std::string(6000, 'g')},  // doubling past the bound
  };
  struct Case {
    const char* text;
    const char* resolved;
  } cases[] = {
      {"<%A%>!", "abc!"},
      {"<%X%>", "xy<%X%>"},
      {"<%Nope%> <%%Name> <%C%>", "<%Nope%> <%%Name> c"},
      {"<%%C%>", "<%%C%>"},  // a placeholder-like text is no reference
      {"<%C%", "<%C%"},
  };
  // In the cycle X gives x, Y gives y, and the second X stays as text, which makes xy<%X%>.
  for (const auto& c : cases)
    EXPECT_EQ(LocalizeParser::ResolveReferences(c.text, table), c.resolved) << c.text;
  const std::string big = LocalizeParser::ResolveReferences("<%D%>", table);
  EXPECT_LE(big.size(), 16u * 1024);
  EXPECT_NE(big.find("<%"), std::string::npos);  // what did not fit stays a reference
}

TEST(LocalizeParser, ReplacementsByPairs) {
  // One variable serves all cases, so the even list that follows "A,1,B" also shows that the call
  // sets the flag back to false.
  bool odd = false;
  struct Case {
    const char* text;
    const char* list;
    const char* out;
    bool odd;
  } cases[] = {
      {"<%%A> and <%%A>", "A,1", "1 and 1", false},
      {"<%%A><%%B>", "A,1,B,2", "12", false},
      {"<%%A><%%B>", "A,1,B", "1<%%B>", true},
      {"<%%A>", "A,", "", false},
      {"<%%A>", "", "<%%A>", false},
      {"<%%A>", "A,<%%A>", "<%%A>", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LocalizeParser::ApplyReplacements(c.text, c.list, odd), c.out) << c.list;
    EXPECT_EQ(odd, c.odd) << c.list;
  }
}

}  // namespace
}  // namespace common

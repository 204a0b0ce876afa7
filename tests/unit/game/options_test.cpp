// The command line: one table makes the parser, --help and the man page; bad values end
// the program with one line naming the option and exit status 2.
#include "game/options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/run_program.h"
#include "tests/support/source_paths.h"

namespace {

using game::CommandLine;
using game::ParseCommandLine;

// Builds the argument list as main would get it, with the program name first. The pointers in argv
// lead into the strings of args, so the name is inserted before they are taken and args must not
// change after that.
CommandLine Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "emberfall");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// One option as the help or the man page shows it: the head is the name with its value, the text
// is the description put together on one line. Both readers return this type so that their results
// can be compared directly.
struct Entry {
  std::string head, text;
  bool operator==(const Entry&) const = default;
};
// Lets gtest print an entry in readable form when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Entry& e) {
  return os << "[" << e.head << "] " << e.text;
}

// Cuts spaces only, not tabs or line ends. A string with nothing but spaces gives an empty one.
std::string Trim(const std::string& s) {
  auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// "  --stage N     Start ..." with its wrapped continuation lines.
std::vector<Entry> HelpEntries(const std::string& help) {
  // Only the lines between "Options:" and the next empty line count. A line starting with two
  // spaces and "--" opens an entry; any other line there goes on with the last one.
  std::vector<Entry> entries;
  std::istringstream in(help);
  std::string line;
  bool inOptions = false;
  while (std::getline(in, line)) {
    if (line == "Options:") {
      inOptions = true;
    } else if (!inOptions) {
      continue;
    } else if (line.empty()) {
      break;
    } else if (line.rfind("  --", 0) == 0) {
      // The search starts behind the indent, and the first double space ends the head. In the
      // example above the single space in "--stage N" does not split it. With no double space the
      // text comes from the lines that follow.
      auto gap = line.find("  ", 2);
      entries.push_back({Trim(line.substr(0, gap)), gap == std::string::npos ? "" : Trim(line.substr(gap))});
    } else if (!entries.empty()) {
      auto& t = entries.back().text;
      // Wrapped lines are joined with one space, so the two sources may break their lines at
      // different places and still be equal.
      t += (t.empty() ? "" : " ") + Trim(line);
    }
  }
  return entries;
}

// Undoes the roff escapes that can stand in an option or its text: font changes and \& vanish, \-
// becomes a hyphen and \e a backslash. So \fB\-\-stage\fR becomes --stage. Another escape keeps
// its backslash and would show up as a difference.
std::string Unroff(std::string s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      char c = s[i + 1];
      if (c == 'f' && i + 2 < s.size()) { i += 2; continue; }
      if (c == '-') { out += '-'; ++i; continue; }
      if (c == 'e') { out += '\\'; ++i; continue; }
      if (c == '&') { ++i; continue; }
    }
    out += s[i];
  }
  return out;
}

// ".TP", the option line, then its text, in the OPTIONS section.
std::vector<Entry> ManEntries(const std::string& man) {
  // Works like a small state machine. The OPTIONS heading switches it on and the next heading ends
  // it; .TP makes the next line a head, and plain lines after that are added to its text.
  std::vector<Entry> entries;
  std::istringstream in(man);
  std::string line;
  bool inOptions = false, wantHead = false;
  while (std::getline(in, line)) {
    if (line.rfind(".SH", 0) == 0) {
      if (inOptions) break;
      inOptions = line == ".SH OPTIONS";
    } else if (!inOptions) {
      continue;
    } else if (line == ".TP") {
      wantHead = true;
    } else if (wantHead) {
      entries.push_back({Unroff(line), ""});
      wantHead = false;
    } else if (!entries.empty() && line.rfind(".", 0) != 0) {
      auto& t = entries.back().text;
      t += (t.empty() ? "" : " ") + Unroff(line);
    }
  }
  return entries;
}

TEST(CommandLine, HelpAndManPageListTheSameOptions) {
  auto help = ember::test::RunProgram(ember::test::GameProgram(), {"--help"});
  ASSERT_EQ(help.status, 0) << help.err;
  std::ifstream file(std::string(EMBERFALL_BINARY_DIR) + "/dist/emberfall.6");
  ASSERT_TRUE(file) << "the build makes the man page";
  std::stringstream man;
  man << file.rdbuf();
  EXPECT_EQ(man.str().rfind(".TH EMBERFALL 6 ", 0), 0u) << "section 6";

  auto fromHelp = HelpEntries(help.out), fromMan = ManEntries(man.str());
  const auto& table = game::CommandLineOptions();
  // The sizes are compared first with ASSERT, because the loop uses one index for all three lists.
  // Going by index also means that the options must stand in the same order everywhere.
  ASSERT_EQ(fromHelp.size(), table.size());
  ASSERT_EQ(fromMan.size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(fromHelp[i], fromMan[i]);
    // An option without a value shows only its name; with the value N, "--stage" becomes "--stage
    // N".
    EXPECT_EQ(fromHelp[i].head, table[i].name + (table[i].value.empty() ? "" : " " + table[i].value));
    EXPECT_FALSE(fromHelp[i].text.empty()) << fromHelp[i];
  }
}

TEST(CommandLine, VersionPrintsTheVersion) {
  auto r = ember::test::RunProgram(ember::test::GameProgram(), {"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "emberfall " EMBERFALL_VERSION_STRING "\n");
  EXPECT_EQ(r.err, "");
}

// The args come without the program name, which Parse adds. The message is the whole line, without
// the line break that the program prints after it.
struct BadCase {
  std::vector<std::string> args;
  std::string message;
};

TEST(CommandLine, BadValuesAndUnknownOptionsAreUsageErrors) {
  const std::string stage = "emberfall: --stage N: expected a whole number from 1 to 5, got ";
  const std::string window =
      "emberfall: --window WxH: expected a size WxH from 160x120 to 7680x4320, either way up, got ";
  // Several values lie just outside a limit: 18446744073709551616 is one more than 64 bits can
  // hold, and 159 is one short of 160. 100x200 fails either way up, since its short side is under
  // 120.
  const BadCase cases[] = {
      {{"--stage", "6"}, stage + "'6'"},
      {{"--stage", "0"}, stage + "'0'"},
      {{"--stage", "abc"}, stage + "'abc'"},
      {{"--stage", "1abc"}, stage + "'1abc'"},
      {{"--stage", "3.9"}, stage + "'3.9'"},
      {{"--stage", "+2"}, stage + "'+2'"},
      {{"--stage=-1"}, stage + "'-1'"},
      {{"--stage"}, "emberfall: --stage needs a value N: a whole number from 1 to 5"},
      {{"--window", "12x"}, window + "'12x'"},
      {{"--window", "159x120"}, window + "'159x120'"},
      {{"--window", "100x200"}, window + "'100x200'"},
      {{"--window", "7681x4320"}, window + "'7681x4320'"},
      {{"--window", "1280x720x2"}, window + "'1280x720x2'"},
      {{"--frames", "-1"}, "emberfall: --frames N: expected a whole number from 0 to 2147483647, got '-1'"},
      {{"--seed", "18446744073709551616"},
       "emberfall: --seed S: expected a whole number from 0 to 18446744073709551615, got "
       "'18446744073709551616'"},
      {{"--language", "Klingon"},
       "emberfall: --language NAME: expected one of Japanese, English, Spanish, Indonesian, "
       "ChineseSimplified, ChineseTraditional, Korean, French, or a locale tag such as pt_BR, got "
       "'Klingon'"},
      {{"--language", "xx_YY"},
       "emberfall: --language NAME: expected one of Japanese, English, Spanish, Indonesian, "
       "ChineseSimplified, ChineseTraditional, Korean, French, or a locale tag such as pt_BR, got "
       "'xx_YY'"},
      {{"--assets="}, "emberfall: --assets needs a value DIR: a folder path"},
      {{"--script", ""}, "emberfall: --script FILE: expected a file path, got ''"},
      {{"--scene", "../etc"},
       "emberfall: --scene NAME: expected a scene name of letters, digits, '_', '-' and '/', got "
       "'../etc'"},
      {{"--bogus"}, "emberfall: unknown option '--bogus' (see emberfall --help)"},
      {{"--headless", "-x"}, "emberfall: unknown option '-x' (see emberfall --help)"},
      {{"stray"}, "emberfall: unexpected argument 'stray' (see emberfall --help)"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    // Names the arguments in each failure below, which would otherwise not tell the cases apart.
    SCOPED_TRACE(line);
    CommandLine cl = Parse(c.args);
    EXPECT_FALSE(cl.run);
    // The parser is asked first inside the test; the program started further down must then exit
    // with the same code, 2.
    EXPECT_EQ(cl.exitCode, game::USAGE_ERROR);
    EXPECT_EQ(cl.error, c.message);
    // The real program: the same line, status 2, before any window or log.
    auto r = ember::test::RunProgram(ember::test::GameProgram(), c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.message + "\n");
    EXPECT_EQ(r.out, "");
  }
}

// One line mixes the accepted forms: a value after a space or after "=", a capital X in the size,
// the lowest frame count and the highest seed. The stage is kept as text, so it is compared with
// "4".
TEST(CommandLine, GoodValuesReachTheOptions) {
  auto cl = Parse({"--headless", "--stage", "1", "--stage=4", "--window", "720X1280", "--frames",
                   "0", "--seed", "18446744073709551615", "--language", "ja_JP.UTF-8"});
  ASSERT_TRUE(cl.run) << cl.error;
  EXPECT_TRUE(cl.options.headless);
  EXPECT_EQ(cl.options.extra.at("stage"), "4") << "the last one counts";
  EXPECT_EQ(cl.options.width, 720);
  EXPECT_EQ(cl.options.height, 1280);
  EXPECT_EQ(cl.options.frames, 0);
  EXPECT_EQ(cl.options.seed, 18446744073709551615ull);
  EXPECT_EQ(cl.options.language, "ja_JP.UTF-8");

  // The smallest and the largest size are themselves allowed, upright as well as wide.
  for (const char* size : {"160x120", "120x160", "7680x4320", "4320x7680"})
    EXPECT_TRUE(Parse({"--window", size}).run) << size;
  // A language may be given by name in any case, by a short code or by a tag with a hyphen or
  // underscore. pt_BR passes although the list of names has no Portuguese.
  for (const char* lang : {"chinesetraditional", "French", "ko", "zh-Hant", "pt_BR"})
    EXPECT_TRUE(Parse({"--language", lang}).run) << lang;

  // A headless run is seeded 1 unless told; a screenshot alone stops after two frames.
  auto shot = Parse({"--headless", "--screenshot", "out.png"});
  EXPECT_EQ(shot.options.seed, 1u);
  EXPECT_EQ(shot.options.frames, 2);
  EXPECT_FALSE(Parse({}).options.headless);
}

}  // namespace

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/app/app.h"

namespace game {

// One command-line option. The table of them is the only description of the command
// line: the parser, --help and the man page are all made from it.
struct CommandLineOption {
  std::string name;     // "--stage"
  std::string value;    // what the value is called ("N"); "" for a flag
  std::string help;     // what it does
  std::string accepts;  // what a value must be ("a whole number from 1 to 5"); "" for a flag
  // Reads the value into the options; false when the value is not one it accepts.
  // Flags are called with "".
  std::function<bool(const std::string& value, ember::AppOptions& options)> apply;
};

const std::vector<CommandLineOption>& CommandLineOptions();

struct CommandLine {
  bool run = false;     // false: the program ends at once with exitCode
  int exitCode = 0;     // 0 after --help / --version, 2 for a usage error
  std::string out;      // for stdout (help, version)
  std::string error;    // one line for stderr
  std::string logFile;  // --log
  ember::AppOptions options;
};

// The exit status of a bad command line (the usage-error convention).
constexpr int USAGE_ERROR = 2;

// Parses argv (argv[0] is the program). Headless by default only when --headless says so;
// a window game without --seed takes a new seed.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// Settles the data folder (--data-dir, else the user's; an earlier version's save moves
// in on the first start) and opens the logs: "emberfall.log" there, the previous run's
// kept as "emberfall.log.old", and --log's file.
void OpenDataFolderAndLogs(const CommandLine& commandLine);

std::string HelpText();
// The man page (section 6) in roff.
std::string ManPage();
std::string VersionText();

// "WxH" between 160x120 and 7680x4320, either way up.
bool ParseWindowSize(const std::string& text, int& width, int& height);
// Digits only, no sign or fraction, within [lo, hi].
bool ParseWholeNumber(const std::string& text, unsigned long long lo, unsigned long long hi,
                      unsigned long long& out);

}  // namespace game

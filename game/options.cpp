/*
 * Turns the command line into a CommandLine by means of one table, from which the help text and
 * the man page are built too. ParseCommandLine registers the table's entries with CLI11 only to
 * split the arguments; the values stay text until an entry's own apply function judges them and
 * writes them into AppOptions or its extra map. A refusal at any step becomes a usage error with
 * run left false. OpenDataFolderAndLogs works on the parsed result, so it comes after a parse that
 * set run.
 */
#include "game/options.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <limits>
#include <regex>

#include "common/system/localize.h"
#include "engine/core/debug.h"
#include "engine/platform/application.h"
#include "engine/platform/data_folder.h"

#ifndef EMBERFALL_VERSION_STRING
#define EMBERFALL_VERSION_STRING "0.0.0"
#endif

namespace game {

namespace fs = std::filesystem;
using ember::AppOptions;

namespace {

constexpr const char* PROGRAM = "emberfall";
constexpr const char* SUMMARY = "set the wall on fire, bring the survivors down";

// Matched without regard to case, and listed in the help of --language, so a name added here is
// both accepted and shown.
const char* const LANGUAGES[] = {"Japanese",          "English",            "Spanish",
                                 "Indonesian",        "ChineseSimplified",  "ChineseTraditional",
                                 "Korean",            "French"};

std::string Lower(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // char outside ASCII can have.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Accepts a listed name in any case, or a locale tag. "fr_FR.UTF-8" is lowered to "fr_fr.utf-8",
// which fits the pattern as "fr", "_fr" and ".utf-8"; LanguageFromName must then also give a known
// language, or the value is refused.
bool IsLanguage(const std::string& value) {
  const std::string lower = Lower(value);
  for (const char* name : LANGUAGES)
    if (Lower(name) == lower) return true;
  static const std::regex locale(R"([a-z]{2,3}([_-][a-z0-9]+)*(\.[a-z0-9-]+)?(@[a-z0-9]+)?)");
  return std::regex_match(lower, locale) &&
         common::Localize::LanguageFromName(lower) != ember::SystemLanguage::Unknown;
}

// Whether a path names something usable (a missing file, an unreadable folder) is found
// when it is used, and ends the run with status 1; here only its form is judged.
bool IsPath(const std::string& path) { return !path.empty(); }

// The order here is the order in the help and the man page, and also the order in which
// ParseCommandLine applies the entries, whatever order they were typed in.
std::vector<CommandLineOption> MakeTable() {
  std::vector<CommandLineOption> t;
  // Empty value and accepts mark the entry as a flag for the parser and for EntryText. The setter
  // is wrapped to return true, since a flag has no value to refuse.
  auto flag = [&](std::string name, std::string help,
                  std::function<void(AppOptions&)> set) {
    t.push_back({std::move(name), "", std::move(help), "",
                 [set](const std::string&, AppOptions& o) {
                   set(o);
                   return true;
                 }});
  };
  auto option = [&](std::string name, std::string value, std::string help, std::string accepts,
                    std::function<bool(const std::string&, AppOptions&)> apply) {
    t.push_back({std::move(name), std::move(value), std::move(help), std::move(accepts),
                 std::move(apply)});
  };
  flag("--headless", "Run without a window or sound, with fixed 1/60 s frames and seed 1 unless --seed says.",
       [](AppOptions& o) { o.headless = true; });
  option("--frames", "N", "Stop after N frames.", "a whole number from 0 to 2147483647",
         [](const std::string& v, AppOptions& o) {
           unsigned long long n = 0;
           // The upper limit is that of int, so the cast to long loses nothing even where long has
           // 32 bits.
           if (!ParseWholeNumber(v, 0, std::numeric_limits<int>::max(), n)) return false;
           o.frames = static_cast<long>(n);
           return true;
         });
  option("--seed", "S",
         "Seed of the random numbers (headless default 1; a window game takes a new one each run).",
         "a whole number from 0 to 18446744073709551615",
         [](const std::string& v, AppOptions& o) {
           unsigned long long n = 0;
           if (!ParseWholeNumber(v, 0, std::numeric_limits<unsigned long long>::max(), n))
             return false;
           o.seed = n;
           // Every number from 0 up is a valid seed, so the seed itself can't show whether one was
           // given; this mark keeps ParseCommandLine from replacing it with the clock.
           o.extra["seed-given"] = "1";
           return true;
         });
  option("--data-dir", "DIR",
         "Folder for settings, records, replays, screenshots and the log (also EMBERFALL_DATA_DIR).",
         "a folder path",
         [](const std::string& v, AppOptions& o) {
           if (!IsPath(v)) return false;
           o.dataDir = v;
           return true;
         });
  option("--assets", "DIR", "Folder of the game's resources (also EMBERFALL_ASSETS).",
         "a folder path", [](const std::string& v, AppOptions& o) {
           if (!IsPath(v)) return false;
           o.assetsDir = v;
           return true;
         });
  std::string languages;
  for (const char* name : LANGUAGES) languages += std::string(languages.empty() ? "" : ", ") + name;
  option("--language", "NAME", "Language of the texts, instead of the desktop's.",
         "one of " + languages + ", or a locale tag such as pt_BR",
         [](const std::string& v, AppOptions& o) {
           if (!IsLanguage(v)) return false;
           o.language = v;
           return true;
         });
  option("--window", "WxH", "Window size (default 1280x720).",
         "a size WxH from 160x120 to 7680x4320, either way up",
         [](const std::string& v, AppOptions& o) { return ParseWindowSize(v, o.width, o.height); });
  flag("--fullscreen", "Start in full screen (F11 toggles it).",
       [](AppOptions& o) { o.fullscreen = true; });
  option("--screenshot", "FILE", "Save the last frame as PNG and exit (after 2 frames unless --frames says).",
         "a file path", [](const std::string& v, AppOptions& o) {
           if (!IsPath(v)) return false;
           o.screenshot = v;
           return true;
         });
  option("--scene", "NAME", "Scene to load (default Main).",
         "a scene name of letters, digits, '_', '-' and '/'",
         [](const std::string& v, AppOptions& o) {
           // Parts of letters, digits, '_' and '-' joined by single slashes: "Menus/Title" passes,
           // while a leading slash, an empty part or a dot is refused.
           static const std::regex name(R"([A-Za-z0-9_-]+(/[A-Za-z0-9_-]+)*)");
           if (!std::regex_match(v, name)) return false;
           o.scene = v;
           return true;
         });
  option("--stage", "N", "Start straight into a game of stage N instead of the title.",
         "a whole number from 1 to 5", [](const std::string& v, AppOptions& o) {
           unsigned long long n = 0;
           if (!ParseWholeNumber(v, 1, 5, n)) return false;
           o.extra["stage"] = std::to_string(n);
           return true;
         });
  option("--script", "FILE",
         "Scripted play, one command a line: tap-cell X Y, click NODE|PATH, key NAME, wait-scene "
         "NAME, wait-rest, wait-frames N, screenshot FILE.",
         "a file path", [](const std::string& v, AppOptions& o) {
           if (!IsPath(v)) return false;
           o.extra["script"] = v;
           return true;
         });
  option("--input", "FILE", "Raw input events for a headless run (a JSON list).",
         "a file path", [](const std::string& v, AppOptions& o) {
           if (!IsPath(v)) return false;
           o.inputScript = v;
           return true;
         });
  option("--trace", "FILE", "Write one JSON line per board evaluation, tap, rescue, game over, scene, clear and record.",
         "a file path", [](const std::string& v, AppOptions& o) {
           if (!IsPath(v)) return false;
           o.extra["trace"] = v;
           return true;
         });
  option("--log", "FILE", "Also append the log to this file.", "a file path",
         [](const std::string& v, AppOptions& o) {
           if (!IsPath(v)) return false;
           o.extra["log"] = v;
           return true;
         });
  flag("--autoplay",
       "Play headless games by a player that taps only safe cells, and print the balance "
       "figures per stage (with --stage N one stage, else all five; --games K each).",
       [](AppOptions& o) {
         // Set here so that --autoplay alone counts as headless when ParseCommandLine decides on
         // the seed; the clock is then not used.
         o.headless = true;
         o.extra["autoplay"] = "1";
       });
  option("--games", "K", "Games per stage for --autoplay (default 1).",
         "a whole number from 1 to 100000", [](const std::string& v, AppOptions& o) {
           unsigned long long n = 0;
           if (!ParseWholeNumber(v, 1, 100000, n)) return false;
           o.extra["games"] = std::to_string(n);
           return true;
         });
  flag("--json", "Print the --autoplay figures as JSON.",
       [](AppOptions& o) { o.extra["json"] = "1"; });
  option("--replay", "FILE",
         "Play a recorded game back (the data folder keeps them under replays/), in a window "
         "unless --headless.",
         "a file path", [](const std::string& v, AppOptions& o) {
           if (!IsPath(v)) return false;
           o.extra["replay"] = v;
           return true;
         });
  // Sets no headless flag itself: RunReplay does that when asked to verify, and takes the seed
  // from the recording.
  option("--verify-replay", "FILE",
         "Play a recorded game back headless and check that it ends as recorded: exit status 0, "
         "1 for a file that cannot be read, 3 when the game ends otherwise.",
         "a file path", [](const std::string& v, AppOptions& o) {
           if (!IsPath(v)) return false;
           o.extra["verify-replay"] = v;
           return true;
         });
  // These two do nothing when applied: ParseCommandLine finds them by name and returns before any
  // apply runs.
  flag("--help", "Show the options and exit.", [](AppOptions&) {});
  flag("--version", "Show the version and exit.", [](AppOptions&) {});
  return t;
}

// The pointer goes into the static table, so it stays valid after the call; null means no such
// name.
const CommandLineOption* FindOption(const std::string& name) {
  for (const auto& o : CommandLineOptions())
    if (o.name == name) return &o;
  return nullptr;
}

// Wraps text to width columns, each line after the first indented by indent spaces.
std::string Wrap(const std::string& text, size_t first, size_t indent, size_t width) {
  std::string out, line;
  size_t column = first;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    // The 1 is the space before the word. With width 79 and column 70, a word of 8 letters ends at
    // 79 and stays, one of 9 wraps. The test for an empty line lets a word longer than the width
    // stand whole, without a blank line before it.
    if (!line.empty() && column + 1 + word.size() > width) {
      out += line + "\n" + std::string(indent, ' ');
      line.clear();
      column = indent;
    }
    if (!line.empty()) {
      line += ' ';
      ++column;
    }
    line += word;
    column += word.size();
    start = end + 1;
  }
  return out + line;
}

// Makes plain text print as it is in roff: "--seed" becomes "\-\-seed", since a bare '-' may be
// set as a hyphen, and a backslash would start an escape. The texts passed in are single lines, so
// only the first character can start a request.
std::string RoffEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '-') out += "\\-";
    else if (c == '\\') out += "\\e";
    else out += c;
  }
  // A line starting with a dot or quote would be read as a request.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

// The help text of an entry: what it does, then what its value must be.
std::string EntryText(const CommandLineOption& o) {
  return o.accepts.empty() ? o.help : o.help + " " + o.value + ": " + o.accepts + ".";
}

}  // namespace

// Built on the first call and then shared, so indices and pointers into it stay good.
const std::vector<CommandLineOption>& CommandLineOptions() {
  static const std::vector<CommandLineOption> table = MakeTable();
  return table;
}

// Twenty digits are the most an unsigned long long can need, so longer text is refused even if it
// only has leading zeros. Twenty nines pass that check and fail in from_chars as out of range. out
// is written only on success, so a caller's default survives a refusal.
bool ParseWholeNumber(const std::string& text, unsigned long long lo, unsigned long long hi,
                      unsigned long long& out) {
  if (text.empty() || text.size() > 20 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  unsigned long long n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < lo || n > hi) return false;
  out = n;
  return true;
}

bool ParseWindowSize(const std::string& text, int& width, int& height) {
  // The first x splits the text, so "800x600x2" leaves "600x2" for the height, which the digits
  // check refuses.
  auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  unsigned long long w = 0, h = 0;
  if (!ParseWholeNumber(text.substr(0, x), 1, 100000, w) ||
      !ParseWholeNumber(text.substr(x + 1), 1, 100000, h))
    return false;
  // Sorting the sides lets one set of limits serve both orientations: 480x800 is judged like
  // 800x480. 150x150 is refused because its longer side is under 160.
  const auto shorter = std::min(w, h), longer = std::max(w, h);
  if (shorter < 120 || longer < 160 || shorter > 4320 || longer > 7680) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

std::string VersionText() { return fmt::format("{} {}\n", PROGRAM, EMBERFALL_VERSION_STRING); }

std::string HelpText() {
  std::string out = fmt::format("Usage: {} [OPTION]...\nEmberfall: {}.\n\nOptions:\n", PROGRAM,
                                SUMMARY);
  constexpr size_t column = 22;
  for (const auto& o : CommandLineOptions()) {
    std::string head = "  " + o.name + (o.value.empty() ? "" : " " + o.value);
    const std::string text = EntryText(o);
    // Two spaces must fit between the name and the text. "  --frames N" has 12 characters and is
    // padded by 10; "  --verify-replay FILE" has 22, so its text starts on the next line, at the
    // same column.
    if (head.size() + 2 > column) {
      out += head + "\n" + std::string(column, ' ') + Wrap(text, column, column, 79) + "\n";
    } else {
      out += head + std::string(column - head.size(), ' ') + Wrap(text, column, column, 79) + "\n";
    }
  }
  out +=
      "\nA bad value or an unknown option ends the program with exit status 2.\n"
      "See emberfall(6) for the keys and where saves live.\n";
  return out;
}

// Table texts and the summary go through RoffEscape; the literal parts hold roff requests and have
// to be escaped by hand.
std::string ManPage() {
  std::string out = fmt::format(
      ".TH EMBERFALL 6 \"\" \"Emberfall {}\" \"Games\"\n"
      ".SH NAME\n{} \\- {}\n"
      ".SH SYNOPSIS\n.B {}\n[\\fIOPTION\\fR]...\n"
      ".SH DESCRIPTION\n"
      "A wall of blocks stands on the floor with survivors trapped in it. Set the soil on fire, let "
      "bombs blast their rows and bring the survivors down before the fire reaches them.\n"
      ".SH OPTIONS\n",
      EMBERFALL_VERSION_STRING, PROGRAM, RoffEscape(SUMMARY), PROGRAM);
  for (const auto& o : CommandLineOptions()) {
    const std::string text = EntryText(o);
    // The line after .TP is the tag and the one after that the indented text, so the newline
    // between name and text matters.
    out += ".TP\n\\fB" + RoffEscape(o.name) + "\\fR";
    if (!o.value.empty()) out += " \\fI" + RoffEscape(o.value) + "\\fR";
    out += "\n" + RoffEscape(text) + "\n";
  }
  out +=
      ".SH KEYS\n"
      ".TP\n.B Arrow keys\nMove the cell cursor on the board, or the focus in a menu.\n"
      ".TP\n.BR Space \", \" Return\nTap the cell under the cursor, or press the focused button.\n"
      ".TP\n.B Escape\nThe back key: pause, close a dialog.\n"
      ".TP\n.BR F11 \", \" Alt+Return\nFull screen on and off.\n"
      ".TP\n.B F12\nSave a screenshot into the pictures folder.\n"
      ".SH ENVIRONMENT\n"
      ".TP\n.B EMBERFALL_ASSETS\nFolder of the game's resources, unless \\fB\\-\\-assets\\fR says.\n"
      ".TP\n.B EMBERFALL_DATA_DIR\nFolder for saves and the log, unless \\fB\\-\\-data\\-dir\\fR says.\n"
      ".TP\n.B XDG_DATA_HOME\nThe saves live in \\fI$XDG_DATA_HOME/emberfall\\fR.\n"
      ".SH FILES\n"
      ".TP\n.I ~/.local/share/emberfall/prefs.json\nSettings, records and the suspended game.\n"
      ".TP\n.I ~/.local/share/emberfall/emberfall.log\nThe log of the last run "
      "(the one before is \\fIemberfall.log.old\\fR).\n"
      ".SH EXIT STATUS\n"
      "0 when the game ends normally, 1 when no window can be opened, 2 for a bad command line.\n";
  return out;
}

void OpenDataFolderAndLogs(const CommandLine& commandLine) {
  const std::string& chosen = commandLine.options.dataDir;
  const std::string dir = chosen.empty() ? ember::DataFolder::Resolve() : chosen;
  std::error_code ec;
  // The folder has to exist before the log is opened in it. With the error code a failure does not
  // throw, and the start goes on.
  fs::create_directories(dir, ec);
  // Opened before the data folder is settled, so the log tells of a save that moved.
  ember::Debug::SetRunLog(dir + "/emberfall.log");
  if (!commandLine.logFile.empty()) ember::Debug::SetFile(commandLine.logFile);
  if (!chosen.empty()) ember::Application::SetPersistentDataPath(chosen);
  ember::Debug::Log("Data folder: {}", ember::Application::persistentDataPath());
}

// Works in stages: split the arguments, refuse leftovers, answer --help or --version, apply the
// values, then fill in the defaults that depend on several options. result.run turns true only at
// the end, so an early return does not start the game.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine result;
  AppOptions& options = result.options;
  options.headless = false;

  CLI::App cli{SUMMARY, PROGRAM};
  cli.set_help_flag();  // --help and --version come from the table like everything else
  // Unknown arguments are collected in remaining() instead of thrown, so the loop after the parse
  // can word the message.
  cli.allow_extras(true);
  const auto& table = CommandLineOptions();
  // Both run parallel to the table by index. add_option keeps a reference to values[i], so the
  // vector must keep its size until parsing is done.
  std::vector<std::string> values(table.size());
  std::vector<CLI::Option*> added(table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    const auto& o = table[i];
    if (o.value.empty()) {
      added[i] = cli.add_flag(o.name, o.help);
    } else {
      // Values are taken as text and judged by the table, so every message is ours.
      added[i] = cli.add_option(o.name, values[i], o.help)
                     ->type_name(o.value)
                     ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
  }
  auto usage = [&](const std::string& message) {
    result.run = false;
    result.exitCode = USAGE_ERROR;
    result.error = fmt::format("{}: {}", PROGRAM, message);
    return result;
  };
  try {
    std::vector<std::string> args;
    // CLI11 takes a vector of arguments in reverse, so "--stage 3" is passed as "3", "--stage".
    // argv[0] is left out.
    for (int i = argc - 1; i >= 1; --i) args.emplace_back(argv[i]);
    cli.parse(args);
  } catch (const CLI::ArgumentMismatch& e) {
    // "--stage" given last, with no value after it.
    std::string what = e.what();
    // The text before the colon is tried as an option name, to answer in the table's words. If no
    // entry has that name, the library's own message is shown.
    std::string name = what.substr(0, what.find(':'));
    if (const auto* o = FindOption(name))
      return usage(fmt::format("{} needs a value {}: {}", o->name, o->value, o->accepts));
    return usage(what);
  } catch (const CLI::ParseError& e) {
    return usage(e.what());
  }
  for (const auto& extra : cli.remaining()) {
    if (extra.rfind("-", 0) == 0)
      return usage(fmt::format("unknown option '{}' (see {} --help)", extra, PROGRAM));
    return usage(fmt::format("unexpected argument '{}' (see {} --help)", extra, PROGRAM));
  }

  // A pass of its own before any value is applied, so "--stage 9 --help" shows the help and not an
  // error. With both given, --help wins by its place in the table.
  for (size_t i = 0; i < table.size(); ++i) {
    if (added[i]->count() == 0) continue;
    const auto& o = table[i];
    if (o.name == "--help") {
      result.out = HelpText();
      return result;
    }
    if (o.name == "--version") {
      result.out = VersionText();
      return result;
    }
  }
  for (size_t i = 0; i < table.size(); ++i) {
    if (added[i]->count() == 0) continue;
    const auto& o = table[i];
    if (!o.apply(values[i], options))
      return usage(fmt::format("{} {}: expected {}, got '{}'", o.name, o.value, o.accepts,
                               values[i]));
  }

  if (auto it = options.extra.find("log"); it != options.extra.end()) result.logFile = it->second;
  // Headless runs replay exactly; a player gets a different board every time.
  if (!options.headless && !options.extra.count("seed-given"))
    options.seed = static_cast<uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count());
  // A negative count means that --frames was not given; an explicit 0 is kept.
  if (!options.screenshot.empty() && options.frames < 0) options.frames = 2;
  result.run = true;
  return result;
}

}  // namespace game

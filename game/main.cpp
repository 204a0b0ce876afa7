// The emberfall executable: parses the command line and runs the App.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <regex>

#include "common/common_module.h"
#include "engine/app/app.h"
#include "engine/core/debug.h"
#include "game/game_module.h"

int main(int argc, char** argv) {
  ember::AppOptions options;
  options.headless = false;
  CLI::App cli{"Emberfall: set the wall on fire, bring the survivors down."};
  cli.set_version_flag("--version", std::string(EMBERFALL_VERSION_STRING));
  bool headless = false;
  std::string window;
  long long seed = 1;
  cli.add_flag("--headless", headless, "Run without a window or sound (fixed 1/60 s frames)");
  cli.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  auto* seedOption = cli.add_option("--seed", seed,
                                    "Seed of the random numbers (headless default 1; a window "
                                    "game takes a new one each run)");
  cli.add_option("--data-dir", options.dataDir, "Folder for settings, records and screenshots");
  cli.add_option("--assets", options.assetsDir, "Folder of the game's resources");
  cli.add_option("--language", options.language,
                 "Language: Japanese, English, Spanish, Indonesian, ChineseSimplified, "
                 "ChineseTraditional, Korean, French");
  cli.add_option("--window", window, "Window size WxH (default 1280x720)");
  cli.add_flag("--fullscreen", options.fullscreen, "Start in full screen");
  cli.add_option("--screenshot", options.screenshot, "Save the last frame as PNG and exit");
  cli.add_option("--scene", options.scene, "Scene to load (default Main)");
  std::string script, trace;
  cli.add_option("--script", script,
                 "Scripted play: tap-cell X Y, click NODE|PATH, key NAME, wait-scene NAME, "
                 "wait-rest, wait-frames N, screenshot FILE (one a line)");
  cli.add_option("--input", options.inputScript, "Headless input events (JSON list)");
  cli.add_option(
      "--trace", trace,
      "Write one JSON line per evaluation, tap, rescue, game over, scene, clear, record");
  std::string logFile;
  cli.add_option("--log", logFile, "Also append the log to this file");
  std::string stage;
  cli.add_option("--stage", stage, "Start straight into stage N (1-5)");
  CLI11_PARSE(cli, argc, argv);

  if (!logFile.empty()) ember::Debug::SetFile(logFile);
  options.headless = headless;
  options.seed = static_cast<uint64_t>(seed);
  // Headless runs replay exactly; a player gets a different board every time.
  if (!headless && seedOption->count() == 0)
    options.seed =
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  if (!stage.empty()) options.extra["stage"] = stage;
  if (!script.empty()) options.extra["script"] = script;
  if (!trace.empty()) options.extra["trace"] = trace;
  if (!window.empty()) {
    std::smatch m;
    static const std::regex size(R"((\d{2,5})[xX](\d{2,5}))");
    if (std::regex_match(window, m, size) && std::stoi(m[1]) >= 160 && std::stoi(m[2]) >= 120) {
      options.width = std::stoi(m[1]);
      options.height = std::stoi(m[2]);
    } else {
      ember::Debug::LogError("--window '{}': expected WxH of at least 160x120; using {}x{}", window,
                             options.width, options.height);
    }
  }
  if (!options.screenshot.empty() && options.frames < 0) options.frames = 2;

  ember::App app(options);
  common::RegisterCommonModule(app);
  game::RegisterGameModule(app);
  app.Start();
  return app.Run();
}

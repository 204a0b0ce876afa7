// The emberfall executable: reads the command line (game/options.h) and runs the App.
#include <cstdio>

#include "common/common_module.h"
#include "engine/app/app.h"
#include "game/autoplay.h"
#include "game/replay.h"
#include "game/game_module.h"
#include "game/options.h"

int main(int argc, char** argv) {
  game::CommandLine cl = game::ParseCommandLine(argc, argv);
  if (!cl.run) {
    std::fputs(cl.out.c_str(), stdout);
    if (!cl.error.empty()) std::fprintf(stderr, "%s\n", cl.error.c_str());
    return cl.exitCode;
  }
  // Autoplay and replays run in temporary data folders of their own; the player's stays
  // untouched.
  if (cl.options.extra.count("autoplay")) return game::RunAutoplay(cl.options);
  if (auto it = cl.options.extra.find("verify-replay"); it != cl.options.extra.end())
    return game::RunReplay(cl.options, it->second, true);
  if (auto it = cl.options.extra.find("replay"); it != cl.options.extra.end())
    return game::RunReplay(cl.options, it->second, false);
  game::OpenDataFolderAndLogs(cl);

  ember::App app(cl.options);
  common::RegisterCommonModule(app);
  game::RegisterGameModule(app);
  app.Start();
  return app.Run();
}

/*
 * Holds what the targets of one process share: a table from name to function, filled during static
 * initialisation, and a single headless App with its data folder. Registering needs no App;
 * EnsureApp builds it on the first call and returns at once on later ones.
 */
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "common/common_module.h"
#include "engine/app/app.h"
#include "engine/core/debug.h"
#include "game/game_module.h"

namespace ember::fuzz {

namespace {
// A function-local static is built on first use, so Register can run from other files' static
// initialisers in whatever order they come.
std::map<std::string, Entry>& Table() {
  static std::map<std::string, Entry> table;
  return table;
}

std::string& DataFolder() {
  static std::string dir;
  return dir;
}
}  // namespace

bool Register(const char* name, Entry entry) {
  Table()[name] = entry;
  return true;
}

Entry Find(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second;
}

void EnsureApp() {
  static std::unique_ptr<App> app;
  if (app) return;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string tmpl = (std::filesystem::temp_directory_path() / "emberfall-fuzz-XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  // mkdtemp rewrites the X's in place, so it needs a writable, null-terminated copy.
  buf.push_back('\0');
  DataFolder() = mkdtemp(buf.data()) ? buf.data() : tmpl;
  AppOptions options;
  options.headless = true;
  options.scene = "";
  options.assetsDir = std::string(EMBERFALL_SOURCE_DIR) + "/assets";
  options.dataDir = DataFolder();
  app = std::make_unique<App>(options);
  common::RegisterCommonModule(*app);
  game::RegisterGameModule(*app);
  app->Start();
  Debug::SetStderrEnabled(false);
  // The folder goes with the process.
  std::atexit([] {
    // Both statics exist before this handler is registered, so at exit it runs before they are
    // destroyed.
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(DataFolder(), ec);
  });
}

const std::string& DataDir() { return DataFolder(); }

void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what.c_str());
  std::abort();
}

}  // namespace ember::fuzz

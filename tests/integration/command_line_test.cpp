// The program's own start-up checks, through the real executable: a run that cannot do
// what it was told ends with status 1 and one error line naming what was wrong.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/screen.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_app.h"
#include "tests/support/source_paths.h"

namespace ember {
namespace {

namespace fs = std::filesystem;

struct GameRun {
  int status = -1;
  std::string output;
};

// Runs the game headless with args; the paths in args are the test's own temporary ones.
GameRun RunGame(const std::string& args) {
  std::string cmd = std::string(EMBERFALL_BINARY_DIR) + "/emberfall --headless --frames 3 " + args +
                    " 2>&1";
  GameRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) r.output += buf;
  int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

int CountErrors(const std::string& output) {
  int n = 0;
  for (size_t at = output.find("[error]"); at != std::string::npos;
       at = output.find("[error]", at + 1))
    ++n;
  return n;
}

TEST(StartupChecks, UnusableAssetsOrScriptEndTheRunWithStatusOne) {
  std::string dir = test::MakeTempDir("emberfall-cli");
  fs::create_directories(dir + "/empty/Sub");
  std::ofstream(dir + "/afile") << "x";
  const std::string data = " --data-dir " + dir + "/data";
  struct Case {
    std::string args, named, why;
  } cases[] = {
      {"--assets " + dir + "/empty", dir + "/empty", "holds no files"},
      {"--assets " + dir + "/afile", dir + "/afile", "not a folder"},
      {"--assets " + dir + "/none", dir + "/none", "no such folder"},
      {"--script " + dir + "/empty", dir + "/empty", "a folder, not a file"},
      {"--input " + dir + "/empty", dir + "/empty", "a folder, not a file"},
  };
  for (const auto& c : cases) {
    GameRun r = RunGame(c.args + data);
    EXPECT_EQ(r.status, 1) << c.args << "\n" << r.output;
    EXPECT_EQ(CountErrors(r.output), 1) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find("'" + c.named + "'"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.why), std::string::npos) << r.output;
  }
  fs::remove_all(dir);
}

// A 99999 x 99999 screen once asked for 40 GB: the engine refuses sizes beyond 8K and
// says so.
TEST(StartupChecks, AbsurdScreenSizesAreRefusedWithAMessage) {
  struct Case {
    int w, h;
    bool accepted;
  } cases[] = {{99999, 99999, false}, {7681, 100, false}, {8, 100, false}, {0, 0, false},
               {1280, 5000, false},   {7680, 4320, true},  {200, 100, true}};
  for (const auto& c : cases) {
    test::LogCapture log;
    test::TestApp::Config config;
    config.width = c.w;
    config.height = c.h;
    config.registerGame = false;
    test::TestApp app(config);
    std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
    EXPECT_EQ(Screen::width, c.accepted ? c.w : 1280) << size;
    EXPECT_EQ(Screen::height, c.accepted ? c.h : 720) << size;
    EXPECT_EQ(log.HasError("Screen size " + size + " is outside"), !c.accepted) << size;
  }
}

}  // namespace
}  // namespace ember

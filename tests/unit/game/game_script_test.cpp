// Reading the play script.
#include "game/game_script.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"

namespace game {
namespace {

using Kind = GameScript::Command::Kind;

// Parses one script that mixes good and bad lines: good ones become commands in their order,
// comments and blank lines are dropped, and a bad one is logged as an error without stopping the
// rest. A log sink set for the length of the parse counts those errors.
TEST(GameScriptParse, CommandsAndBadLines) {
  int errors = 0;
  ember::Debug::SetCaptureSink([&](ember::LogLevel level, std::string_view) {
    if (level == ember::LogLevel::Error) ++errors;
  });
  ember::Debug::SetStderrEnabled(false);
  auto cmds = GameScript::Parse(
      "# a comment\n"
      "tap-cell 3 2\n"
      "\n"
      "wait-rest   # trailing comment\n"
      "wait-frames 30\n"
      "click MenuDL\n"
      "screenshot /tmp/a b.png\n"
      "tap-cell 3\n"
      "wait-frames -1\n"
      "jump 1\n"
      "click\n",
      "test");
  ember::Debug::SetStderrEnabled(true);
  // The sink refers to the local counter, so it must be gone before the test returns.
  ember::Debug::SetCaptureSink(nullptr);
  ASSERT_EQ(cmds.size(), 5u);
  EXPECT_EQ(cmds[0].kind, Kind::TapCell);
  EXPECT_EQ(cmds[0].x, 3);
  EXPECT_EQ(cmds[0].y, 2);
  EXPECT_EQ(cmds[0].line, 2);
  EXPECT_EQ(cmds[1].kind, Kind::WaitRest);
  EXPECT_EQ(cmds[2].kind, Kind::WaitFrames);
  EXPECT_EQ(cmds[2].x, 30);
  EXPECT_EQ(cmds[3].kind, Kind::Click);
  EXPECT_EQ(cmds[3].text, "MenuDL");
  EXPECT_EQ(cmds[4].kind, Kind::Screenshot);
  EXPECT_EQ(cmds[4].text, "/tmp/a b.png");
  // The four are a missing y, a negative frame count, an unknown command and a click without a
  // name.
  EXPECT_EQ(errors, 4);
}

}  // namespace
}  // namespace game

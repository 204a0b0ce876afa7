#pragma once

#include <map>
#include <string>
#include <vector>

namespace ember::test {

struct ProgramResult {
  int status = -1;  // exit status; -1 when it did not exit normally
  std::string out, err;
};

// Runs program with args (no shell), with env added to the environment and in cwd
// ("" = this process's), and waits for it.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env = {},
                         const std::string& cwd = "");

// The game's executable in the build tree.
std::string GameProgram();

}  // namespace ember::test

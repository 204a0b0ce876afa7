#pragma once

#include <string>
#include <vector>

#include "engine/app/engine_module.h"

namespace game {

// Scripted play for development and end-to-end tests, in a window or headless. One
// command a line ('#' starts a comment):
//   tap-cell X Y      press and release the pointer on the centre of cell (X, Y)
//   wait-rest         wait until the board is at rest and evaluated
//   wait-frames N     wait N frames
//   click NAME        press and release on the centre of the UI node NAME
//   screenshot FILE   save the finished frame as PNG
// The pointer goes through the same input path as the mouse. A bad line is logged and
// skipped; a wait that never ends gives up after a minute of frames.
class GameScript : public ember::EngineModule {
 public:
  struct Command {
    enum class Kind { TapCell, WaitRest, WaitFrames, Click, Screenshot };
    Kind kind = Kind::WaitFrames;
    int x = 0, y = 0;
    std::string text;
    int line = 0;
  };

  explicit GameScript(std::vector<Command> commands);
  // Reads a script file; an unreadable one (missing, a folder, too large) gives an empty
  // script, logged, with the reason in *why.
  static std::vector<Command> Load(const std::string& file, std::string* why = nullptr);
  static std::vector<Command> Parse(const std::string& text, const std::string& source);

  const char* Name() const override { return "GameScript"; }
  // The script could not be read: the run ends at start with exit status 1.
  void FailAtStart() { failAtStart_ = true; }
  void Init(ember::App&) override;
  void PollInput() override;
  bool Finished() const { return next_ >= commands_.size() && phase_ == 0; }

 private:
  bool Step(const Command& c);  // true when the command is done

  std::vector<Command> commands_;
  size_t next_ = 0;
  int phase_ = 0;  // frames spent on the current command
  bool failAtStart_ = false;
};

}  // namespace game

#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/app/engine_module.h"

namespace ember {
class Node;
}

namespace game {

// Scripted play for development and end-to-end tests, in a window or headless. One
// command a line ('#' starts a comment):
//   tap-cell X Y      press and release the pointer on the centre of cell (X, Y)
//   wait-rest         wait until the board is at rest and evaluated (at once outside play)
//   wait-frames N     wait N frames
//   click NAME        press and release on the centre of the UI node NAME, or of a path
//                     of names "Panel_02/Button" (the first found anywhere), once it is in
//                     front at that point and its menu takes input
//   key NAME          press and release a key (Escape, Return, F11, A ... Z, Alpha0 ...)
//   wait-scene NAME   wait until the game's scene is NAME (PLAY, PAUSE, HELP, GAMEOVER,
//                     TITLE, QUIT)
//   screenshot FILE   save the finished frame as PNG
// Pointer and keys go through the same input path as the mouse and keyboard. A bad line
// is logged and skipped; a wait that never ends gives up after a minute of frames with a
// warning and the script goes on.
class GameScript : public ember::EngineModule {
 public:
  struct Command {
    enum class Kind { TapCell, WaitRest, WaitFrames, Click, Key, WaitScene, Screenshot };
    Kind kind = Kind::WaitFrames;
    int x = 0, y = 0;  // the cell; the frames to wait; the key; the scene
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
  // The node a click command names: a name found anywhere, or a path of names whose
  // first part is found anywhere. Active nodes only; none when absent.
  static ember::Node* FindClickTarget(const std::string& nameOrPath);

 private:
  bool Step(const Command& c);  // true when the command is done
  // Press at p on frame 0, release on a later frame; true when done.
  bool Press(glm::vec2 p, int frame);

  std::vector<Command> commands_;
  size_t next_ = 0;
  int phase_ = 0;        // frames spent on the current command
  int pressFrame_ = -1;  // the frame a click's press began; -1 while it waits
  glm::vec2 clickAt_{0.0f};
  bool failAtStart_ = false;
};

}  // namespace game

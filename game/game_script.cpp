/*
 * Turns a text script into a list of commands and plays them against the running game by posting
 * input events and watching the game's state. Parse checks each line once, so Step can rely on the
 * fields it reads. PollInput then drives Step on the current command until it reports done, with
 * phase_ counting the polls spent on it. Waits and clicks that get nowhere end by themselves after
 * a limit, so a script cannot hang on them.
 */
#include "game/game_script.h"

#include <sstream>

#include "engine/app/app.h"
#include "engine/core/debug.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/game.h"
#include "game/game_trace.h"
#include "game/game_view.h"

using namespace ember;

namespace game {

namespace {
// Counted in polls of one command, not in seconds; shared by wait-rest, wait-scene and the wait
// for a click's button.
constexpr int WAIT_LIMIT = 3600;
// Frames the pointer stays down: one to pick the block, one to see it held.
constexpr int HOLD_FRAMES = 2;

// Compares with the names GameTrace prints, so scripts and traces share one spelling. INIT is not
// in the list and cannot be waited for; on failure scene is left as it was.
bool SceneFromName(const std::string& name, int& scene) {
  for (int s : {Game::PLAY, Game::PAUSE, Game::HELP, Game::GAMEOVER, Game::TITLE, Game::QUIT})
    if (name == GameTrace::SceneName(s)) {
      scene = s;
      return true;
    }
  return false;
}

void PostKey(InputEvent::Type type, int key) {
  InputEvent e;
  e.type = type;
  e.key = static_cast<KeyCode>(key);
  Input::Post(e);
}

}  // namespace

GameScript::GameScript(std::vector<Command> commands) : commands_(std::move(commands)) {}

// An empty result can also come from a script of comments alone; *why is written only when reading
// failed, so it tells the two apart.
std::vector<GameScript::Command> GameScript::Load(const std::string& file, std::string* why) {
  std::string text, reason;
  if (!ReadFile(file, text, file_limit::SCRIPT, &reason)) {
    Debug::LogError("--script '{}': cannot read it: {}", file, reason);
    if (why) *why = reason;
    return {};
  }
  return Parse(text, file);
}

std::vector<GameScript::Command> GameScript::Parse(const std::string& text,
                                                   const std::string& source) {
  std::vector<Command> out;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // Cut before any word is read, so a '#' also ends a node or file name. The error message below
    // shows the line without its comment.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string verb;
    // Blank and comment-only lines are passed over silently but still counted, which keeps the
    // logged numbers equal to those in the file.
    if (!(words >> verb)) continue;
    Command c;
    c.line = number;
    bool ok = true;
    if (verb == "tap-cell") {
      c.kind = Command::Kind::TapCell;
      ok = static_cast<bool>(words >> c.x >> c.y);
    } else if (verb == "wait-rest") {
      c.kind = Command::Kind::WaitRest;
    } else if (verb == "wait-frames") {
      c.kind = Command::Kind::WaitFrames;
      ok = static_cast<bool>(words >> c.x) && c.x >= 0;
    } else if (verb == "key") {
      c.kind = Command::Kind::Key;
      ok = static_cast<bool>(words >> c.text);
      // The key is resolved here and kept as a number in x, so an unknown name is reported with
      // its line before play starts.
      if (ok) c.x = static_cast<int>(Input::KeyFromName(c.text));
      ok = ok && c.x != static_cast<int>(KeyCode::None);
    } else if (verb == "wait-scene") {
      c.kind = Command::Kind::WaitScene;
      ok = static_cast<bool>(words >> c.text) && SceneFromName(c.text, c.x);
    } else if (verb == "click" || verb == "screenshot") {
      c.kind = verb == "click" ? Command::Kind::Click : Command::Kind::Screenshot;
      // Takes the rest of the line, so names may contain spaces. With nothing after the verb the
      // text stays empty and the line is refused.
      std::getline(words >> std::ws, c.text);
      ok = !c.text.empty();
    } else {
      ok = false;
    }
    if (ok)
      out.push_back(std::move(c));
    else
      Debug::LogError("{}:{}: cannot read '{}'; line skipped", source, number, line);
  }
  return out;
}

void GameScript::Init(App&) {
  // Playing on without the script would look like a run that did what it was told.
  if (failAtStart_) Application::Quit(1);
}

Node* GameScript::FindClickTarget(const std::string& nameOrPath) {
  Scene* scene = Scene::Current();
  if (!scene) return nullptr;
  size_t slash = nameOrPath.find('/');
  if (slash == std::string::npos) return scene->Find(nameOrPath);
  // The whole path is tried first. Failing that, "Panel_02/Button" is split at its first slash,
  // and a "Panel_02" without an active "Button" below it does not end the search.
  if (Node* fromRoot = scene->Find(nameOrPath)) return fromRoot;
  std::string first = nameOrPath.substr(0, slash), rest = nameOrPath.substr(slash + 1);
  Node* found = nullptr;
  scene->ForEachNode([&](Node& n) {
    if (found || n.name != first || !n.activeInHierarchy()) return;
    Node* t = n.FindChild(rest);
    if (t && t->activeInHierarchy()) found = t;
  });
  return found;
}

// A finished command hands over within the same poll, so commands that need no waiting run back to
// back. Both counters are reset here, as Step expects to start at phase 0 with no press begun.
void GameScript::PollInput() {
  while (next_ < commands_.size()) {
    if (!Step(commands_[next_])) return;
    ++next_;
    phase_ = 0;
    pressFrame_ = -1;
  }
}

// Moves and presses at frame 0, releases at frame 2 and reports done at frame 3, so the next
// command starts only after the poll that posted the release.
bool GameScript::Press(glm::vec2 p, int frame) {
  if (frame == 0) Input::PostPointer(InputEvent::Type::MouseMove, p);
  if (frame == 0) Input::PostPointer(InputEvent::Type::MouseDown, p);
  if (frame == HOLD_FRAMES) Input::PostPointer(InputEvent::Type::MouseUp, p);
  return frame > HOLD_FRAMES;
}

bool GameScript::Step(const Command& c) {
  // The number of earlier polls of this command, 0 on the first. So "wait-frames 0" is done at
  // once and "wait-frames 2" on the third poll.
  int frame = phase_++;
  switch (c.kind) {
    case Command::Kind::WaitFrames:
      return frame >= c.x;
    case Command::Kind::WaitRest: {
      // Outside play no board waits to be played; during the warm-up the game is not
      // there yet.
      if (Game::scene != Game::PLAY && Game::scene != Game::INIT) return true;
      // At rest, taps accepted, and the evaluation of this rest done.
      bool rest = Game::mode == Game::MODE_INPUT && !Game::IsBoardMoving();
      Game* g = Game::Instance();
      if (rest && g && g->flagAlreadyCheckMatch && Game::scene == Game::PLAY) return true;
      if (frame >= WAIT_LIMIT) {
        Debug::LogWarning("script line {}: the board never came to rest; going on", c.line);
        return true;
      }
      return false;
    }
    case Command::Kind::WaitScene:
      if (Game::scene == c.x) return true;
      if (frame >= WAIT_LIMIT) {
        Debug::LogWarning("script line {}: the scene is {}, never {}; going on", c.line,
                          GameTrace::SceneName(Game::scene), c.text);
        return true;
      }
      return false;
    case Command::Kind::Key:
      // Down and up are posted in separate polls, so the key is held for a frame.
      if (frame == 0) PostKey(InputEvent::Type::KeyDown, c.x);
      if (frame == 1) PostKey(InputEvent::Type::KeyUp, c.x);
      return frame > 1;
    case Command::Kind::TapCell: {
      Camera* cam = Camera::main();
      if (!cam) {
        Debug::LogError("script line {}: no camera to aim at a cell", c.line);
        return true;
      }
      // Columns are centred on x = 0 and rows start at y = 0: cell (0, 0) is aimed at (-4.5, 0.5),
      // cell (9, 7) at (4.5, 7.5).
      glm::vec3 s = cam->WorldToScreenPoint({c.x - 4.5f, c.y + 0.5f, -0.5f});
      return Press({s.x, s.y}, frame);
    }
    case Command::Kind::Click: {
      // Once the press has begun the target is not looked up again: the release goes to the same
      // point even if the press moves or closes the button. A button ready at frame 40 is released
      // at 42.
      if (pressFrame_ < 0) {
        // Wait until the button is there, in front at its centre, and its menu listens.
        Node* n = FindClickTarget(c.text);
        glm::vec2 p = n ? RectTransform(n).WorldRect().center() : glm::vec2(0.0f);
        Node* top = n ? EventSystem::RaycastTop(p) : nullptr;
        if (n && top && top->IsChildOf(n) && game_view::MenuTakesInput(*n)) {
          pressFrame_ = frame;
          clickAt_ = p;
        } else if (frame >= WAIT_LIMIT) {
          if (!n)
            Debug::LogError("script line {}: no node '{}' to click; line skipped", c.line, c.text);
          else
            Debug::LogError("script line {}: '{}' never took a click; line skipped", c.line,
                            c.text);
          return true;
        } else {
          return false;
        }
      }
      return Press(clickAt_, frame - pressFrame_);
    }
    case Command::Kind::Screenshot: {
      // The callback runs at the end of the frame and keeps its own copy of the name. The command
      // itself is done at once, so the next one may start before the picture is saved.
      std::string file = c.text;
      if (Scene* s = Scene::Current())
        s->AddEndOfFrameCallback([file] {
          if (App* app = App::Current()) app->SaveScreenshot(file);
        });
      return true;
    }
  }
  return true;
}

}  // namespace game

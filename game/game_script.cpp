#include "game/game_script.h"

#include <sstream>

#include "engine/app/app.h"
#include "engine/core/debug.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/game.h"

using namespace ember;

namespace game {

namespace {
constexpr int WAIT_LIMIT = 3600;
// Frames the pointer stays down: one to pick the block, one to see it held.
constexpr int HOLD_FRAMES = 2;

void Post(InputEvent::Type type, glm::vec2 p) {
  InputEvent e;
  e.type = type;
  e.position = p;
  e.button = 0;
  Input::Post(e);
}
}  // namespace

GameScript::GameScript(std::vector<Command> commands) : commands_(std::move(commands)) {}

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
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string verb;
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
    } else if (verb == "click" || verb == "screenshot") {
      c.kind = verb == "click" ? Command::Kind::Click : Command::Kind::Screenshot;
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

void GameScript::PollInput() {
  while (next_ < commands_.size()) {
    if (!Step(commands_[next_])) return;
    ++next_;
    phase_ = 0;
  }
}

bool GameScript::Step(const Command& c) {
  int frame = phase_++;
  switch (c.kind) {
    case Command::Kind::WaitFrames:
      return frame >= c.x;
    case Command::Kind::WaitRest: {
      // At rest, taps accepted, and the evaluation of this rest done.
      bool rest = Game::mode == Game::MODE_INPUT && !Game::IsBoardMoving();
      Game* g = Game::Instance();
      if (rest && g && g->flagAlreadyCheckMatch) return true;
      if (frame >= WAIT_LIMIT) {
        Debug::LogWarning("script line {}: the board never came to rest; going on", c.line);
        return true;
      }
      return false;
    }
    case Command::Kind::TapCell:
    case Command::Kind::Click: {
      glm::vec2 p{0.0f};
      if (c.kind == Command::Kind::TapCell) {
        Camera* cam = Camera::main();
        if (!cam) {
          Debug::LogError("script line {}: no camera to aim at a cell", c.line);
          return true;
        }
        glm::vec3 s = cam->WorldToScreenPoint({c.x - 4.5f, c.y + 0.5f, -0.5f});
        p = {s.x, s.y};
      } else {
        Node* n = Scene::Current() ? Scene::Current()->Find(c.text) : nullptr;
        if (!n) {
          Debug::LogError("script line {}: no node '{}' to click", c.line, c.text);
          return true;
        }
        p = RectTransform(n).WorldRect().center();
      }
      if (frame == 0) Post(InputEvent::Type::MouseMove, p);
      if (frame == 0) Post(InputEvent::Type::MouseDown, p);
      if (frame == HOLD_FRAMES) Post(InputEvent::Type::MouseUp, p);
      return frame > HOLD_FRAMES;
    }
    case Command::Kind::Screenshot: {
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

#include "game/game_keyboard.h"

#include <algorithm>

#include "common/system/mui.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/gui.h"
#include "game/game.h"

using namespace ember;

namespace game {

namespace {


bool AltHeld() { return Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt); }

}  // namespace

bool BoardKeyboard::BoardHasTheKeys() {
  return Game::scene == Game::PLAY && !common::MUI::IsDialog && Game::sizeX > 0 && Game::sizeY > 0;
}

bool BoardKeyboard::CellScreenPoint(int x, int y, glm::vec2& out) {
  Camera* cam = Camera::main();
  if (!cam) return false;
  // The same point a scripted tap aims at: the centre of the cell's front face.
  glm::vec3 s = cam->WorldToScreenPoint({x - 4.5f, y + 0.5f, -0.5f});
  out = {s.x, s.y};
  return s.z > 0.0f;
}

void BoardKeyboard::Update() {
  if (tapFrame_ == 1) {
    Input::PostPointer(InputEvent::Type::MouseUp, tapPoint_);
    tapFrame_ = 0;
  }
  // A pointer that moved by itself is the mouse: the player has left the keys.
  const glm::vec3 mouse = Input::mousePosition();
  if (visible && lastMouse_.x >= 0.0f && glm::length(glm::vec2(mouse - lastMouse_)) > 0.5f)
    visible = false;
  lastMouse_ = mouse;
  if (!BoardHasTheKeys()) return;

  int dx = 0, dy = 0;
  if (Input::GetKeyDown(KeyCode::LeftArrow)) dx = -1;
  if (Input::GetKeyDown(KeyCode::RightArrow)) dx = 1;
  if (Input::GetKeyDown(KeyCode::DownArrow)) dy = -1;
  if (Input::GetKeyDown(KeyCode::UpArrow)) dy = 1;
  if (dx != 0 || dy != 0) {
    // The first arrow only shows the cursor where it was.
    if (visible) {
      cellX += dx;
      cellY += dy;
    }
    visible = true;
  }
  cellX = std::clamp(cellX, 0, Game::sizeX - 1);
  cellY = std::clamp(cellY, 0, Game::sizeY - 1);

  const bool tap = Input::GetKeyDown(KeyCode::Space) ||
                   (Input::GetKeyDown(KeyCode::Return) && !AltHeld());
  if (tap && visible && tapFrame_ == 0 && CellScreenPoint(cellX, cellY, tapPoint_)) {
    Input::PostPointer(InputEvent::Type::MouseMove, tapPoint_);
    Input::PostPointer(InputEvent::Type::MouseDown, tapPoint_);
    tapFrame_ = 1;
    lastMouse_ = {tapPoint_, 0.0f};  // where the pointer will be: not a move of the mouse
  }
}

void BoardKeyboard::OnGUI() {
  if (!visible || !BoardHasTheKeys()) return;
  glm::vec2 a, b;
  Camera* cam = Camera::main();
  if (!cam) return;
  // The cell's front face, from its two corners.
  glm::vec3 lo = cam->WorldToScreenPoint({cellX - 5.0f, cellY + 0.0f, -0.5f});
  glm::vec3 hi = cam->WorldToScreenPoint({cellX - 4.0f, cellY + 1.0f, -0.5f});
  a = {std::min(lo.x, hi.x), std::min(lo.y, hi.y)};
  b = {std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
  const float h = static_cast<float>(Screen::height);
  const float t = std::max(3.0f, (b.x - a.x) * 0.07f);
  const glm::vec4 colour{1.0f, 0.85f, 0.2f, 1.0f};
  // GUI rectangles have their origin at the top left.
  const Rect top{a.x, h - b.y, b.x - a.x, t}, bottom{a.x, h - a.y - t, b.x - a.x, t};
  const Rect left{a.x, h - b.y, t, b.y - a.y}, right{b.x - t, h - b.y, t, b.y - a.y};
  for (const Rect& r : {top, bottom, left, right}) GUI::DrawTexture(r, nullptr, colour);
}

}  // namespace game
